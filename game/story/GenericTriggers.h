#pragma once
// The generic triggers: wait for a frame, for seconds of game time, for a string, for a string or a tap, for
// any string once, for two boxes to overlap, for a number of strings. Run-time fields start cleared in every
// copy; ResetConditions runs once per pass so a trigger reached again by a jump starts over (except
// WaitForTrigger, which stays satisfied once fired).

#include <functional>
#include <string>

#include "game/story/StoryTimeObject.h"
#include "game/story/StoryTimeTrigger.h"

namespace Tarnwick::StoryTime {

class WaitForNextFrame : public StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForNextFrame)
  bool goodToGo = false;
  bool CheckConditions() override;
  void ResetConditions() override { goodToGo = false; }
  bool EndsByItself() const override { return true; }
};

class WaitForSeconds : public StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForSeconds)
  static void Describe(engine::TypeBuilder<WaitForSeconds>& t);
  float secondsToWait = 0.0f;
  float elapsedTime = 0.0f;
  // Counts the scaled frame time, the frame in which it is reached included.
  bool CheckConditions() override;
  void ResetConditions() override { elapsedTime = 0.0f; }
  bool EndsByItself() const override { return true; }
};

class WaitForString : public StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForString)
  static void Describe(engine::TypeBuilder<WaitForString>& t);
  std::string stringToWaitFor;
  // Only the last string received counts. Absent (matching nothing, not even "") until a string arrives;
  // the reset makes it the empty string.
  std::string triggerString;
  bool hasTriggerString = false;
  void ActivateTrigger(const std::string& aObject) override {
    triggerString = aObject;
    hasTriggerString = true;
  }
  bool CheckConditions() override { return hasTriggerString && triggerString == stringToWaitFor; }
  void ResetConditions() override {
    triggerString.clear();
    hasTriggerString = true;
  }
};

class WaitForStringOrClick : public WaitForString {
 public:
  ENGINE_TYPE(WaitForStringOrClick)
  // Also passes in a frame in which the primary pointer (mouse button or touch) or joystick button 14 was released.
  bool CheckConditions() override;
};

class WaitForTrigger : public StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForTrigger)
  bool goodToGo = false;
  void ActivateTrigger(const std::string& /*aObject*/) override { goodToGo = true; }
  bool CheckConditions() override { return goodToGo; }
};

}  // namespace Tarnwick::StoryTime

// Passes when the world bounding boxes of two 2D box colliders overlap on both axes (touching counts); waits
// while either reference yields nothing.
class WaitForIntersection : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForIntersection)
  static void Describe(engine::TypeBuilder<WaitForIntersection>& t);
  Tarnwick::StoryTime::StoryTimeBoxCollider2D colliderA{this};
  Tarnwick::StoryTime::StoryTimeBoxCollider2D colliderB{this};
  bool CheckConditions() override;
};

// Counts every string received while current, whatever it says.
class WaitForTriggerCount : public Tarnwick::StoryTime::StoryTimeTrigger {
 public:
  ENGINE_TYPE(WaitForTriggerCount)
  static void Describe(engine::TypeBuilder<WaitForTriggerCount>& t);
  int32_t count = 0;
  int32_t currentCount = 0;
  void ActivateTrigger(const std::string& /*aObject*/) override { ++currentCount; }
  bool CheckConditions() override { return currentCount >= count; }
  void ResetConditions() override { currentCount = 0; }
};
