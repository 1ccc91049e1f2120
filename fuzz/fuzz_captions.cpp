// Caption files are outside input: any bytes must read without a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/sound/CaptionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  Tarnwick::StoryTime::CaptionTables tables;
  Tarnwick::StoryTime::ReadCaptionDocument(std::string_view(reinterpret_cast<const char*>(aData), aSize), "fuzz",
                                           tables);
  return 0;
}
