// The headless renderer's own copies give what SDL's software renderer gives for the same copy, to the bit: a
// table of tinted, faded, scaled and clipped copies, each drawn both ways over the same noisy picture, the own
// copies skipping the clear parts of the picture's rows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/SoftBlit.h"

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Noise with every kind of alpha a picture has: clear, opaque and in between.
std::vector<uint32_t> Noise(int aWidth, int aHeight, uint32_t aSeed, bool aOpaque) {
  std::mt19937 random(aSeed);
  std::vector<uint32_t> pixels(static_cast<size_t>(aWidth) * aHeight);
  for (uint32_t& p : pixels) {
    p = random();
    if (aOpaque || (p >> 24) > 180) p |= 0xff000000u;
    if (!aOpaque && (p >> 24) < 60) p &= 0x00ffffffu;
  }
  return pixels;
}

TEST(SoftBlit, CopiesMatchSdlsSoftwareRenderer) {
  const struct Case {
    const char* name;
    softblit::Box source, dest;
    uint8_t r, g, b, a;
    bool blend;
    bool clipped;  // a clip rectangle of 40..280 × 30..170
    int tolerance = 0;
  } cases[] = {
      {"tinted, own size", {0, 0, 96, 64}, {10, 12, 96, 64}, 200, 180, 160, 255, true, false},
      {"faded, own size", {5, 7, 80, 50}, {100, 50, 80, 50}, 255, 255, 255, 128, true, false},
      {"tinted without blending", {0, 0, 96, 64}, {3, 4, 96, 64}, 90, 90, 90, 255, false, false},
      {"tinted and faded, cut by the edges", {0, 0, 96, 64}, {260, 170, 96, 64}, 10, 250, 30, 77, true, false},
      {"tinted, cut by the clip", {0, 0, 96, 64}, {20, 10, 96, 64}, 255, 128, 0, 255, true, true},
      {"scaled down, tinted", {0, 0, 96, 64}, {50, 40, 58, 39}, 200, 180, 160, 255, true, false},
      {"scaled up, faded", {10, 10, 40, 30}, {60, 60, 133, 97}, 255, 255, 255, 99, true, false},
      {"scaled, untinted blend", {0, 0, 96, 64}, {70, 20, 61, 41}, 255, 255, 255, 255, true, false},
      // SDL blends an untinted copy at its own size with a SIMD routine that rounds its own way.
      {"untinted blend, own size", {0, 0, 96, 64}, {30, 40, 96, 64}, 255, 255, 255, 255, true, false, 2},
      {"scaled, tinted without blending", {0, 0, 96, 64}, {0, 0, 307, 190}, 120, 130, 140, 255, false, false},
  };
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  const std::vector<uint32_t> backdrop = Noise(kWidth, kHeight, 1, true);
  std::vector<uint32_t> picture = Noise(96, 64, 2, false);
  // A clear band across the top and a clear margin on the left, so that blends skip rows and parts of rows.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (y < 10 || x < 7 + y % 5) picture[static_cast<size_t>(y) * 96 + x] &= 0x00ffffffu;
    }
  }
  std::vector<softblit::RowSpan> spans(64);
  std::vector<uint8_t> rgba(picture.size() * 4);
  for (size_t i = 0; i < picture.size(); ++i) rgba[i * 4 + 3] = static_cast<uint8_t>(picture[i] >> 24);
  softblit::FindSpans(rgba.data(), 96, 64, spans.data());
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 96, 64);
  SDL_UpdateTexture(texture, nullptr, picture.data(), 96 * 4);
  const size_t bytes = backdrop.size() * 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const softblit::Box clip = c.clipped ? softblit::Box{40, 30, 240, 140} : softblit::Box{0, 0, kWidth, kHeight};
    softblit::Copy copy{c.source, c.dest, clip, c.r, c.g, c.b, c.a, c.blend};
    const softblit::Target target{static_cast<uint8_t*>(surface->pixels), kWidth, kHeight, surface->pitch};
    ASSERT_TRUE(softblit::Handles(copy, target));

    std::memcpy(surface->pixels, backdrop.data(), bytes);
    const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer, c.clipped ? &sdlClip : nullptr);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect source{c.source.x, c.source.y, c.source.w, c.source.h};
    const SDL_Rect dest{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
    SDL_RenderCopy(renderer, texture, &source, &dest);
    SDL_RenderFlush(renderer);
    const std::vector<uint8_t> bySdl(static_cast<uint8_t*>(surface->pixels), static_cast<uint8_t*>(surface->pixels) + bytes);

    std::memcpy(surface->pixels, backdrop.data(), bytes);
    softblit::Draw({reinterpret_cast<const uint8_t*>(picture.data()), 96, 64, 96 * 4, spans.data()}, target, copy);
    size_t differing = 0;
    for (size_t i = 0; i < bytes; ++i) {
      differing += std::abs(bySdl[i] - static_cast<uint8_t*>(surface->pixels)[i]) > c.tolerance;
    }
    EXPECT_EQ(differing, 0u);
  }
  // Copies SDL already does fast, or samples differently when cut, stay with SDL.
  const softblit::Target target{static_cast<uint8_t*>(surface->pixels), kWidth, kHeight, surface->pitch};
  const softblit::Box all{0, 0, kWidth, kHeight};
  EXPECT_FALSE(softblit::Handles({{0, 0, 96, 64}, {0, 0, 96, 64}, all, 255, 255, 255, 255, false}, target));
  EXPECT_FALSE(softblit::Handles({{0, 0, 96, 64}, {0, 0, 150, 90}, all, 255, 255, 255, 255, false}, target));
  EXPECT_FALSE(softblit::Handles({{0, 0, 96, 64}, {-5, 0, 150, 90}, all, 200, 255, 255, 255, true}, target));
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
