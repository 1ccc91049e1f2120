// Feeds arbitrary bytes to one content loader, as the file it reads, inside a whole player: every type is
// registered and every service installed, as in a real run. Whatever the bytes, the player must log and carry
// on, never crash, hang or run out of memory.
//
// Built once per kind of file (GEARLINGS_FUZZ_KIND): the bytes become that file of a small content folder whose
// scene reads it, and the scene is played for a few frames.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

struct Kind {
  std::string_view file;   // the content file the bytes become
  std::string_view scene;  // the scene that reads it
};

constexpr std::string_view kCamera =
    R"({"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
        "components": [{"type": "Camera"}, {"type": "AudioListener"}]})";

#if GEARLINGS_FUZZ_KIND == 1
constexpr Kind kKind{"Scenes/Fuzz.scene.json", ""};
#elif GEARLINGS_FUZZ_KIND == 2
constexpr Kind kKind{"Prefabs/Fuzz.prefab.json",
                     R"({"objects": [{"id": "i", "prefab": "Prefabs/Fuzz"},
                        {"id": "t", "name": "Holder", "components": [{"type": "StoryTimeController",
                         "allSequences": [{"sequence": {"asset": "Prefabs/Fuzz"}, "instantiate": true}]}]}]})"};
#elif GEARLINGS_FUZZ_KIND == 3
constexpr Kind kKind{"Resources/StoryTime/Opening_Fuzz_o1_Timeline.json",
                     R"({"objects": [{"id": "d", "name": "Director", "components": [{"type": "StoryTimeController",
                         "identifier": "fuzz", "allSequences": [{"sequence": {"ref": "s", "component": "StoryTimeSequence"}}]}]},
                        {"id": "s", "name": "Opening", "components": [{"type": "StoryTimeSequence", "assetGUID": "o1"}]},
                        {"id": "b", "name": "Button", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]}]})"};
#elif GEARLINGS_FUZZ_KIND == 4
constexpr Kind kKind{"Animations/Fuzz.controller.json",
                     R"({"objects": [{"id": "a", "name": "Actor", "components": [{"type": "SpriteRenderer"},
                         {"type": "Animator", "controller": {"asset": "Animations/Fuzz"}}]}]})"};
#elif GEARLINGS_FUZZ_KIND == 5
constexpr Kind kKind{"Animations/Fuzz.anim.json",
                     R"({"objects": [{"id": "a", "name": "Actor", "components": [{"type": "SpriteRenderer"},
                         {"type": "Animator", "controller": {"asset": "Animations/Holder"}}]}]})"};
#elif GEARLINGS_FUZZ_KIND == 6
constexpr Kind kKind{"input.json",
                     R"({"objects": [{"id": "b", "name": "Button", "transform": {"position": [0, 0, 0]},
                         "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                                        {"type": "StoryTimeTriggerOnClick", "aValue": "go"}]},
                        {"id": "t", "name": "Touch", "components": [{"type": "StoryTimeTouchHandler"}]}]})"};
#elif GEARLINGS_FUZZ_KIND == 7
constexpr Kind kKind{"Audio/Fuzz.wav",
                     R"({"objects": [{"id": "s", "name": "Speaker", "components": [{"type": "AudioSource",
                         "clip": {"asset": "Audio/Fuzz"}, "playOnAwake": true, "loop": true}]}]})"};
#elif GEARLINGS_FUZZ_KIND == 8
constexpr Kind kKind{"Sprites/Fuzz.png",
                     R"({"objects": [{"id": "p", "name": "Picture", "components": [{"type": "SpriteRenderer",
                         "sprite": {"asset": "Sprites/Fuzz"}}]}]})"};
#else
#error "GEARLINGS_FUZZ_KIND names the kind of content file"
#endif

void Write(const fs::path& aFile, std::string_view aBytes) {
  fs::create_directories(aFile.parent_path());
  std::ofstream(aFile, std::ios::binary | std::ios::trunc).write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
}

// The content folder, made once per process: the scene (unless the bytes are the scene) with a camera added.
const fs::path& Content() {
  static const fs::path dir = [] {
    // GEARLINGS_FUZZ_LOG=1 shows the player's log, to see what an input does.
    engine::Log::SetStderrEnabled(std::getenv("GEARLINGS_FUZZ_LOG") != nullptr);
    const fs::path path = fs::temp_directory_path() / ("gearlings_fuzz_content_" + std::to_string(getpid()));
    fs::create_directories(path / "Scenes");
    if (!kKind.scene.empty()) {
      std::string scene(kKind.scene);
      scene.insert(scene.find('[') + 1, std::string(kCamera) + ",");
      Write(path / "Scenes" / "Fuzz.scene.json", scene);
    }
    Write(path / "Animations" / "Holder.controller.json",
          R"({"parameters": [{"name": "Go", "type": "Trigger"}], "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "Animations/Fuzz", "loop": true}]})");
    return path;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const fs::path& content = Content();
  Write(content / kKind.file, std::string_view(reinterpret_cast<const char*>(aData), aSize));
  gearlings::Options options;
  options.headless = true;
  options.scene = "Fuzz";
  options.width = 64;
  options.height = 48;
  if (kKind.file == "input.json") options.input = (content / kKind.file).string();
  gearlings::PlayerSession session;
  if (session.Open(options, content, true)) {
    for (int frame = 0; frame < 4 && !session.runtime().quitRequested(); ++frame) session.runtime().Step(1.0 / 60.0);
  }
  return 0;
}
