/*
 * Counts the draggables placed in a zone and tells the story when enough are there. On creation it
 * registers with its listed draggables; from then on they call ReceiveObject when dropped on it
 * and ReduceCount when lifted out or reset.
 */
#include "game/interaction/StoryTimeDragReceiver.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "game/interaction/FindOrAddActor.h"
#include "game/interaction/StoryTimeDraggable.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeDragReceiver, "Tarnwick.StoryTime.StoryTimeDragReceiver", engine::Behaviour)

void StoryTimeDragReceiver::Describe(engine::TypeBuilder<StoryTimeDragReceiver>& t) {
  t.Field("targetAnimator", &StoryTimeDragReceiver::targetAnimator);
  t.Field("itemPlacedAnimation", &StoryTimeDragReceiver::itemPlacedAnimation);
  t.Field("storyTimeTrigger", &StoryTimeDragReceiver::storyTimeTrigger);
  t.Field("allDraggableObjects", &StoryTimeDragReceiver::allDraggableObjects);
  t.Field("turnOffRemaining", &StoryTimeDragReceiver::turnOffRemaining);
  t.Field("turnOffWhenFound", &StoryTimeDragReceiver::turnOffWhenFound);
  t.Field("numberNeeded", &StoryTimeDragReceiver::numberNeeded);
  t.Field("currentNumberOfObjects", &StoryTimeDragReceiver::currentNumberOfObjects);
  t.Field("actor", &StoryTimeDragReceiver::actor);
  t.Operation("ReduceCount", &StoryTimeDragReceiver::ReduceCount);
  t.Operation("ResetAllDraggables", &StoryTimeDragReceiver::ResetAllDraggables);
}

void StoryTimeDragReceiver::Awake() {
  // List a draggable once only: SetReciever does not look for duplicates, and a double entry would
  // be counted twice on one landing.
  for (const engine::Ref<StoryTimeDraggable>& draggable : allDraggableObjects) {
    if (draggable) draggable->SetReciever(this);
  }
  actor = FindOrAddActor(*this);
}

void StoryTimeDragReceiver::ReceiveObject(StoryTimeDraggable* aCurrent) {
  currentNumberOfObjects += 1;
  if (turnOffWhenFound && aCurrent != nullptr) {
    if (auto* collider = aCurrent->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
  }
  // Played on every landing, also while more objects are still needed.
  if (targetAnimator) targetAnimator->SetTrigger(itemPlacedAnimation);
  // With numberNeeded 3, landings one and two stop here, while the third and a fourth both go on
  // to the trigger string.
  if (currentNumberOfObjects < numberNeeded) return;
  // Covers the whole list, objects already placed included.
  if (turnOffRemaining) {
    for (const engine::Ref<StoryTimeDraggable>& draggable : allDraggableObjects) {
      if (!draggable) continue;
      if (auto* collider = draggable->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    }
  }
  // Sent last, so that story code reached from here finds the count and the colliders already
  // settled.
  if (actor) actor->TriggerString(storyTimeTrigger);
}

void StoryTimeDragReceiver::ReduceCount(int aAmount) { currentNumberOfObjects -= aAmount; }

void StoryTimeDragReceiver::ResetAllDraggables() {
  // The count is not set to zero here; each draggable takes itself off through ReduceCount if it
  // overlaps this receiver.
  for (const engine::Ref<StoryTimeDraggable>& draggable : allDraggableObjects) {
    if (draggable) draggable->ResetPosition();
  }
}

}  // namespace Tarnwick::StoryTime
