// Feeds arbitrary bytes to the scene loader as a scene file: it must log and carry on, never crash or hang.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("gearlings_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(path / "Scenes");
    std::filesystem::create_directories(path / "Prefabs");
    std::ofstream(path / "Prefabs" / "P.prefab.json") << R"({"objects": [{"id": "r", "name": "R"}]})";
    engine::Log::SetStderrEnabled(false);
    return path;
  }();
  std::ofstream(dir / "Scenes" / "Fuzz.scene.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
  engine::Runtime runtime;
  engine::InstallContent(runtime, dir);
  runtime.LoadSceneNow("Fuzz");
  runtime.Step(1.0 / 60.0);
  return 0;
}
