#pragma once
// The view object of the catch game: the object carrying this component is what Zorbit's picture turns to face
// and what a grab turns towards him. It also holds the process-wide gyroscope steering flag, which outlives the
// scene: the next scene reads it until its own gyroscope component sets it.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class TrackingController : public engine::Behaviour {
 public:
  ENGINE_TYPE(TrackingController)
  static void Describe(engine::TypeBuilder<TrackingController>& t);

  // The view created last.
  static inline engine::Ref<TrackingController> instance;
  // Gyroscope steering is on; false at process start.
  static inline bool IsGyroEnabled = false;

  void Awake() override { instance = this; }
};
