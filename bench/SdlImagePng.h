#pragma once
// The PNG baseline of the save benchmarks: SDL2_image's IMG_SavePNG on RGBA8 rows, top row first.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace bench {

// Encodes the picture with IMG_SavePNG once per iteration; reports the file's size as the counter "bytes".
inline void SaveWithSdlImage(benchmark::State& aState, const uint8_t* aRgba, int aWidth, int aHeight) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(aRgba), aWidth, aHeight, 32,
                                                            aWidth * 4, SDL_PIXELFORMAT_RGBA32);
  std::vector<uint8_t> buffer(static_cast<size_t>(aWidth) * aHeight * 8);
  size_t bytes = 0;
  for (auto _ : aState) {
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(surface, out, 0);
    bytes = static_cast<size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
  }
  SDL_FreeSurface(surface);
  aState.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace bench
