#pragma once
// A place draggables are put into. It counts what lands on it (and what is lifted out of it) and, while at least
// numberNeeded are counted, sends its trigger string to the story on every landing. The count follows landings and
// pick-ups only; it is not checked against what really lies there, so it can go below zero.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "game/story/StoryTimeActor.h"

namespace Tarnwick::StoryTime {

class StoryTimeDraggable;

class StoryTimeDragReceiver : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeDragReceiver)
  static void Describe(engine::TypeBuilder<StoryTimeDragReceiver>& t);

  engine::Ref<engine::Animator> targetAnimator;
  std::string itemPlacedAnimation;
  std::string storyTimeTrigger;
  std::vector<engine::Ref<StoryTimeDraggable>> allDraggableObjects;
  bool turnOffRemaining = false;
  bool turnOffWhenFound = false;
  int32_t numberNeeded = 0;
  int32_t currentNumberOfObjects = 0;
  // The actor on this object, found or added when the receiver is created.
  engine::Ref<StoryTimeActor> actor;

  // Registers with every listed draggable, in order, then takes its actor.
  void Awake() override;
  // A draggable landed here.
  void ReceiveObject(StoryTimeDraggable* aCurrent);
  void ReduceCount(int aAmount);
  // Puts every listed draggable back to its start.
  void ResetAllDraggables();
};

}  // namespace Tarnwick::StoryTime
