// Frame loop, routine and scene-load costs of the engine core.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// The one component behind the object, routine and scene benchmarks: Update is the work of each
// frame, Tick the routine that is resumed, and the described fields are what the scene files
// written below fill in.
class Spinner : public Behaviour {
 public:
  ENGINE_TYPE(Spinner)
  static void Describe(TypeBuilder<Spinner>& t) {
    // These names are the keys WriteScene puts in its JSON, so a renamed field has to be renamed
    // there too. The angle is not described: it is run-time state that Update builds up.
    t.Field("speed", &Spinner::speed);
    t.Field("label", &Spinner::label);
    t.Field("partner", &Spinner::partner);
  }
  float speed = 1.0f;
  float angle = 0.0f;
  std::string label;
  Ref<GameObject> partner;
  void Update() override { angle += speed * Time::deltaTime(); }
  Routine Tick() {
    // The routine never finishes, so the number waiting stays the same in every timed step.
    for (;;) co_await WaitForNextFrame();
  }
};
ENGINE_DEFINE_TYPE(Spinner, "Spinner", Behaviour)

void BM_FrameLoop(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  Runtime runtime;
  for (int64_t i = 0; i < aState.range(0); ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
  // One step before timing, so that whatever the first frame does for new components is not
  // measured.
  runtime.Step(1.0 / 60.0);
  for (auto _ : aState) runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutinesNextFrame(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  Runtime runtime;
  auto* owner = GameObject::Create("Owner")->AddComponent<Spinner>();
  // All routines hang on one component, so a step makes a single Update call and the time is
  // almost wholly that of resuming them.
  for (int64_t i = 0; i < aState.range(0); ++i) (void)owner->StartCoroutine(owner->Tick());
  runtime.Step(1.0 / 60.0);
  for (auto _ : aState) runtime.Step(1.0 / 60.0);
}
BENCHMARK(BM_RoutinesNextFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A content folder with one scene of N objects: every third a child, each with a few components.
std::filesystem::path WriteScene(int64_t aCount) {
  // The count is part of the name, so the two load benchmarks, with 5,000 and 250,000 objects,
  // never share a folder.
  const auto dir = std::filesystem::temp_directory_path() / ("gearlings_bench_scene_" + std::to_string(aCount));
  std::filesystem::create_directories(dir / "Scenes");
  std::ofstream out(dir / "Scenes" / "Big.scene.json");
  out << "{\"objects\": [\n";
  for (int64_t i = 0; i < aCount; ++i) {
    out << (i ? ",\n" : "") << "{\"id\": \"o" << i << "\", \"name\": \"Object " << i << "\", \"tag\": \"Untagged\"";
    // Objects 2, 5, 8 and so on are children of the one before: o2 goes under o1. The parent is
    // therefore always written earlier and is itself a root.
    if (i % 3 == 2) out << ", \"parent\": \"o" << i - 1 << "\"";
    // Each partner is the next object, which stands later in the file, so a reference cannot be
    // resolved while reading straight through. The last one wraps round: of 5,000 objects, o4999
    // points to o0.
    out << ", \"transform\": {\"position\": [" << i * 0.5 << ", " << i % 7 << ", 0], \"rotation\": [0, 0, " << i % 360
        << "], \"scale\": [1, 1, 1]}, \"components\": [{\"type\": \"Spinner\", \"speed\": " << i % 10
        << ", \"label\": \"spinner number " << i << "\", \"partner\": {\"ref\": \"o" << (i + 1) % aCount
        << "\"}}, {\"type\": \"Spinner\", \"speed\": 2, \"label\": \"second\"}, {\"type\": \"Spinner\", \"enabled\": "
           "false}]}";
  }
  out << "\n]}\n";
  // The stream closes on return, so callers find the whole file on disk.
  return dir;
}

void BM_SceneLoad(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  (void)Spinner::StaticType();
  const auto dir = WriteScene(aState.range(0));
  Runtime runtime;
  InstallContent(runtime, dir);
  aState.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "Scenes" / "Big.scene.json"));
  for (auto _ : aState) {
    if (!runtime.LoadSceneNow("Big")) aState.SkipWithError("scene did not load");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

// Loading a scene of N objects and unloading it again (by loading an empty one).
void BM_SceneLoadAndUnload(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  (void)Spinner::StaticType();
  const auto dir = WriteScene(aState.range(0));
  // The temporary stream closes at the end of this statement, before any load can read the file.
  std::ofstream(dir / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
  Runtime runtime;
  InstallContent(runtime, dir);
  for (auto _ : aState) {
    if (!runtime.LoadSceneNow("Big") || !runtime.LoadSceneNow("Empty")) aState.SkipWithError("scene did not load");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneLoadAndUnload)->Arg(250000)->Iterations(3)->Unit(benchmark::kMillisecond);

// N fingers down in one scripted frame and up in the next: the frame that takes them and the frame that lifts them.
void BM_ScriptedTouchesInOneFrame(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  const int64_t count = aState.range(0);
  const auto file = std::filesystem::temp_directory_path() / ("gearlings_bench_touches_" + std::to_string(count) + ".json");
  {
    // The inner block closes the stream, so the script is complete before InstallInput is given
    // its name.
    std::ofstream out(file);
    out << "{\"events\": [\n";
    // The two events of a finger are written side by side, so the frame numbers run 1, 2, 1, 2
    // through the file and are not sorted.
    for (int64_t i = 0; i < count; ++i) {
      out << (i ? ",\n" : "") << R"({"frame": 1, "touchDown": {"id": )" << i << R"(, "x": 10, "y": 10}}, )"
          << R"({"frame": 2, "touchUp": {"id": )" << i << "}}";
    }
    out << "\n]}\n";
  }
  for (auto _ : aState) {
    // Each iteration needs a new runtime because the script plays from its first frame; building
    // it is kept out of the time.
    aState.PauseTiming();
    Runtime runtime;
    InputSettings settings;
    settings.scriptFile = file.string();
    InstallInput(runtime, settings);
    aState.ResumeTiming();
    // Three steps cover script frames 1 and 2 whether the first step counts as frame 0 or 1.
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
  }
  std::filesystem::remove(file);
}
// A preference write while another process holds the file's write lock: it must not wait for the lock.
void BM_PrefsWriteWhileLocked(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  const auto file = std::filesystem::temp_directory_path() / ("gearlings_bench_prefs_" + std::to_string(getpid()));
  Prefs prefs;
  if (!prefs.Open(file.string())) aState.SkipWithError("cannot open the preferences file");
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write of its own, and this second
  // connection keeps it through the whole timed loop. The preferences are opened earlier, so
  // opening does not meet the lock.
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int value = 0;
  // The value changes every time, so no call repeats what is already stored.
  for (auto _ : aState) prefs.SetInt("Activities", ++value);
  // The lock is given up before the preferences close, so that closing does not run into it.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  prefs.Close();
  // SQLite keeps "-wal" and "-shm" files beside a database in WAL mode; removing one that does not
  // exist is not an error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}
BENCHMARK(BM_PrefsWriteWhileLocked)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ScriptedTouchesInOneFrame)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
