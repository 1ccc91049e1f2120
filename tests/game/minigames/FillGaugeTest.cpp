// The fill gauge: slider steps, the log of each step, and the story trigger that waits for it to be full.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "game/minigames/FillGaugeController.h"
#include "game/minigames/WaitForFullGauge.h"
#include "MiniGameTestSupport.h"

namespace {

TEST(FillGaugeTest, FourPickupsFillTheSliderInQuartersAndSatisfyTheTrigger) {
  engine::Runtime runtime;
  minigametest::Install(runtime);
  // Built before any gauge exists and reused below, so the trigger has to find the gauge when it
  // is checked, not when it is constructed.
  WaitForFullGauge waitForFull;
  EXPECT_FALSE(waitForFull.CheckConditions()) << "no gauge in the scene yet";

  auto* gaugeObject = engine::GameObject::Create("Gauge");
  auto* slider = gaugeObject->AddComponent<engine::Slider>();
  auto* gauge = gaugeObject->AddComponent<FillGaugeController>();
  gauge->maxPickups = 4;
  gauge->slider = slider;
  // No frame has been stepped, so the instance must already be set when AddComponent returns.
  EXPECT_EQ(FillGaugeController::instance.Get(), gauge);

  // Each pickup adds 1/4. The fifth gives 5/4: the log shows the raw 1.25 while the slider stops
  // at 1, and the trigger stays satisfied past full.
  const struct {
    float value;
    const char* line;
    bool full;
  } steps[] = {{0.25f, "Fill gauge: 0.25", false},
               {0.5f, "Fill gauge: 0.5", false},
               {0.75f, "Fill gauge: 0.75", false},
               {1.0f, "Fill gauge: 1", true},
               {1.0f, "Fill gauge: 1.25", true}};
  for (const auto& step : steps) {
    // A fresh capture for each step keeps an earlier step's line from passing as this one's.
    engine::LogCapture log;
    gauge->IncrementPickup();
    EXPECT_FLOAT_EQ(slider->value(), step.value);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().message, step.line);
    EXPECT_EQ(waitForFull.CheckConditions(), step.full) << step.line;
  }
  EXPECT_EQ(gauge->CurrentPickups(), 5);
}

TEST(FillGaugeTest, AGaugeWithoutASizeShowsFull) {
  engine::Runtime runtime;
  minigametest::Install(runtime);
  auto* gaugeObject = engine::GameObject::Create("Gauge");
  auto* slider = gaugeObject->AddComponent<engine::Slider>();
  auto* gauge = gaugeObject->AddComponent<FillGaugeController>();
  // maxPickups keeps its default and no pickup is made, so UpdateSlider is called directly.
  gauge->slider = slider;
  gauge->UpdateSlider();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(WaitForFullGauge().CheckConditions());
}

}  // namespace
