// One frame of 1,000 story controllers, each held on a WaitForString, with a broadcast string every frame
// (budget: 0.2 ms per frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "game/story/StoryTimeController.h"
#include "game/story/StoryTimeDispatch.h"
#include "game/story/StoryTimeTypes.h"

namespace {

using Tarnwick::StoryTime::StoryTimeController;
using Tarnwick::StoryTime::StoryTimeDispatch;
using Tarnwick::StoryTime::StoryTimeSequence;

void BM_StoryControllersHeldOnAString(benchmark::State& aState) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime runtime;
  Tarnwick::StoryTime::RegisterStoryTimeTypes();
  engine::InstallContent(runtime, std::string(GEARLINGS_FIXTURES) + "/story");
  runtime.LoadSceneNow("Bench");
  const int count = static_cast<int>(aState.range(0));
  for (int i = 0; i < count; ++i) {
    // Every sequence object is named BenchSeq so that all load StoryTime/BenchSeq_Bench_b_Timeline.
    engine::GameObject* object = engine::GameObject::Create("BenchSeq");
    StoryTimeSequence* sequence = object->AddComponent<StoryTimeSequence>();
    sequence->assetGUID = "b";
    auto* controller = object->AddComponent<StoryTimeController>();
    controller->identifier = "bench" + std::to_string(i);
    controller->allSequences.emplace_back();
    controller->allSequences.back().sequence = sequence;
  }
  runtime.Step(1.0 / 60.0);  // start-up: every controller loads its script and waits
  const std::string broadcast = "not the one";
  for (auto _ : aState) {
    StoryTimeDispatch::GetInstance().Trigger(broadcast, false);
    runtime.Step(1.0 / 60.0);
  }
  aState.SetItemsProcessed(aState.iterations() * count);
}
BENCHMARK(BM_StoryControllersHeldOnAString)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
