#pragma once
// Global-namespace story actions that place and tint scene objects, and the analytics action that does nothing.

#include <string>

#include "engine/core/Math.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

// Moves the object to a world position.
class SetPosition : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(SetPosition)
  static void Describe(engine::TypeBuilder<SetPosition>& t);
  Tarnwick::StoryTime::StoryTimeGameObject target{this};
  engine::Vector3 position{0.0f, 0.0f, 0.0f};
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Sets the sprite's tint.
class SetColor : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(SetColor)
  static void Describe(engine::TypeBuilder<SetColor>& t);
  Tarnwick::StoryTime::StoryTimeSpriteRenderer spriteRenderer{this};
  engine::Color color;
  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;
};

// Names an analytics event. The app sends no analytics (it is for children), so this does nothing.
class LogFlurryEvent : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(LogFlurryEvent)
  static void Describe(engine::TypeBuilder<LogFlurryEvent>& t);
  std::string fEvent;
};
