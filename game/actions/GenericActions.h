#pragma once
// The generic story actions of the story engine's namespace: animator triggers, looking up and copying objects
// into the sequence's run-time table, switching objects and components, texts, preferences and a forced release.
// Each does its work inside DoEnable and lets the sequence go on; a reference that yields nothing makes it do
// nothing (ToggleComponent and ToggleGameObject say so in the log).

#include <string>

#include "engine/core/Math.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

namespace Tarnwick::StoryTime {

// Sets the named trigger of the animator.
class AnimatorTrigger : public StoryTimeAction {
 public:
  ENGINE_TYPE(AnimatorTrigger)
  static void Describe(engine::TypeBuilder<AnimatorTrigger>& t);
  StoryTimeAnimator targetAnimator{this};
  std::string triggerName;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Clears the named trigger of the animator.
class ResetAnimatorTrigger : public StoryTimeAction {
 public:
  ENGINE_TYPE(ResetAnimatorTrigger)
  static void Describe(engine::TypeBuilder<ResetAnimatorTrigger>& t);
  StoryTimeAnimator targetAnimator{this};
  std::string triggerName;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Records the active object of that name (or path) under key; an entry already under key is kept.
class FindGameObject : public StoryTimeAction {
 public:
  ENGINE_TYPE(FindGameObject)
  static void Describe(engine::TypeBuilder<FindGameObject>& t);
  std::string gameObjectName;
  std::string key;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Records the object's first component of the type named componentName under key; an entry already under key is
// kept.
class GetComponent : public StoryTimeAction {
 public:
  ENGINE_TYPE(GetComponent)
  static void Describe(engine::TypeBuilder<GetComponent>& t);
  StoryTimeGameObject targetGameObject{this};
  std::string componentName;
  std::string key;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Copies the blueprint into the current scene where the blueprint stands, and records the copy under key unless
// the key is taken (the copy is made either way).
class Instantiate : public StoryTimeAction {
 public:
  ENGINE_TYPE(Instantiate)
  static void Describe(engine::TypeBuilder<Instantiate>& t);
  StoryTimeGameObject blueprint{this};
  std::string key;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Switches the object's component of the type named componentName on or off (colliders and every other
// component with an enabled switch); warns when there is no such component or it has no switch.
class ToggleComponent : public StoryTimeAction {
 public:
  ENGINE_TYPE(ToggleComponent)
  static void Describe(engine::TypeBuilder<ToggleComponent>& t);
  StoryTimeGameObject targetGameObject{this};
  std::string componentName;
  bool value = false;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Activates or deactivates the object; warns when the reference yields nothing.
class ToggleGameObject : public StoryTimeAction {
 public:
  ENGINE_TYPE(ToggleGameObject)
  static void Describe(engine::TypeBuilder<ToggleGameObject>& t);
  StoryTimeGameObject targetGameObject{this};
  bool value = false;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Sets the UI label's text.
class SetTextUI : public StoryTimeAction {
 public:
  ENGINE_TYPE(SetTextUI)
  static void Describe(engine::TypeBuilder<SetTextUI>& t);
  StoryTimeText text{this};
  std::string value;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Stores the integer preference (written through at once).
class SetPlayerPrefInt : public StoryTimeAction {
 public:
  ENGINE_TYPE(SetPlayerPrefInt)
  static void Describe(engine::TypeBuilder<SetPlayerPrefInt>& t);
  std::string playerPrefKey;
  int32_t value = 0;
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

// Tells the interactable a finger was lifted from it at (mousePosition.x, mousePosition.y).
class ForceMouseUp : public StoryTimeAction {
 public:
  ENGINE_TYPE(ForceMouseUp)
  static void Describe(engine::TypeBuilder<ForceMouseUp>& t);
  StoryTimeInteractableObject target{this};
  engine::Vector3 mousePosition{0.0f, 0.0f, 0.0f};
  void DoEnable(StoryTimeSequence& aParentSequence) override;
};

}  // namespace Tarnwick::StoryTime
