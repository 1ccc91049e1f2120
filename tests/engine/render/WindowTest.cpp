// Opens a real window (run under xvfb-run when there is no desktop) and draws the fixture scene in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

TEST(Window, RendersTheFixtureSceneWithoutErrors) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  LogCapture log;
  Runtime runtime;
  RegisterRenderTypes();
  RegisterUiTypes();
  InstallContent(runtime, std::filesystem::path(GEARLINGS_FIXTURES) / "render" / "content");
  RenderSystem& renderer = InstallRender(runtime, RenderSettings{640, 480, false, "Gearlings test", false, 640, 480});
  InstallUi(runtime);
  ASSERT_FALSE(renderer.headless());
  ASSERT_TRUE(runtime.LoadSceneNow("RedBlue"));
  for (int i = 0; i < 10; ++i) runtime.Step(1.0 / 60.0);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  const std::vector<uint8_t> frame = renderer.ReadScreenPixels();
  EXPECT_TRUE(testing::Near(testing::PixelAt(frame, 640, 480, 340, 260), {255, 0, 0, 255}, 6));
  EXPECT_TRUE(testing::Near(testing::PixelAt(frame, 640, 480, 300, 210), {0, 0, 255, 255}, 6));
  EXPECT_TRUE(testing::Near(testing::PixelAt(frame, 640, 480, 20, 460), {0, 255, 0, 255}, 6));
  // The window shows the picture letterboxed: its middle is the picture's middle.
  const Vector2 middle = renderer.WindowToScreen({320, 240});
  EXPECT_NEAR(middle.x, 320, 1);
  EXPECT_NEAR(middle.y, 240, 1);
}

}  // namespace
}  // namespace engine
