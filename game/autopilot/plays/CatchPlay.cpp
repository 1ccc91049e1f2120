// The catch game: the child turns the view towards Zorbit with whatever steering the scene offers (the on-screen
// turn buttons, or turning the device while gyroscope steering is on), taps him once he stands in the view's
// centre zone, and shakes the device while the shake meter of a grab waits to be filled.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/autopilot/plays/Aiming.h"
#include "game/catchgame/ButtonRotation.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/GyroHandler.h"
#include "game/catchgame/ShakeHandler.h"
#include "game/catchgame/TrackingController.h"

namespace autopilot {

namespace {

// Zorbit counts as in front within this many degrees; the centre zone then takes him in as the view comes round.
constexpr float kToleranceDegrees = 3.0f;
// A turn button is held for the time the turn needs, within these bounds, and then the child looks again.
constexpr double kShortestHold = 0.05;
constexpr double kLongestHold = 0.5;
// With the gyroscope the device is turned at three times the angle left per second, at most this fast.
constexpr float kFastestTurn = 120.0f;
// A child's pause after a tap before tapping again.
constexpr double kTapPause = 0.5;
constexpr float kFrameSeconds = 1.0f / 60.0f;

const char* SideName(Turn aTurn) { return aTurn == Turn::Left ? "left" : "right"; }

std::string Degrees(float aDegrees) { return std::to_string(static_cast<int>(std::lround(std::fabs(aDegrees)))); }

class CatchPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "catch"; }
  bool Recognises(const SceneView& aScene) const override { return aScene.First<CatchZorbitController>() != nullptr; }
  void Reset() override {
    nextTapAt_ = 0.0;
    gyroTurn_ = Turn::None;
  }

  void Step(PlayContext& aContext) override {
    CatchZorbitController* game = CatchZorbitController::instance.Get();
    EnemyScript* zorbit = EnemyScript::instance.Get();
    if (game == nullptr || zorbit == nullptr) return;
    if (zorbit->CurrentState() == EnemyStates::grabbed) {
      TurnDevice(aContext, Turn::None, 0.0f);
      Shake(aContext, *game);
      return;
    }
    if (!game->IntroComplete()) {
      TurnDevice(aContext, Turn::None, 0.0f);
      aContext.Waiting("the intro or the cooldown to end before hunting Zorbit");
      return;
    }
    aContext.Waiting("Zorbit to come to the middle of the view");
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || aContext.hands.busy()) return;
    if (zorbit->IsLockedOn()) {
      TurnDevice(aContext, Turn::None, 0.0f);
      if (aContext.scene.sceneSeconds() < nextTapAt_ || !aContext.hands.TapObject(aContext.scene, zorbit->gameObject()))
        return;
      aContext.Decide("taps Zorbit: he stands in the middle of the view");
      nextTapAt_ = aContext.scene.sceneSeconds() + kTapPause;
      return;
    }
    const engine::Vector3 inView =
        engine::Vector3(camera->worldToCameraMatrix() * engine::Vector4(zorbit->transform()->position(), 1.0f));
    const Turn turn = TurnTowards(inView, kToleranceDegrees);
    const float bearing = BearingDegrees(inView);
    if (TrackingController::IsGyroEnabled) {
      TurnDevice(aContext, turn, bearing);
    } else if (turn != Turn::None) {
      HoldTurnButton(aContext, turn, bearing);
    }
  }

 private:
  // Holds the turn button on Zorbit's side for as long as the turn takes, at most a moment.
  void HoldTurnButton(PlayContext& aContext, Turn aTurn, float aBearing) {
    const TrackingController* view = TrackingController::instance.Get();
    const ButtonRotation* buttons = aContext.scene.First<ButtonRotation>();
    if (view == nullptr || buttons == nullptr || buttons->buttonPressedRotation <= 0.0f) return;
    engine::GameObject* button = (aTurn == Turn::Left ? view->buttonLeft : view->buttonRight).Get();
    const auto at = aContext.scene.ScreenPointOf(button);
    if (!at) return;
    const double seconds = std::clamp(static_cast<double>(std::fabs(aBearing) / buttons->buttonPressedRotation),
                                      kShortestHold, kLongestHold);
    aContext.hands.Drag(*at, *at, std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds))));
    aContext.Decide(std::string("holds the ") + SideName(aTurn) + " turn button: Zorbit is " + Degrees(aBearing) +
                    " degrees to the " + SideName(aTurn));
  }

  // Turns the device about its vertical axis towards Zorbit (a left turn is a positive rate), or holds it still.
  void TurnDevice(PlayContext& aContext, Turn aTurn, float aBearing) {
    if (aTurn == gyroTurn_ && aTurn == Turn::None) return;
    const GyroHandler* gyro = GyroHandler::instance.Get();
    float rate = 0.0f;
    if (aTurn != Turn::None && gyro != nullptr && gyro->gyroSensitivity > 0.0f) {
      const float degreesPerSecond = std::min(std::fabs(aBearing) * 3.0f, kFastestTurn);
      rate = std::max(degreesPerSecond / gyro->gyroSensitivity, gyro->gyroDeadZone);
      if (aTurn == Turn::Right) rate = -rate;
    }
    if (aTurn != gyroTurn_) {
      aContext.Decide(aTurn == Turn::None ? std::string("holds the device still")
                                          : std::string("turns the device to the ") + SideName(aTurn) + ": Zorbit is " +
                                                Degrees(aBearing) + " degrees that way");
    }
    aContext.hands.SetGyro(engine::Vector3(0.0f, rate, 0.0f));
    gyroTurn_ = aTurn;
  }

  // Shakes while the meter of a grab shows and is not full.
  void Shake(PlayContext& aContext, const CatchZorbitController& aGame) {
    const ShakeHandler* meter = ShakeHandler::instance.Get();
    if (aGame.playerPoints >= CatchZorbitController::kPointsToWin || meter == nullptr || !meter->slider ||
        !meter->canvas || !meter->canvas->isActiveAndEnabled()) {
      aContext.Waiting("the story after the grab");
      return;
    }
    const engine::Slider& slider = *meter->slider;
    if (aContext.hands.busy() || slider.value() >= slider.maxValue) return;
    aContext.hands.Shake();
    aContext.Decide("shakes the device to hold Zorbit (" + std::to_string(static_cast<int>(slider.value())) + " of " +
                    std::to_string(static_cast<int>(slider.maxValue)) + ")");
  }

  double nextTapAt_ = 0.0;
  Turn gyroTurn_ = Turn::None;  // the way the device is being turned
};

}  // namespace

std::unique_ptr<AutopilotPlay> MakeCatchPlay() { return std::make_unique<CatchPlay>(); }

}  // namespace autopilot
