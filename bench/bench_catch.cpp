// A frame of the CatchZorbit scene as the player runs it headless at 2048 x 1536, once the hunt is on: the
// surround of backdrop panels seen in perspective, Zorbit hopping in view, the arms, the turn buttons, the centre
// ring and the captions. The view turns slowly while timed, so the panels it meets change from frame to frame.

#include <benchmark/benchmark.h>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/TrackingController.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

void BM_CatchFrame(benchmark::State& aState) {
  gearlings::Options options;
  options.scene = "CatchZorbit";
  options.headless = true;
  engine::Log::SetStderrEnabled(false);
  gearlings::PlayerSession session;
  if (!session.Open(options, GEARLINGS_SOURCE_DIR "/content", true)) {
    aState.SkipWithError("the CatchZorbit scene did not load");
    return;
  }
  // Past the intro: Zorbit hides and hops.
  for (int frame = 0; frame < 1500; ++frame) session.runtime().Step(kDt);
  TrackingController* view = TrackingController::instance.Get();
  EnemyScript* zorbit = EnemyScript::instance.Get();
  if (view == nullptr || zorbit == nullptr || zorbit->CurrentState() != EnemyStates::hiding) {
    aState.SkipWithError("the hunt did not begin");
    return;
  }
  view->transform()->LookAt(*zorbit->transform());
  for (auto _ : aState) {
    view->transform()->Rotate(engine::Vector3(0.0f, 0.2f, 0.0f), engine::Space::World);
    session.runtime().Step(kDt);
  }
}
BENCHMARK(BM_CatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
