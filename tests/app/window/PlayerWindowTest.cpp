// The player in a real window on a desktop with a window manager, driven as a family would drive it: the window
// is resized, minimised and switched to full screen through the window manager, and the mouse and keyboard act
// through the X server (XTest), so every event reaches the app as SDL's own window, mouse and key events. The
// screen itself is read back from the X server. Run by with-desktop.sh (Xvfb at 1280 × 960 plus openbox), which
// sets GEARLINGS_TEST_DESKTOP; anywhere else it skips, so that it never takes over someone's own desktop.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "game/menus/SceneSelection.h"
#include "tests/support/Files.h"

// Last: Xlib's macros (None, Bool, Status) would otherwise rewrite names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace gearlings {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 15.0;  // the longest frame the player steps; the story moves on quickly

std::filesystem::path TempFile(const std::string& aName) {
  return std::filesystem::temp_directory_path() / ("gearlings_window_" + std::to_string(getpid()) + "_" + aName);
}

// The X server's picture of the whole screen, RGBA top row first.
struct ScreenShot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  SDL_Color At(int aX, int aY) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(aY) * width + aX) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

class PlayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("GEARLINGS_TEST_DESKTOP") == nullptr) GTEST_SKIP() << "runs on a desktop of its own";
    x_ = XOpenDisplay(nullptr);
    ASSERT_NE(x_, nullptr);
    engine::Prefs::Instance().Open(TempFile("prefs.sqlite3").string());
    std::string error;
    // Straight into the story: the splash and the title menu have tests of their own.
    const auto options =
        ParseOptions({"--content", GEARLINGS_SOURCE_DIR "/content", "--scene", "FriendshipStory"}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_TRUE(session_.Open(*options, GEARLINGS_SOURCE_DIR "/content", false));
    ASSERT_FALSE(session_.headless());
    window_ = session_.render().window();
    // The window manager frames the window once it is mapped.
    ASSERT_TRUE(StepUntil([&] {
      int top = 0;
      return SDL_GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr) == 0 && top > 0;
    }));
    SDL_RaiseWindow(window_);
  }

  void TearDown() override {
    if (x_ != nullptr) XCloseDisplay(x_);
    engine::Prefs::Instance().Close();
    std::filesystem::remove(TempFile("prefs.sqlite3"));
  }

  engine::Runtime& runtime() { return session_.runtime(); }
  engine::RenderSystem& render() { return session_.render(); }

  // Steps frames (waiting a little between them, so that the window manager and the X server keep up) until the
  // condition holds; false after ten seconds.
  bool StepUntil(const std::function<bool()>& aCondition, double aSeconds = 10.0) {
    const auto end = Clock::now() + std::chrono::duration<double>(aSeconds);
    while (Clock::now() < end) {
      runtime().Step(kFrame);
      if (aCondition()) return true;
      SDL_Delay(5);
    }
    return false;
  }
  // Steps frames as fast as they go until the condition holds, at most aFrames of them.
  bool RunUntil(const std::function<bool()>& aCondition, int aFrames) {
    for (int i = 0; i < aFrames; ++i) {
      runtime().Step(kFrame);
      if (aCondition()) return true;
    }
    return false;
  }
  void Steps(int aFrames) {
    for (int i = 0; i < aFrames; ++i) runtime().Step(kFrame);
  }

  bool ResizeTo(int aWidth, int aHeight) {
    SDL_SetWindowSize(window_, aWidth, aHeight);
    return StepUntil([&] {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      return w == aWidth && h == aHeight && render().letterbox().width > 0;
    });
  }

  ScreenShot Shoot() {
    // Let the last frame reach the screen.
    runtime().Step(kFrame);
    XSync(x_, False);
    SDL_Delay(150);
    const int screen = DefaultScreen(x_);
    ScreenShot shot{DisplayWidth(x_, screen), DisplayHeight(x_, screen), {}};
    XImage* image = XGetImage(x_, RootWindow(x_, screen), 0, 0, static_cast<unsigned>(shot.width),
                              static_cast<unsigned>(shot.height), AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.rgba.resize(static_cast<size_t>(shot.width) * shot.height * 4);
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        uint8_t* out = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
        out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
        out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
        out[2] = static_cast<uint8_t>(pixel & image->blue_mask);
        out[3] = 255;
      }
    }
    XDestroyImage(image);
    return shot;
  }
  void Save(const ScreenShot& aShot, const std::string& aName) {
    std::filesystem::create_directories(GEARLINGS_WINDOW_SHOTS);
    engine::WritePng(std::filesystem::path(GEARLINGS_WINDOW_SHOTS) / aName, aShot.rgba.data(), aShot.width,
                     aShot.height, aShot.width * 4);
  }

  // The window's inside (without the frame) on the screen.
  SDL_Rect Inside() const {
    SDL_Rect inside{};
    SDL_GetWindowPosition(window_, &inside.x, &inside.y);
    SDL_GetWindowSize(window_, &inside.w, &inside.h);
    return inside;
  }
  // Where an object of the scene shows on the X screen.
  SDL_Point OnScreen(const char* aObject) {
    engine::GameObject* object = engine::GameObject::Find(aObject);
    engine::Camera* camera = engine::Camera::main();
    if (object == nullptr || camera == nullptr) return {-1, -1};
    const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform()->position());
    const engine::Vector2 inWindow = render().ScreenToWindow({screen.x, screen.y});
    const SDL_Rect inside = Inside();
    return {inside.x + static_cast<int>(inWindow.x), inside.y + static_cast<int>(inWindow.y)};
  }

  void Click(SDL_Point aAt) {
    XTestFakeMotionEvent(x_, -1, aAt.x, aAt.y, 0);
    XTestFakeButtonEvent(x_, 1, True, 0);
    XFlush(x_);
    StepUntil([] { return false; }, 0.2);
    XTestFakeButtonEvent(x_, 1, False, 0);
    XFlush(x_);
    StepUntil([] { return false; }, 0.2);
  }
  void Keys(std::vector<KeySym> aChord) {
    for (KeySym key : aChord) XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), True, 0);
    XFlush(x_);
    StepUntil([] { return false; }, 0.2);
    for (auto key = aChord.rbegin(); key != aChord.rend(); ++key) {
      XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, *key), False, 0);
    }
    XFlush(x_);
    StepUntil([] { return false; }, 0.2);
  }

  bool Logged(const std::string& aLine) const { return log_.Has(aLine); }

  // The letterboxed picture on the screen: the bars black, the picture the rendered frame scaled down (compared
  // on a coarse grid, as the mean difference of the colour channels).
  void ExpectLetterboxed(const ScreenShot& aShot, SDL_Rect aPicture) {
    const SDL_Rect inside = Inside();
    for (int y = 4; y < inside.h; y += 8) {
      const bool bar = y < aPicture.y || y >= aPicture.y + aPicture.h;
      if (!bar) continue;
      const SDL_Color c = aShot.At(inside.x + inside.w / 2, inside.y + y);
      ASSERT_EQ(c.r + c.g + c.b, 0) << "bar pixel at window row " << y;
    }
    const std::vector<uint8_t> frame = render().ReadScreenPixels();
    const int pw = render().width(), ph = render().height();
    double difference = 0;
    int samples = 0;
    for (int gy = 1; gy < 20; ++gy) {
      for (int gx = 1; gx < 20; ++gx) {
        const int wx = aPicture.x + aPicture.w * gx / 20, wy = aPicture.y + aPicture.h * gy / 20;
        const SDL_Color shown = aShot.At(inside.x + wx, inside.y + wy);
        const int fx = (wx - aPicture.x) * pw / aPicture.w, fy = (wy - aPicture.y) * ph / aPicture.h;
        const uint8_t* drawn = &frame[(static_cast<size_t>(fy) * pw + fx) * 4];
        difference += (std::abs(shown.r - drawn[0]) + std::abs(shown.g - drawn[1]) + std::abs(shown.b - drawn[2])) / 3.0;
        ++samples;
      }
    }
    EXPECT_LT(difference / samples, 12.0) << "the window shows the rendered picture, scaled into its place";
  }

  Display* x_ = nullptr;
  engine::LogCapture log_;
  PlayerSession session_;
  SDL_Window* window_ = nullptr;
};

TEST_F(PlayerWindow, FitsTheScreenScalesWhenResizedAndClicksLandOnWhatIsDrawn) {
  // The default window, frame and all, is on the 1280 × 960 screen, at the picture's 4:3 shape.
  SDL_Rect screen{};
  SDL_GetDisplayBounds(0, &screen);
  ASSERT_EQ(screen.w, 1280);
  ASSERT_EQ(screen.h, 960);
  const SDL_Rect inside = Inside();
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  EXPECT_GE(inside.x - left, 0);
  EXPECT_GE(inside.y - top, 0);
  EXPECT_LE(inside.x + inside.w + right, screen.w);
  EXPECT_LE(inside.y + inside.h + bottom, screen.h);
  EXPECT_EQ(inside.w * 3, inside.h * 4);
  EXPECT_GE(inside.w, 1000) << "it takes most of the screen";
  Save(Shoot(), "window-default.png");

  // Taller than the picture: bars above and below, 187 pixels each.
  ASSERT_TRUE(ResizeTo(700, 900));
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NextButton") != nullptr; }, 600));
  Steps(10);  // the button has popped up
  const ScreenShot tall = Shoot();
  Save(tall, "window-700x900.png");
  ExpectLetterboxed(tall, {0, 187, 700, 525});
  // A click on the bar is no click on the button; a click on the drawn button is.
  const SDL_Rect now = Inside();
  Click({now.x + 350, now.y + 100});
  Steps(30);
  EXPECT_FALSE(Logged("FriendshipStory: the alarm in the Firehouse"));
  EXPECT_NE(engine::GameObject::Find("NextButton"), nullptr);
  Click(OnScreen("NextButton"));
  EXPECT_TRUE(RunUntil([&] { return Logged("FriendshipStory: the alarm in the Firehouse"); }, 120));

  // The picture's own shape: no bars. The arrow at the Firehouse's tap prompt is clicked where it is drawn.
  ASSERT_TRUE(ResizeTo(1200, 900));
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NextArrow") != nullptr; }, 900));
  Steps(10);
  const ScreenShot wide = Shoot();
  Save(wide, "window-1200x900.png");
  ExpectLetterboxed(wide, {0, 0, 1200, 900});
  const SDL_Point arrow = OnScreen("NextArrow");
  XTestFakeMotionEvent(x_, -1, arrow.x, arrow.y, 0);
  XFlush(x_);
  StepUntil([] { return false; }, 0.2);
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const engine::Vector3 drawn = engine::Camera::main()->WorldToScreenPoint(
      engine::GameObject::Find("NextArrow")->transform()->position());
  EXPECT_NEAR(pointer.x, drawn.x, 2048.0f / 1200.0f + 1.0f);
  EXPECT_NEAR(pointer.y, drawn.y, 1536.0f / 900.0f + 1.0f);
  Click(arrow);
  EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("NextArrow") == nullptr; }, 30));
}

TEST_F(PlayerWindow, ReturnMovesTheStoryOnAndAMinimisedWindowHoldsIt) {
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NextButton") != nullptr; }, 600));
  Click(OnScreen("NextButton"));
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NextArrow") != nullptr; }, 1200));
  Keys({XK_Return});
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NextArrow") == nullptr; }, 30))
      << "Return is the select press at a tap prompt";

  // Minimised through the window manager, the story waits: no frame runs and no line is logged, for longer than
  // the next line is due; shown again, it goes on and the line comes.
  SDL_MinimizeWindow(window_);
  ASSERT_TRUE(StepUntil([&] { return runtime().applicationPaused(); }));
  const uint64_t frame = runtime().clock().frameCount;
  const size_t lines = log_.Entries().size();
  Steps(900);
  EXPECT_EQ(runtime().clock().frameCount, frame);
  EXPECT_EQ(log_.Entries().size(), lines);
  EXPECT_FALSE(Logged("FriendshipStory: the road out of town"));
  SDL_RestoreWindow(window_);
  ASSERT_TRUE(StepUntil([&] { return !runtime().applicationPaused(); }));
  // The lost focus opened the chapter overlay, which holds the story until the child closes it.
  SceneSelection* overlay = SceneSelection::instance.Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->sceneSelectionObj->activeSelf());
  Steps(120);
  EXPECT_FALSE(Logged("FriendshipStory: the road out of town"));
  overlay->CloseSceneSelection();
  EXPECT_TRUE(RunUntil([&] { return Logged("FriendshipStory: the road out of town"); }, 900));
  EXPECT_GT(runtime().clock().frameCount, frame);
}

TEST_F(PlayerWindow, F11AndAltReturnSwitchFullScreen) {
  SDL_RaiseWindow(window_);
  const struct {
    const char* name;
    std::vector<KeySym> keys;
  } switches[] = {{"F11", {XK_F11}}, {"Alt+Return", {XK_Alt_L, XK_Return}}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    Keys(s.keys);
    ASSERT_TRUE(StepUntil([&] {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      return render().fullscreen() && w == 1280 && h == 960;
    }));
    if (s.keys.size() == 1) Save(Shoot(), "window-fullscreen.png");
    Keys(s.keys);
    ASSERT_TRUE(StepUntil([&] { return !render().fullscreen(); }));
  }
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::JoystickButton14));
}

// The player binary on its own: without a sound card its standard error holds the app's log and exactly one
// warning, ours, about the sound.
TEST(PlayerProcess, WithoutASoundDeviceStandardErrorHoldsOnlyOurLogAndOneWarning) {
  if (std::getenv("GEARLINGS_TEST_DESKTOP") == nullptr) GTEST_SKIP() << "runs on a desktop of its own";
  const std::filesystem::path err = TempFile("stderr.txt"), prefs = TempFile("process.sqlite3");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> args = {GEARLINGS_PLAYER, "--frames", "30", "--prefs", prefs.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string text = testing::ReadFile(err);
  std::filesystem::remove(err);
  std::filesystem::remove(prefs);
  if (text.find("[warning] Audio: no sound device") == std::string::npos) GTEST_SKIP() << "a sound device is there";
  std::istringstream lines(text);
  int warnings = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[warning] ")) << line;
    if (line.starts_with("[warning] ")) ++warnings;
  }
  EXPECT_EQ(warnings, 1) << text;
}

}  // namespace
}  // namespace gearlings
