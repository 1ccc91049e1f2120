// Headless frame cost with many sprites, and screenshot PNG encoding against SDL2_image's IMG_SavePNG on the
// same picture (sizes reported as counters: ours must stay within 1.6 × the baseline's file).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SdlImagePng.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;

// A round blob with a black outline, coloured in with a crayon's grain, like a page of the colouring book.
std::shared_ptr<Sprite> Blob(int aSize, Color aFill) {
  auto texture = std::make_shared<Texture2D>(aSize, aSize);
  const float r = aSize * 0.5f;
  for (int y = 0; y < aSize; ++y) {
    for (int x = 0; x < aSize; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      if (d < r - 3) {
        const float grain = Random::Range(-0.06f, 0.06f);
        texture->SetPixel(x, y, {aFill.r * (0.8f + 0.2f * y / aSize) + grain, aFill.g + grain, aFill.b + grain, 1});
      } else if (d < r) {
        texture->SetPixel(x, y, Color::black());
      }
    }
  }
  texture->Apply();
  return Sprite::Create(texture, {0, 0, float(aSize), float(aSize)}, {0.5f, 0.5f}, 100.0f);
}

// A 2048 × 1536 scene: aSprites blobs of mixed sizes over a pale background, and a UI bar with buttons.
void BuildScene(int aSprites) {
  Random::InitState(7);
  const std::vector<std::shared_ptr<Sprite>> art{Blob(32, {1, 0.3f, 0.2f}), Blob(64, {0.2f, 0.6f, 1}),
                                                 Blob(128, {0.3f, 0.9f, 0.3f}), Blob(256, {1, 0.85f, 0.1f})};
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 7.68f;  // 100 pixels per unit
  camera->backgroundColor = {0.95f, 0.93f, 0.85f, 1};
  for (int i = 0; i < aSprites; ++i) {
    auto* renderer = GameObject::Create("Blob")->AddComponent<SpriteRenderer>();
    // Mostly small pieces, a few large ones, as in a story scene.
    const int pick = Random::Range(0, 10);
    renderer->sprite = art[pick < 5 ? 0 : pick < 8 ? 1 : pick < 9 ? 2 : 3];
    renderer->sortingOrder = Random::Range(0, 4);
    renderer->transform()->SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-7.5f, 7.5f), 0});
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    GameObject* button = GameObject::Create("Button", canvas);
    auto* rect = button->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {180.0f + i * 330.0f, 120};
    rect->sizeDelta = {260, 160};
    button->AddComponent<Image>()->color = {0.2f + 0.1f * i, 0.4f, 0.8f, 1};
  }
}

void BM_HeadlessFrame500Sprites(benchmark::State& aState) {
  Runtime runtime;
  InstallRender(runtime, RenderSettings{2048, 1536, true, "bench", false});
  InstallUi(runtime);
  BuildScene(500);
  runtime.Step(kDt);  // uploads the textures once
  for (auto _ : aState) runtime.Step(kDt);
}
BENCHMARK(BM_HeadlessFrame500Sprites)->Unit(benchmark::kMillisecond);

// The capture the colouring book saves: the top 2048 × 1300 of a rendered frame.
struct Capture {
  std::vector<uint8_t> rgba;
  int width = 2048;
  int height = 1300;
};

const Capture& Picture() {
  static const Capture capture = [] {
    Runtime runtime;
    RenderSystem& renderer = InstallRender(runtime, RenderSettings{2048, 1536, true, "bench", false});
    InstallUi(runtime);
    BuildScene(500);
    runtime.Step(kDt);
    Capture c;
    c.rgba = renderer.ReadScreenPixels();
    c.rgba.resize(static_cast<size_t>(c.width) * c.height * 4);  // rows run from the top
    return c;
  }();
  return capture;
}

void BM_PngSave2048x1300(benchmark::State& aState) {
  const Capture& picture = Picture();
  size_t bytes = 0;
  for (auto _ : aState) {
    const std::vector<uint8_t> png = EncodePng(picture.rgba.data(), picture.width, picture.height, picture.width * 4);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  aState.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngSave2048x1300)->Unit(benchmark::kMillisecond);

void BM_PngSaveBaselineSdlImage(benchmark::State& aState) {
  const Capture& picture = Picture();
  bench::SaveWithSdlImage(aState, picture.rgba.data(), picture.width, picture.height);
}
BENCHMARK(BM_PngSaveBaselineSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
