// The shooting zone built in code: the rate limit with changing effects, the remote's select press shooting at the
// pointer like a tap, every shot told to the story, and the final segment a second after the zone goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "game/minigames/MiniGameTypes.h"
#include "game/minigames/ShootZorbitSegments.h"
#include "game/minigames/ShootZorbitZone.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Range {
  engine::Runtime runtime;
  engine::InputSystem* input = nullptr;
  ShootZorbitZone* zone = nullptr;
  std::vector<engine::GameObject*> effects;

  Range() {
    Tarnwick::StoryTime::RegisterMiniGameTypes();
    engine::Random::InitState(5);
    input = &engine::InstallInput(runtime, {});
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    camera->AddComponent<engine::Camera>();
    for (const char* name : {"Energy", "REnergy", "Water"}) {
      engine::GameObject* effect = engine::GameObject::Create(name);
      engine::GameObject::Create("Burst", effect)->SetActive(false);
      effects.push_back(effect);
    }
    zone = engine::GameObject::Create("Zone")->AddComponent<ShootZorbitZone>();
    zone->energy = effects[0];
    zone->rEnergy = effects[1];
    zone->water = effects[2];
  }
  // Which effect is showing its burst, hiding them all again; -1 for none.
  int TakeShot() {
    int shown = -1;
    for (size_t i = 0; i < effects.size(); ++i) {
      engine::GameObject* burst = effects[i]->transform()->GetChild(0)->gameObject();
      if (burst->activeSelf()) shown = static_cast<int>(i);
      burst->SetActive(false);
    }
    return shown;
  }
};

// Taps 0.3 s apart make one shot; 0.6 s apart, two shots with different effects. Each shot says "Shot!".
TEST(ShootZorbitZone, RateLimitAndChangingEffects) {
  for (const auto& [gapFrames, shots] : std::vector<std::pair<int, int>>{{18, 1}, {36, 2}}) {
    engine::LogCapture log;
    Range r;
    std::vector<int> fired;
    for (int frame = 0; frame <= gapFrames; ++frame) {
      if (frame == 0 || frame == gapFrames) r.zone->OnMouseDown();
      r.runtime.Step(kDt);
      if (const int shot = r.TakeShot(); shot >= 0) fired.push_back(shot);
    }
    EXPECT_EQ(static_cast<int>(fired.size()), shots) << gapFrames;
    if (fired.size() == 2) {
      EXPECT_NE(fired[0], fired[1]);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Shot!"), 2u) << gapFrames;
  }
}

// Twenty shots in a row never repeat an effect; the select press shoots at the pointer, at depth 0.
TEST(ShootZorbitZone, SelectPressShootsAtThePointer) {
  Range r;
  int previous = -1;
  for (int shot = 0; shot < 20; ++shot) {
    const engine::Vector3 aim = engine::Camera::main()->WorldToScreenPoint(engine::Vector3(1.0f + shot * 0.1f, -2.0f, 0.0f));
    r.input->device().MouseMove(engine::Vector2(aim.x, aim.y));
    r.input->device().Key(engine::KeyCode::JoystickButton14, true);
    r.runtime.Step(kDt);
    r.input->device().Key(engine::KeyCode::JoystickButton14, false);
    for (int i = 0; i < 31; ++i) r.runtime.Step(kDt);
    const int fired = r.zone->prevRand;
    ASSERT_GE(fired, 0);
    EXPECT_NE(fired, previous) << shot;
    const engine::Vector3 at = r.effects[static_cast<size_t>(fired)]->transform()->position();
    EXPECT_NEAR(at.x, 1.0f + shot * 0.1f, 1e-3f);
    EXPECT_NEAR(at.y, -2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    previous = fired;
  }
}

// The zone goes at once (a press then shoots nothing), and the final segment shows one second later.
TEST(SZorbit, FinalSegmentFollowsASecondAfterTheZone) {
  Range r;
  engine::GameObject* finish = engine::GameObject::Create("Finish");
  finish->SetActive(false);
  auto* segments = engine::GameObject::Create("Segments")->AddComponent<SZorbit>();
  segments->shootZorbitZone = r.zone->gameObject();
  segments->finishZorbitSeg = finish;
  r.runtime.Step(kDt);
  segments->ActivateFinalSegment();
  EXPECT_FALSE(r.zone->gameObject()->activeSelf());
  r.input->device().Key(engine::KeyCode::JoystickButton14, true);
  for (int i = 0; i < 59; ++i) r.runtime.Step(kDt);
  EXPECT_EQ(r.TakeShot(), -1);
  EXPECT_FALSE(finish->activeSelf());
  r.runtime.Step(kDt);
  r.runtime.Step(kDt);
  EXPECT_TRUE(finish->activeSelf());
}

}  // namespace
