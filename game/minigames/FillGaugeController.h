#pragma once
// The fill gauge: a slider that fills by one step for each pickup collected (the race's gauge obstacles call
// IncrementPickup), from 0 to 1 over maxPickups steps.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"

class FillGaugeController : public engine::Behaviour {
 public:
  ENGINE_TYPE(FillGaugeController)
  static void Describe(engine::TypeBuilder<FillGaugeController>& t);
  static inline engine::Ref<FillGaugeController> instance;

  std::shared_ptr<engine::AudioClip> onPickup;
  int32_t maxPickups = 0;
  engine::Ref<engine::Slider> slider;

  int32_t CurrentPickups() const { return currentPickups; }

  void Awake() override { instance = this; }
  // Plays the pickup sound on "sfx", counts one pickup and moves the slider.
  void IncrementPickup();
  // The slider shows currentPickups / maxPickups (full when maxPickups is not positive), and the log its value.
  void UpdateSlider();
  // currentPickups has reached maxPickups.
  bool IsFull() const { return currentPickups >= maxPickups; }

 private:
  int32_t currentPickups = 0;
};
