/*
 * Counts pickups and shows the count as a fraction on a slider. IncrementPickup raises the count
 * and passes it on through UpdateSlider, while WaitForFullGauge reads the same count through the
 * shared instance, so a story step can wait for the gauge to fill. The pickup and fill sounds
 * share one helper.
 */
#include "game/minigames/FillGaugeController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "game/minigames/SliderSFX.h"
#include "game/minigames/WaitForFullGauge.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(FillGaugeController, "FillGaugeController", engine::Behaviour)
ENGINE_DEFINE_TYPE(WaitForFullGauge, "WaitForFullGauge", Tarnwick::StoryTime::StoryTimeTrigger)
ENGINE_DEFINE_TYPE(SliderSFX, "SliderSFX", engine::Behaviour)

namespace {

void PlayOnSfx(const std::shared_ptr<engine::AudioClip>& aClip) {
  if (!aClip) return;
  // Without a sound manager the clip is dropped, and the gauge still counts.
  if (auto* manager = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance())
    manager->PlaySound(aClip, "sfx", false, 1.0f, true);
}

}  // namespace

void FillGaugeController::Describe(engine::TypeBuilder<FillGaugeController>& t) {
  t.Field("onPickup", &FillGaugeController::onPickup);
  t.Field("maxPickups", &FillGaugeController::maxPickups);
  t.Field("slider", &FillGaugeController::slider);
  t.Field("currentPickups", &FillGaugeController::currentPickups);
  t.Operation("IncrementPickup", &FillGaugeController::IncrementPickup);
  t.Operation("UpdateSlider", &FillGaugeController::UpdateSlider);
}

void FillGaugeController::IncrementPickup() {
  PlayOnSfx(onPickup);
  // The count must rise before UpdateSlider reads it: with maxPickups at 4, the third pickup shows
  // 3 / 4 = 0.75.
  ++currentPickups;
  UpdateSlider();
}

void FillGaugeController::UpdateSlider() {
  // A gauge authored without a size counts as full rather than dividing by zero.
  const float fraction = maxPickups > 0 ? static_cast<float>(currentPickups) / static_cast<float>(maxPickups) : 1.0f;
  if (slider) slider->SetValue(fraction);
  std::ostringstream message;
  message << "Fill gauge: " << fraction;
  engine::Log::Info(message.str());
}

bool WaitForFullGauge::CheckConditions() {
  // The gauge is looked up anew on each check, and while there is none the condition simply stays
  // unmet.
  const FillGaugeController* gauge = FillGaugeController::instance.Get();
  return gauge != nullptr && gauge->IsFull();
}

void SliderSFX::Describe(engine::TypeBuilder<SliderSFX>& t) {
  t.Field("fillSFX", &SliderSFX::fillSFX);
  t.Operation("PlayFillSFX", &SliderSFX::PlayFillSFX);
}

void SliderSFX::PlayFillSFX() { PlayOnSfx(fillSFX); }
