/*
 * Turns the gestures a play asks for into steps, one per frame, and writes them to the input
 * device. The gesture methods only append to one shared queue; nothing reaches the device until
 * Perform runs the step at the front. Steps note which fingers and keys are down as they run, not
 * when they are scheduled, so Release lets go of what was really pressed. Many steps capture this,
 * so the object must stay at the same address while steps are queued.
 */
#include <algorithm>

#include "engine/input/InputDevice.h"
#include "game/autopilot/AutopilotPlay.h"

namespace autopilot {

namespace {
// Finger ids the hands use, well above those of a real touch screen in a window.
constexpr int kFirstFinger = 100;
constexpr int kFingerCount = 10;
}  // namespace

// Ids go round from 100 to 109 and then start at 100 again, so successive touches carry different
// ids.
int Hands::NextFinger() {
  const int finger = kFirstFinger + nextFinger_;
  nextFinger_ = (nextFinger_ + 1) % kFingerCount;
  return finger;
}

void Hands::Schedule(std::vector<Step> aSteps) {
  for (Step& step : aSteps) steps_.push_back(std::move(step));
}

void Hands::Tap(engine::Vector2 aScreen) {
  const int finger = NextFinger();
  Schedule({[this, finger, aScreen](engine::InputDevice& aDevice) {
              aDevice.TouchDown(finger, aScreen);
              fingersDown_.push_back(finger);
            },
            [this, finger](engine::InputDevice& aDevice) {
              aDevice.TouchUp(finger);
              std::erase(fingersDown_, finger);
            }});
}

bool Hands::TapObject(const SceneView& aScene, engine::GameObject* aObject) {
  const std::optional<engine::Vector2> point = aScene.ScreenPointOf(aObject);
  if (!point) return false;
  Tap(*point);
  return true;
}

// Takes frames + 3 steps: down, the moves, an empty one, up. From x 0 to 100 in 4 frames the moves
// land on 25, 50, 75 and 100; a count below 1 is treated as 1.
void Hands::Drag(engine::Vector2 aFrom, engine::Vector2 aTo, int aFrames) {
  const int finger = NextFinger();
  const int frames = std::max(aFrames, 1);
  std::vector<Step> steps;
  steps.push_back([this, finger, aFrom](engine::InputDevice& aDevice) {
    aDevice.TouchDown(finger, aFrom);
    fingersDown_.push_back(finger);
  });
  for (int i = 1; i <= frames; ++i) {
    const engine::Vector2 point = aFrom + (aTo - aFrom) * (static_cast<float>(i) / static_cast<float>(frames));
    steps.push_back([finger, point](engine::InputDevice& aDevice) { aDevice.TouchMove(finger, point); });
  }
  steps.push_back([](engine::InputDevice&) {});
  steps.push_back([this, finger](engine::InputDevice& aDevice) {
    aDevice.TouchUp(finger);
    std::erase(fingersDown_, finger);
  });
  Schedule(std::move(steps));
}

void Hands::Swipe(engine::Vector2 aFrom, engine::Vector2 aTo, int aFrames) { Drag(aFrom, aTo, aFrames); }

void Hands::PressKey(engine::KeyCode aKey, int aFrames) {
  std::vector<Step> steps;
  steps.push_back([this, aKey](engine::InputDevice& aDevice) {
    aDevice.Key(aKey, true);
    keysDown_.push_back(aKey);
  });
  // The down step already fills the first frame, so 3 frames add two empty steps; 1 or less adds
  // none and the key goes up in the next step.
  for (int i = 1; i < aFrames; ++i) steps.push_back([](engine::InputDevice&) {});
  steps.push_back([this, aKey](engine::InputDevice& aDevice) {
    aDevice.Key(aKey, false);
    std::erase(keysDown_, aKey);
  });
  Schedule(std::move(steps));
}

void Hands::HoldKey(engine::KeyCode aKey, bool aDown) {
  Schedule({[this, aKey, aDown](engine::InputDevice& aDevice) {
    aDevice.Key(aKey, aDown);
    // Erasing first keeps a key listed once when it is held again.
    std::erase(keysDown_, aKey);
    if (aDown) keysDown_.push_back(aKey);
  }});
}

void Hands::SetAcceleration(engine::Vector3 aAcceleration) {
  Schedule({[aAcceleration](engine::InputDevice& aDevice) { aDevice.SetAcceleration(aAcceleration); }});
}

void Hands::SetGyro(engine::Vector3 aRotationRate, engine::Vector3 aUserAcceleration) {
  Schedule({[aRotationRate, aUserAcceleration](engine::InputDevice& aDevice) {
    aDevice.SetGyroAvailable(true);
    aDevice.SetGyro(aRotationRate, aUserAcceleration);
  }});
}

void Hands::Shake() {
  // Up past 1.5 g, down the other way, then at rest: the shape the shake detectors look for.
  const engine::Vector3 rest(0.0f, 0.0f, -1.0f);
  std::vector<Step> steps;
  auto hold = [&steps](engine::Vector3 aAcceleration, int aFrames) {
    steps.push_back([aAcceleration](engine::InputDevice& aDevice) { aDevice.SetAcceleration(aAcceleration); });
    for (int i = 1; i < aFrames; ++i) steps.push_back([](engine::InputDevice&) {});
  };
  // With the -1 on z the first jolt measures about 1.72 g and the second about 1.17 g; the shake
  // takes 13 steps in all.
  hold(engine::Vector3(0.0f, 1.4f, -1.0f), 6);
  hold(engine::Vector3(0.0f, -0.6f, -1.0f), 6);
  hold(rest, 1);
  Schedule(std::move(steps));
}

void Hands::Rest(int aFrames) {
  for (int i = 0; i < aFrames; ++i) steps_.push_back([](engine::InputDevice&) {});
}

// The lifts are queued, not written here, so they happen at the next Perform and busy() stays true
// until then. The step holds its own copies because both lists are emptied at once.
void Hands::Release() {
  steps_.clear();
  std::vector<int> fingers = std::move(fingersDown_);
  std::vector<engine::KeyCode> keys = std::move(keysDown_);
  fingersDown_.clear();
  keysDown_.clear();
  steps_.push_back([fingers, keys](engine::InputDevice& aDevice) {
    for (int finger : fingers) aDevice.TouchUp(finger);
    for (engine::KeyCode key : keys) aDevice.Key(key, false);
  });
}

void Hands::Perform(engine::InputDevice& aDevice) {
  if (steps_.empty()) return;
  // The step is taken off first: it may schedule nothing, but it must not run twice.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step(aDevice);
}

}  // namespace autopilot
