#pragma once
// The process-wide touch router: follows every finger frame by frame, finds the story object under it and tells
// that object's interactable that a finger came down on it, slid onto it, slid off it or was lifted from it.
// The first handler survives scene loads; a handler that finds another one already running removes its object.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "game/interaction/StoryTimeInteractable.h"

namespace Tarnwick::StoryTime {

class StoryTimeTouchHandler : public engine::Behaviour {
 public:
  ENGINE_TYPE(StoryTimeTouchHandler)
  static void Describe(engine::TypeBuilder<StoryTimeTouchHandler>& t);

  // One followed finger.
  class TouchData : public engine::Reflectable {
   public:
    ENGINE_TYPE(TouchData)
    static void Describe(engine::TypeBuilder<TouchData>& t);
    int32_t fingerID = 0;
    // Not owned; reads as none once the component is destroyed with its scene.
    engine::Ref<StoryTimeInteractable> currentInteractable;
    // True from the record's creation to the end of that frame's contact pass.
    bool firstTouch = false;
    // Where the finger was in the last frame in which it was present.
    engine::Vector2 tempPosition{0.0f, 0.0f};
  };

  // One record per followed finger, in the order the fingers first touched.
  std::vector<TouchData> allTouchData;

  // Keeps this handler for the run, or removes its object when another handler is already running.
  void Awake() override;
  // Releases fingers that have gone, then moves every present finger onto what lies under it. Does nothing while
  // StoryTimeInteractable::canInteract is false.
  void Update() override;

 private:
  // The interactable on the object of the collider under aScreen, through the main camera; null when no
  // collider is hit or the hit object has no interactable. aHit tells whether any collider was hit.
  static StoryTimeInteractable* HitTest(engine::Vector2 aScreen, bool& aHit);
  void ReleasePass();
  void ContactPass();
};

}  // namespace Tarnwick::StoryTime
