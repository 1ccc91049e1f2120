// The colouring book's boundary fill on a 2048 × 2048 line-art picture, beside OpenCV's floodFill (4-connected)
// on the same picture in the same run: a large region (the background, most of the picture) and a small one (a
// closed 18 × 18 cell). Each iteration fills the region with the other of two colours, so every fill does the
// same work. Also the colouring book's save of a 2048 × 1300 capture: cut, PNG, written to the gallery.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/SdlImagePng.h"
#include "engine/platform/Gallery.h"
#include "engine/render/Texture2D.h"
#include "game/colouring/BoundaryFill.h"

#ifdef GEARLINGS_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kSize = 2048;
// Seeds, x from the left and y from the bottom: the background corner and the small cell.
constexpr int kLargeX = 2040, kLargeY = 2040;
constexpr int kSmallX = 110, kSmallY = 110;

// White, with 60 black rings 4 pixels thick scattered in the middle and a 20 × 20 square outline near the
// bottom-left corner (18 × 18 = 324 pixels inside).
std::shared_ptr<engine::Texture2D> LineArt() {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
  uint8_t* pixels = texture->GetRawTextureData();
  std::fill(pixels, pixels + static_cast<size_t>(kSize) * kSize * 4, uint8_t{255});
  const auto black = [&](int aX, int aY) {
    uint8_t* p = pixels + (static_cast<size_t>(kSize - 1 - aY) * kSize + aX) * 4;
    p[0] = p[1] = p[2] = 0;
    p[3] = 255;
  };
  uint32_t seed = 12345;
  const auto next = [&](int aRange) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(aRange));
  };
  for (int ring = 0; ring < 60; ++ring) {
    const int radius = 40 + next(160);
    const int cx = 300 + radius + next(1600 - 2 * radius), cy = 300 + radius + next(1600 - 2 * radius);
    for (int y = cy - radius - 2; y <= cy + radius + 2; ++y) {
      for (int x = cx - radius - 2; x <= cx + radius + 2; ++x) {
        const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
        if (d2 >= (radius - 2) * (radius - 2) && d2 <= (radius + 2) * (radius + 2)) black(x, y);
      }
    }
  }
  for (int i = 100; i <= 119; ++i) {
    black(i, 100);
    black(i, 119);
    black(100, i);
    black(119, i);
  }
  return texture;
}

void Fill(benchmark::State& aState, int aX, int aY) {
  auto picture = LineArt();
  colouring::BoundaryFill fill;
  const engine::Color colours[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  const engine::Color details{0.4f, 0.4f, 0.4f, 1};
  int turn = 0;
  int64_t filled = 0;
  for (auto _ : aState) {
    const colouring::FillResult result = fill.Fill({picture->GetRawTextureData(), kSize, kSize}, aX, aY,
                                                   {colours[turn ^= 1], engine::Color::black(), details});
    picture->ApplyRows(result.topRow, result.rowCount);
    filled = result.filled;
  }
  aState.counters["pixels"] = static_cast<double>(filled);
}

void BM_FillLarge(benchmark::State& aState) { Fill(aState, kLargeX, kLargeY); }
BENCHMARK(BM_FillLarge)->Unit(benchmark::kMicrosecond);
void BM_FillSmall(benchmark::State& aState) { Fill(aState, kSmallX, kSmallY); }
BENCHMARK(BM_FillSmall)->Unit(benchmark::kMicrosecond);

#ifdef GEARLINGS_HAVE_OPENCV
// OpenCV's floodFill takes one or three channels: the same picture as BGR.
void FillOpenCv(benchmark::State& aState, int aX, int aY) {
  auto picture = LineArt();
  cv::Mat rgba(kSize, kSize, CV_8UC4, picture->GetRawTextureData());
  cv::Mat bgr;
  cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
  const cv::Scalar colours[2] = {{0, 0, 255}, {255, 0, 0}};
  int turn = 0;
  int filled = 0;
  for (auto _ : aState) {
    filled =
        cv::floodFill(bgr, cv::Point(aX, kSize - 1 - aY), colours[turn ^= 1], nullptr, cv::Scalar(), cv::Scalar(), 4);
  }
  aState.counters["pixels"] = filled;
}

void BM_FillLargeOpenCV(benchmark::State& aState) { FillOpenCv(aState, kLargeX, kLargeY); }
BENCHMARK(BM_FillLargeOpenCV)->Unit(benchmark::kMicrosecond);
void BM_FillSmallOpenCV(benchmark::State& aState) { FillOpenCv(aState, kSmallX, kSmallY); }
BENCHMARK(BM_FillSmallOpenCV)->Unit(benchmark::kMicrosecond);
#endif

// The saved picture: the screen (2048 × 1536, a coloured-in page) without its bottom 236 rows.
const std::vector<uint8_t>& SavedScreen() {
  static const std::vector<uint8_t> rgba = [] {
    auto page = LineArt();
    colouring::BoundaryFill fill;
    fill.Fill({page->GetRawTextureData(), kSize, kSize}, kLargeX, kLargeY,
              {{0.55f, 0.8f, 1, 1}, engine::Color::black(), {0.4f, 0.4f, 0.4f, 1}});
    const uint8_t* top = page->GetRawTextureData();
    return std::vector<uint8_t>(top, top + static_cast<size_t>(kSize) * 1300 * 4);
  }();
  return rgba;
}

// Cut and PNG: what the picture budget compares with SDL2_image.
void BM_SavePicture(benchmark::State& aState) {
  const std::vector<uint8_t>& screen = SavedScreen();
  size_t bytes = 0;
  for (auto _ : aState) {
    engine::Texture2D picture(kSize, 1300);
    std::copy(screen.begin(), screen.end(), picture.GetRawTextureData());
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  aState.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavePicture)->Unit(benchmark::kMillisecond);

// The whole save: cut, PNG and the gallery's whole-or-nothing write (with its fsync) into a folder of its own.
void BM_SavePictureToGallery(benchmark::State& aState) {
  const std::vector<uint8_t>& screen = SavedScreen();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_save_" + std::to_string(getpid()));
  engine::DesktopGallery gallery({engine::GalleryPermissionMode::Granted, 0, folder.string()});
  for (auto _ : aState) {
    engine::Texture2D picture(kSize, 1300);
    std::copy(screen.begin(), screen.end(), picture.GetRawTextureData());
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    const std::string path = gallery.SaveImage(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                               "Screenshots", "Bot_bench.png");
    std::filesystem::remove(path);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePictureToGallery)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SavePictureBaselineSdlImage(benchmark::State& aState) {
  bench::SaveWithSdlImage(aState, SavedScreen().data(), kSize, 1300);
}
BENCHMARK(BM_SavePictureBaselineSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace
