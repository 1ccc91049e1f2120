// The camera shake frame by frame at 1/60 s: the bound on each step, the fade, the return to the start height and
// depth, scaling, and a pause and resume.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/catchgame/CatchGameTypes.h"
#include "game/catchgame/Shake.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
const engine::Vector3 kStart(3.0f, -2.0f, -10.0f);

struct Shaken {
  engine::Runtime runtime;
  Shake* shake = nullptr;
  Shaken(float aDuration, float aMagnitude) {
    RegisterCatchGameTypes();
    engine::Random::InitState(7);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition(kStart);
    shake = camera->AddComponent<Shake>();
    shake->duration = aDuration;
    shake->magnitude = aMagnitude;
    runtime.Step(kDt);  // Start
  }
  engine::Vector3 position() const { return shake->transform()->position(); }
  // Steps aFrames frames and returns the positions after each.
  std::vector<engine::Vector3> Run(int aFrames) {
    std::vector<engine::Vector3> seen;
    for (int i = 0; i < aFrames; ++i) {
      runtime.Step(kDt);
      seen.push_back(position());
    }
    return seen;
  }
};

// The largest step on either axis between positions that follow each other, over frames [aFrom, aTo).
float LargestStep(const engine::Vector3& aFirst, const std::vector<engine::Vector3>& aSeen, size_t aFrom, size_t aTo) {
  float largest = 0.0f;
  for (size_t i = aFrom; i < aTo && i < aSeen.size(); ++i) {
    const engine::Vector3 previous = i == 0 ? aFirst : aSeen[i - 1];
    largest = std::max({largest, std::abs(aSeen[i].x - previous.x), std::abs(aSeen[i].y - previous.y)});
  }
  return largest;
}

// Duration 1, magnitude 0.2: steps of at most 0.2 per axis in the first 0.75 s and smaller ones after, never below
// the start height, the depth untouched, and back to the start height and depth when it ends (x stays where it got).
TEST(Shake, BoundedStepsAFadeAndTheReturnHeight) {
  Shaken s(1.0f, 0.2f);
  s.shake->StartShake();
  const engine::Vector3 first = s.position();  // the first step runs inside StartShake
  EXPECT_LE(std::abs(first.x - kStart.x), 0.2f + 1e-5f);
  const std::vector<engine::Vector3> seen = s.Run(70);
  EXPECT_LE(LargestStep(first, seen, 0, 44), 0.2f + 1e-5f);
  EXPECT_GT(LargestStep(first, seen, 0, 44), 0.1f) << "full strength in the first three quarters";
  // In the last frames the damping is below 0.1.
  EXPECT_LE(LargestStep(first, seen, 57, 60), 0.2f * 0.1f + 1e-5f);
  for (const engine::Vector3& at : seen) {
    EXPECT_GE(at.y, kStart.y - 1e-6f);
    EXPECT_FLOAT_EQ(at.z, kStart.z);
  }
  EXPECT_FALSE(s.shake->alreadyShaking);
  EXPECT_FLOAT_EQ(seen.back().y, kStart.y);
  EXPECT_FLOAT_EQ(seen.back().z, kStart.z);
  EXPECT_FLOAT_EQ(seen.back().x, seen[60].x) << "x is not restored and no longer moves";
}

// The last frame of motion of each way of starting: the plain shake and StartShake(0.5) both run until `duration`
// (the scaled one's motion dies at half of it); a pause at 0.4 s and an unpause run the remaining 0.6 s.
TEST(Shake, ScalingAndPauseKeepTheirTimes) {
  struct Case {
    const char* name;
    int pauseAtFrame;  // -1: no pause
    float scale;       // 0: the unscaled start
    int movesUntil;    // last frame with alreadyShaking
  };
  // The start call makes the first step. The elapsed time is a float sum of frame times, and sixty of them fall
  // just short of one second: a one-second shake moves through frame 60. Paused in frame 24 (elapsed 0.4) and
  // resumed before frame 54, it takes its remaining steps up to frame 89.
  for (const Case& c : {Case{"plain", -1, 0.0f, 60}, Case{"half", -1, 0.5f, 60}, Case{"paused", 24, 0.0f, 89}}) {
    Shaken s(1.0f, 0.2f);
    if (c.scale > 0.0f) {
      s.shake->StartShake(c.scale);
      EXPECT_FLOAT_EQ(s.shake->actualMagnitude, 0.1f) << c.name;
      EXPECT_FLOAT_EQ(s.shake->actualDuration, 0.5f) << c.name;
    } else {
      s.shake->StartShake();
    }
    int lastShaking = 0;
    std::vector<engine::Vector3> seen;
    for (int frame = 1; frame <= 120; ++frame) {
      if (frame == c.pauseAtFrame) s.shake->Pause();
      if (c.pauseAtFrame > 0 && frame == c.pauseAtFrame + 30) {
        EXPECT_FALSE(s.shake->alreadyShaking) << c.name << ": the paused shake has ended";
        EXPECT_FLOAT_EQ(s.position().y, kStart.y) << c.name;
        s.shake->Unpause();
      }
      s.runtime.Step(kDt);
      seen.push_back(s.position());
      if (s.shake->alreadyShaking) lastShaking = frame;
    }
    EXPECT_EQ(lastShaking, c.movesUntil) << c.name;
    if (c.scale > 0.0f) {
      // Half the fade's time base: no motion left from half of `duration` on.
      EXPECT_LE(LargestStep(seen[30], seen, 31, 58), 1e-6f) << c.name;
    }
    EXPECT_FLOAT_EQ(s.shake->actualMagnitude, 0.2f) << c.name << ": back to the base values";
    EXPECT_FLOAT_EQ(s.position().y, kStart.y) << c.name;
  }
}

// Unpause on a fresh component starts a whole shake from 0.
TEST(Shake, UnpauseWithoutAPauseStartsFromZero) {
  Shaken s(0.5f, 0.1f);
  s.shake->Unpause();
  EXPECT_TRUE(s.shake->alreadyShaking);
  s.Run(28);
  EXPECT_TRUE(s.shake->alreadyShaking);
  s.Run(4);
  EXPECT_FALSE(s.shake->alreadyShaking);
  EXPECT_FLOAT_EQ(s.shake->cachedElapsedTime, 0.5f);
}

}  // namespace
