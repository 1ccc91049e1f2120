#pragma once
// Small components that scenes and their animations call: the scene-change button, the end-of-story marker, the
// operations animations call at key frames, and the table of a controller's clip lengths.

#include <string>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class BasicSceneTransition : public engine::Behaviour {
 public:
  ENGINE_TYPE(BasicSceneTransition)
  static void Describe(engine::TypeBuilder<BasicSceneTransition>& t);
  // Loads the scene at the end of this frame.
  void SceneTransition(const std::string& aSceneName);
};

// Reaching the end of the story: stores 1 under "Activities" when its scene starts.
class EndGame : public engine::Behaviour {
 public:
  ENGINE_TYPE(EndGame)
  static void Describe(engine::TypeBuilder<EndGame>& t);
  engine::Ref<engine::GameObject> endButton;
  void Start() override;
};

// Marks a scene of the story as the place to continue from: when its scene starts, stores the scene's name under
// "ResumeScene", so that the title menu can offer to go on from there. With endOfStory set (the last scene of the
// story), it removes the mark instead: a finished story starts again from its beginning.
class StoryBookmark : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryBookmark)
  static void Describe(engine::TypeBuilder<StoryBookmark>& t);
  bool endOfStory = false;
  void Start() override;
};

class AnimationEventCalls : public engine::Behaviour {
 public:
  ENGINE_TYPE(AnimationEventCalls)
  static void Describe(engine::TypeBuilder<AnimationEventCalls>& t);
  void DeactivateSelf();
  void DeactivateObject(engine::GameObject* aGa);
  void DestroySelf();
};

// The dust puff: its animation hides it at the end.
class CollisionDust : public engine::Behaviour {
 public:
  ENGINE_TYPE(CollisionDust)
  static void Describe(engine::TypeBuilder<CollisionDust>& t);
  void Disable();
};

class TextBoxHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(TextBoxHandler)
  static void Describe(engine::TypeBuilder<TextBoxHandler>& t);
  engine::Ref<engine::Animator> textBoxAnimator;
};

class AnimationLength : public engine::Behaviour {
 public:
  ENGINE_TYPE(AnimationLength)
  // Clip name to length in seconds, for the clips of the animation controller on this object (one per name).
  std::unordered_map<std::string, float> timeTable;
  void Awake() override;
};
