// Headless frames at 2048 × 1536 built like the story's heaviest ones, so that the drawing paths the chapter and
// the coming scenes really take are measured: full-screen layers with colour and alpha fades, characters scaled
// down with tints, the caption box and a portrait.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kWidth = 2048;
constexpr int kHeight = 1536;

// A picture filled by aPaint(x, y) -> RGBA bytes, top row first.
template <class Paint>
std::shared_ptr<Texture2D> Picture(int aWidth, int aHeight, Paint aPaint) {
  auto texture = std::make_shared<Texture2D>(aWidth, aHeight);
  uint8_t* p = texture->GetRawTextureData();
  for (int y = 0; y < aHeight; ++y) {
    for (int x = 0; x < aWidth; ++x, p += 4) aPaint(x, y, p);
  }
  texture->Apply();
  return texture;
}

uint8_t Byte(float aValue) { return static_cast<uint8_t>(std::clamp(aValue, 0.0f, 255.0f)); }

// An opaque painted backdrop: a sky gradient with a little grain.
std::shared_ptr<Texture2D> Backdrop(int aWidth, int aHeight, float aHue) {
  return Picture(aWidth, aHeight, [&](int x, int y, uint8_t* p) {
    const float t = static_cast<float>(y) / aHeight;
    const float grain = Random::Range(-6.0f, 6.0f);
    p[0] = Byte(60 + 150 * t * aHue + grain);
    p[1] = Byte(80 + 90 * t + grain + 20 * std::sin(x * 0.01f));
    p[2] = Byte(170 - 60 * t + grain);
    p[3] = 255;
  });
}

// A full-screen layer that is transparent above a wavy skyline (hills, houses, a road's edge).
std::shared_ptr<Texture2D> Skyline(int aWidth, int aHeight, float aLevel, float aWave) {
  return Picture(aWidth, aHeight, [&](int x, int y, uint8_t* p) {
    const float edge = aHeight * aLevel + 60.0f * std::sin(x * aWave);
    const bool ground = y > edge;
    p[0] = Byte(40 + 0.05f * x);
    p[1] = Byte(90 + 0.03f * y);
    p[2] = 60;
    p[3] = ground ? 255 : (y > edge - 3 ? 128 : 0);
  });
}

// A round character with an outline and a transparent surround, like the story's robots.
std::shared_ptr<Texture2D> Character(int aSize, const Color& aFill) {
  const float r = aSize * 0.5f;
  return Picture(aSize, aSize, [&](int x, int y, uint8_t* p) {
    const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
    const float shade = 0.75f + 0.25f * (1.0f - static_cast<float>(y) / aSize);
    if (d < r - 8) {
      p[0] = Byte(255 * aFill.r * shade), p[1] = Byte(255 * aFill.g * shade), p[2] = Byte(255 * aFill.b * shade);
      p[3] = 255;
    } else if (d < r - 1) {
      p[0] = p[1] = p[2] = 20, p[3] = 255;
    } else {
      p[0] = p[1] = p[2] = p[3] = 0;
    }
  });
}

// A rounded panel with a soft edge (the caption box).
std::shared_ptr<Texture2D> Panel(int aWidth, int aHeight) {
  return Picture(aWidth, aHeight, [&](int x, int y, uint8_t* p) {
    const float edge = std::min({x, y, aWidth - 1 - x, aHeight - 1 - y}) / 24.0f;
    p[0] = 250, p[1] = 244, p[2] = 228;
    p[3] = Byte(255 * std::min(1.0f, edge));
  });
}

SpriteRenderer* Layer(const std::shared_ptr<Texture2D>& aTexture, int aOrder, const Vector3& aPosition) {
  auto* renderer = GameObject::Create("Layer")->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::Create(aTexture, {0, 0, float(aTexture->width()), float(aTexture->height())},
                                    {0.5f, 0.5f}, 100.0f);
  renderer->sortingOrder = aOrder;
  renderer->transform()->SetPosition(aPosition);
  return renderer;
}

// The story's camera: 100 pixels per world unit on a 2048 × 1536 screen.
void MainCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->tag = "MainCamera";
  object->transform()->SetPosition({0, 0, -10});
  object->AddComponent<Camera>()->orthographicSize = 7.68f;
}

GameObject* UiImage(GameObject* aParent, const std::shared_ptr<Texture2D>& aTexture, const Vector2& aPosition,
                    const Vector2& aSize) {
  GameObject* object = GameObject::Create("Image", aParent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->anchoredPosition = aPosition;
  rect->sizeDelta = aSize;
  object->AddComponent<Image>()->sprite = Sprite::Create(
      aTexture, {0, 0, float(aTexture->width()), float(aTexture->height())}, {0.5f, 0.5f}, 100.0f);
  return object;
}

// The fade of a frame: a colour running from black to white and back over two seconds.
float FadeLevel(int aFrame) { return std::abs(static_cast<float>(aFrame % 120) - 60.0f) / 60.0f; }

// The chapter's worst frame: a backdrop fading in colour behind a second full-screen layer, eight characters
// at 0.6 of their size in their own tints, the caption box and a speaker's portrait.
void BM_ChapterFrame(benchmark::State& aState) {
  Runtime runtime;
  InstallRender(runtime, RenderSettings{kWidth, kHeight, true, "bench", false});
  InstallUi(runtime);
  Random::InitState(11);
  MainCamera();
  SpriteRenderer* backdrop = Layer(Backdrop(kWidth, kHeight, 1.0f), 0, {0, 0, 0});
  Layer(Skyline(kWidth, kHeight, 0.55f, 0.004f), 1, {0, 0, 0});
  const Color fills[] = {{1, 0.4f, 0.3f}, {0.3f, 0.6f, 1}, {0.4f, 0.9f, 0.4f}, {1, 0.85f, 0.2f}};
  std::vector<SpriteRenderer*> team;
  for (int i = 0; i < 8; ++i) {
    SpriteRenderer* character = Layer(Character(512, fills[i % 4]), 10, {-8.6f + 2.45f * i, -4.75f, 0});
    character->transform()->localScale = {0.6f, 0.6f, 1};
    team.push_back(character);
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  UiImage(canvas, Panel(1600, 240), {292, 32}, {1500, 225});
  UiImage(canvas, Character(256, {0.9f, 0.5f, 0.7f}), {32, 29}, {240, 240});
  int frame = 0;
  auto tint = [&] {
    const float level = FadeLevel(frame++);
    backdrop->color = {level, level, level, 1};
    for (size_t i = 0; i < team.size(); ++i) team[i]->color = {level, level * 0.9f, level * (0.8f + 0.02f * i), 1};
  };
  tint();
  runtime.Step(kDt);  // uploads the textures once
  for (auto _ : aState) {
    tint();
    runtime.Step(kDt);
  }
}
BENCHMARK(BM_ChapterFrame)->Unit(benchmark::kMillisecond);

// An endless side-scrolling background: three full-screen layers, each as two tiles side by side, scrolling at
// their own speeds, the middle one fading in and out.
void BM_ParallaxFrame(benchmark::State& aState) {
  Runtime runtime;
  InstallRender(runtime, RenderSettings{kWidth, kHeight, true, "bench", false});
  InstallUi(runtime);
  Random::InitState(12);
  MainCamera();
  const std::shared_ptr<Texture2D> pictures[3] = {Backdrop(kWidth, kHeight, 0.6f), Skyline(kWidth, kHeight, 0.4f, 0.003f),
                                                  Skyline(kWidth, kHeight, 0.7f, 0.011f)};
  const float speeds[3] = {0.5f, 2.0f, 6.0f};  // world units a second
  struct Tile {
    SpriteRenderer* renderer;
    int layer;
    float offset;
  };
  std::vector<Tile> tiles;
  for (int layer = 0; layer < 3; ++layer) {
    for (int copy = 0; copy < 2; ++copy) {
      tiles.push_back({Layer(pictures[layer], layer, {0, 0, 0}), layer, copy * kWidth / 100.0f});
    }
  }
  double time = 0;
  auto scroll = [&] {
    const float width = kWidth / 100.0f;
    for (const Tile& tile : tiles) {
      const float x = std::fmod(tile.offset - speeds[tile.layer] * static_cast<float>(time), 2 * width);
      tile.renderer->transform()->SetPosition({x < -width ? x + 2 * width : x, 0, 0});
      if (tile.layer == 1) tile.renderer->color = {1, 1, 1, 0.5f + 0.5f * std::cos(static_cast<float>(time))};
    }
    time += kDt;
  };
  scroll();
  runtime.Step(kDt);
  for (auto _ : aState) {
    scroll();
    runtime.Step(kDt);
  }
}
BENCHMARK(BM_ParallaxFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
