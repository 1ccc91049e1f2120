// The colouring book's components in a headless run: crayons raised, lowered and swapped; a fill through the
// canvas (copy first, then in place, temptex untouched); pictures saved through the camera with the gallery's
// size and name, once per save, and a failed save shown; the ways into the book by the gallery permission.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ImageDecode.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/colouring/ColorBackgroundController.h"
#include "game/colouring/Coloring.h"
#include "game/colouring/ColouringTypes.h"
#include "game/colouring/CrayonsController.h"
#include "game/colouring/PaintMenu.h"
#include "game/colouring/ScreenshotHandler.h"
#include "tests/support/Files.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogLevel;
using engine::Runtime;

constexpr double kDt = 1.0 / 60.0;

void Steps(Runtime& aRuntime, int aCount) {
  for (int i = 0; i < aCount; ++i) aRuntime.Step(kDt);
}

// A runtime with headless rendering of the given screen, the colouring fixtures and a gallery in a folder of its
// own.
class ColouringRun {
 public:
  // The process id and the raised counter give each run its own folder, so test processes running
  // side by side, or several runs within one test, do not count each other's pictures.
  ColouringRun(int aWidth, int aHeight, engine::GalleryPermissionMode aPermission)
      : pictures_(fs::path(::testing::TempDir()) /
                  ("colouring_" + std::to_string(getpid()) + "_" + std::to_string(++count_))) {
    RegisterColouringTypes();
    engine::InstallContent(runtime, std::string(GEARLINGS_FIXTURES) + "/colouring");
    engine::InstallRender(runtime, {aWidth, aHeight, true, "test", false});
    engine::PlatformConfig platform;
    // The 0.25 is the delay in seconds before a permission request is answered; at 60 frames a
    // second the PaintMenu test sees it as 15 frames.
    platform.gallery = {aPermission, 0.25, pictures_.string()};
    engine::InstallPlatform(runtime, std::move(platform));
    // Both are static and outlive a run, so without this reset a test would start with the crayon
    // colour and the colouring state the previous one left.
    Coloring::colour = engine::Color::white();
    Coloring::isActive = false;
  }
  // The error code form keeps a failed removal from throwing out of a destructor.
  ~ColouringRun() {
    std::error_code error;
    fs::remove_all(pictures_, error);
  }
  fs::path album() const { return pictures_ / ScreenshotHandler::kAlbum; }
  // When no picture was saved the album folder may not exist. With the error code the iterator
  // then equals the end and the list is empty, where the plain form would throw. The failed save
  // test relies on this.
  std::vector<fs::path> Saved() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(album(), error)) files.push_back(entry.path());
    return files;
  }

  // Declared before the folder path, so the runtime is constructed first and destroyed last; the
  // folder is removed in the destructor body while the runtime still exists.
  Runtime runtime;

 private:
  static inline int count_ = 0;
  fs::path pictures_;
};

// Places a crayon at height 0 with a raised height of 0.5. The x position differs between crayons
// so that a test can see that raising one changes y alone.
CrayonColor* MakeCrayon(GameObject* aBox, const std::string& aName, float aX, const engine::Color& aColour) {
  GameObject* object = GameObject::Create(aName, aBox);
  object->transform()->localPosition = {aX, 0, 0};
  auto* crayon = object->AddComponent<CrayonColor>();
  crayon->colour = aColour;
  crayon->yPos = 0.5f;
  return crayon;
}

TEST(Crayons, RaiseLowerAndSwap) {
  ColouringRun run(64, 48, engine::GalleryPermissionMode::Granted);
  GameObject* box = GameObject::Create("Crayons");
  auto* controller = box->AddComponent<CrayonsController>();
  CrayonColor* red = MakeCrayon(box, "Red", 1, {1, 0, 0, 1});
  CrayonColor* blue = MakeCrayon(box, "Blue", 2, {0, 0, 1, 1});
  Steps(run.runtime, 1);

  struct Step {
    const char* name;
    CrayonColor* tapped;
    bool redUp, blueUp, colouring;
    engine::Color colour;
  };
  // The rows depend on their order: each tap starts from the state the row before left behind. The
  // last row leaves red raised and colouring on, which gives the hide and show check after the
  // loop something to undo.
  const std::vector<Step> steps = {
      {"raise red", red, true, false, true, {1, 0, 0, 1}},
      {"blue takes red's place", blue, false, true, true, {0, 0, 1, 1}},
      {"blue again lowers it and keeps the colour", blue, false, false, false, {0, 0, 1, 1}},
      {"red from none raised", red, true, false, true, {1, 0, 0, 1}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    controller->ColorSelect(step.tapped);
    EXPECT_EQ(red->isActive, step.redUp);
    EXPECT_EQ(blue->isActive, step.blueUp);
    EXPECT_FLOAT_EQ(red->transform()->localPosition.y, step.redUp ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(blue->transform()->localPosition.y, step.blueUp ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(red->transform()->localPosition.x, 1.0f);
    EXPECT_EQ(Coloring::isActive, step.colouring);
    // The third row expects blue here although no crayon is up: lowering a crayon switches
    // colouring off but does not clear the chosen colour.
    EXPECT_EQ(Coloring::colour, step.colour);
  }
  // The box shown again starts with every crayon lowered and colouring off.
  box->SetActive(false);
  box->SetActive(true);
  EXPECT_FALSE(red->isActive);
  EXPECT_FLOAT_EQ(red->transform()->localPosition.y, 0.0f);
  EXPECT_FALSE(Coloring::isActive);
}

// The scene's parts: camera with the screenshot handler, the two layers, the chooser, the screen, the crayon box,
// the indicator and the failure message.
struct Book {
  // The raw pointers only refer to scene objects and do not own them. The picture is shared, so a
  // test can still compare against the untouched original after the layer has moved on to a copy.
  Coloring* coloring;
  engine::CanvasGroup* chooser;
  GameObject* screen;
  GameObject* crayons;
  GameObject* indicator;
  GameObject* failed;
  std::shared_ptr<engine::Texture2D> picture;
};

// Builds the book by hand instead of loading a scene. A ColouringRun must exist first, as in each
// test here, because it installs the rendering and content for the objects created below.
Book MakeBook() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->localPosition = {0, 0, -10};
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<ScreenshotHandler>();

  Book book{};
  book.picture = std::make_shared<engine::Texture2D>(8, 4);
  for (int y = 0; y < 4; ++y) {
    // The black column 4 splits the 8 by 4 picture into two areas, columns 0 to 3 and 5 to 7. A
    // fill started at (1, 1) must therefore reach (0, 0) but not (6, 0).
    for (int x = 0; x < 8; ++x) book.picture->SetPixel(x, y, x == 4 ? engine::Color::black() : engine::Color::white());
  }
  auto sprite = engine::Sprite::Create(book.picture, {0, 0, 8, 4}, {0, 0}, 100.0f);

  GameObject* root = GameObject::Create("Paint");
  book.chooser = GameObject::Create("Chooser", root)->AddComponent<engine::CanvasGroup>();
  book.screen = GameObject::Create("ColoringScreen", root);
  auto* outer = GameObject::Create("Outer", book.screen)->AddComponent<engine::SpriteRenderer>();
  auto* inner = GameObject::Create("Inner", book.screen)->AddComponent<engine::SpriteRenderer>();
  book.crayons = GameObject::Create("Crayons", book.screen);
  book.indicator = GameObject::Create("Saving", root);
  book.failed = GameObject::Create("SaveFailed", root);

  book.coloring = root->AddComponent<Coloring>();
  ImageToColor image;
  image.outer_image = sprite;
  book.coloring->imagesToColor.push_back(image);
  book.coloring->_spriteRendererOuter = outer;
  book.coloring->_spriteRendererInner = inner;
  book.coloring->selectionpanel = book.chooser;
  book.coloring->coloringScreen = book.screen;
  book.coloring->caryonsBox = book.crayons;
  book.coloring->savingIndicator = book.indicator;
  book.coloring->saveFailedMessage = book.failed;
  // Called by hand because the fields above are assigned after AddComponent. The tests expect the
  // chooser to be in front and the colouring screen hidden once it has run.
  book.coloring->OnEnable();
  return book;
}

TEST(Coloring, FillsACopyThenInPlaceAndResetGoesBack) {
  ColouringRun run(64, 48, engine::GalleryPermissionMode::Granted);
  Book book = MakeBook();
  EXPECT_FALSE(book.screen->activeSelf());
  book.coloring->SelectionButtonPressed(0);
  EXPECT_TRUE(book.screen->activeSelf());
  EXPECT_EQ(book.chooser->alpha, 0.0f);
  EXPECT_EQ(book.coloring->temptex, book.picture);
  auto* outer = book.coloring->_spriteRendererOuter.Get();

  // The sprite still shows the original here, so this first fill has to make a copy. Painting in
  // place would spoil the picture that Reset goes back to.
  book.coloring->FloodFillBorder(outer->sprite->texture, 1, 1, {1, 0, 0, 1}, engine::Color::black());
  const auto first = outer->sprite->texture;
  EXPECT_NE(first, book.picture);
  EXPECT_EQ(first->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(first->GetPixel(6, 0), engine::Color::white());
  EXPECT_EQ(book.picture->GetPixel(0, 0), engine::Color::white());
  EXPECT_EQ(outer->sprite->pivot, (engine::Vector2{0, 0}));

  // The old sprite is held on to, so its address cannot be reused and the check for a new sprite
  // below is meaningful.
  const auto firstSprite = outer->sprite;
  const uint64_t version = first->version();
  book.coloring->FloodFillBorder(outer->sprite->texture, 6, 3, {0, 0, 1, 1}, engine::Color::black());
  EXPECT_EQ(outer->sprite->texture, first);  // changed in place, shown by a new sprite
  EXPECT_NE(outer->sprite, firstSprite);
  // One fill raises the version by exactly one, so the texture is applied once per fill and not
  // once per row. The right area spans the full height, hence 4 applied rows.
  EXPECT_EQ(first->version(), version + 1);
  EXPECT_EQ(first->appliedRowCount(), 4);
  EXPECT_EQ(first->GetPixel(7, 0), (engine::Color{0, 0, 1, 1}));

  // Outside the picture nothing changes and no sprite is made.
  const auto before = outer->sprite;
  // Columns run from 0 to 7, so x = 8 is the first one outside.
  book.coloring->FloodFillBorder(outer->sprite->texture, 8, 0, {0, 1, 0, 1}, engine::Color::black());
  EXPECT_EQ(outer->sprite, before);

  book.coloring->Reset();
  EXPECT_EQ(outer->sprite->texture, book.picture);
  EXPECT_EQ(book.picture->GetPixel(0, 0), engine::Color::white());

  // A picture that keeps no pixels of its own is left alone (the texture logs why).
  book.picture->SetReadable(false);
  // After Reset the layer shows the original again, so the texture just made unreadable is the
  // very one passed to the fill.
  const auto kept = outer->sprite;
  book.coloring->FloodFillBorder(outer->sprite->texture, 1, 1, {1, 0, 0, 1}, engine::Color::black());
  EXPECT_EQ(outer->sprite, kept);
}

TEST(Coloring, SavesTheScreenWithoutTheBottomBandUnderATimeStampedName) {
  struct Case {
    int width, height, savedHeight;
  };
  // The saved height is the screen height less the bottom band: 1536 - 236 = 1300 and 1080 - 165 =
  // 915. The width is kept whole.
  for (const Case& c : {Case{2048, 1536, 1300}, Case{1920, 1080, 915}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ColouringRun run(c.width, c.height, engine::GalleryPermissionMode::Granted);
    engine::LogCapture log;
    Book book = MakeBook();
    book.coloring->SelectionButtonPressed(0);
    Steps(run.runtime, 1);
    book.coloring->SavePicture();
    EXPECT_TRUE(book.indicator->activeSelf());
    EXPECT_FALSE(book.crayons->activeSelf());
    EXPECT_FALSE(Coloring::isActive);
    Steps(run.runtime, 10);
    book.coloring->SavePicture();  // still saving: ignored
    // Fifty frames after the first request the indicator is gone but the crayons are still hidden;
    // they are back by frame 90. The two steps are checked apart because they happen at different
    // times.
    Steps(run.runtime, 40);
    EXPECT_FALSE(book.indicator->activeSelf());
    EXPECT_FALSE(book.crayons->activeSelf());
    Steps(run.runtime, 40);
    EXPECT_TRUE(book.crayons->activeSelf());
    // No crayon is tapped in this test, so it is the book itself that switches colouring on again
    // after a save.
    EXPECT_TRUE(Coloring::isActive);
    EXPECT_FALSE(book.failed->activeSelf());

    const std::vector<fs::path> saved = run.Saved();
    ASSERT_EQ(saved.size(), 1u);
    const std::string name = saved[0].filename().string();
    const std::string prefix = "Bot_" + std::to_string(c.width) + "x" + std::to_string(c.height) + "_";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    // The time in the name changes from run to run, so only the prefix and the total length are
    // compared; the sample date just supplies the right number of characters.
    EXPECT_EQ(name.size(), prefix.size() + std::string("2024-03-05_14-07-09.png").size()) << name;
    const auto header = engine::ReadImageHeader(gearlings::testing::ReadFile(saved[0]));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.savedHeight);
    EXPECT_EQ(log.Count(LogLevel::Info, "Screenshot finished saving to " + saved[0].string()), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "the picture is still being saved"), 1u);
    // A target left on the camera would keep later frames drawing into the screenshot's texture
    // instead of the screen.
    EXPECT_EQ(engine::Camera::main()->targetTexture, nullptr);
  }
}

TEST(Coloring, ScreenShotNameAndBottomBand) {
  std::tm when{};
  // The tm structure counts years from 1900 and months from 0, so 2 is March and appears as 03.
  // Single digits are padded with a zero, which keeps the name's length fixed.
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 14;
  when.tm_min = 7;
  when.tm_sec = 9;
  EXPECT_EQ(ScreenshotHandler::ScreenShotName(1920, 1080, when), "Bot_1920x1080_2024-03-05_14-07-09.png");
  EXPECT_EQ(ScreenshotHandler::BottomBand(1536), 236);
  EXPECT_EQ(ScreenshotHandler::BottomBand(1080), 165);
  EXPECT_EQ(ScreenshotHandler::BottomBand(768), 118);
}

TEST(Coloring, AFailedSaveHidesTheIndicatorAndShowsAMessage) {
  // Without the permission the gallery refuses the write.
  ColouringRun run(320, 240, engine::GalleryPermissionMode::AskThenDeny);
  engine::LogCapture log;
  Book book = MakeBook();
  book.coloring->saveFailedSeconds = 2.0f;
  book.coloring->SelectionButtonPressed(0);
  book.coloring->SavePicture();
  // By frame 35 the refusal has come back: the message is up and saving() is false, so the book is
  // no longer busy. The crayons follow by frame 70, as after a successful save.
  Steps(run.runtime, 35);
  EXPECT_FALSE(book.indicator->activeSelf());
  EXPECT_TRUE(book.failed->activeSelf());
  EXPECT_FALSE(book.coloring->saving());
  Steps(run.runtime, 35);
  EXPECT_TRUE(book.crayons->activeSelf());
  EXPECT_TRUE(Coloring::isActive);
  EXPECT_TRUE(run.Saved().empty());
  EXPECT_EQ(log.Count(LogLevel::Info, "Screenshot finished saving"), 0u);
  // The message lasts 2 s, or 120 frames. It was already up at frame 35, so it has run out by
  // frame 190 whenever within those first frames it appeared.
  Steps(run.runtime, 120);
  EXPECT_FALSE(book.failed->activeSelf());
}

TEST(Coloring, BackKeyLeavesTheScreenAfterTheDelayAndTheChooserAtOnce) {
  ColouringRun run(64, 48, engine::GalleryPermissionMode::Granted);
  const fs::path script = fs::path(::testing::TempDir()) / ("colouring_keys_" + std::to_string(getpid()) + ".json");
  {
    // The inner block closes the stream, so the script is completely written before the input
    // system is given the file.
    std::ofstream out(script);
    out << R"({"events": [{"frame": 2, "keyDown": "Escape"}, {"frame": 3, "keyUp": "Escape"},
                         {"frame": 40, "keyDown": "Escape"}, {"frame": 41, "keyUp": "Escape"}]})";
  }
  engine::InstallInput(run.runtime, {.scriptFile = script.string()});
  Book book = MakeBook();
  book.coloring->SelectionButtonPressed(0);
  // The release in frame 3 plus 18 frames is frame 21. The screen is therefore still up after 20
  // frames and gone after 22.
  Steps(run.runtime, 20);  // released in frame 3: 0.3 s later (18 frames) the chooser comes back
  EXPECT_TRUE(book.screen->activeSelf());
  Steps(run.runtime, 2);
  EXPECT_FALSE(book.screen->activeSelf());
  EXPECT_EQ(book.chooser->alpha, 1.0f);
  // This brings the count to frame 40, where the key is down but not yet released; pressing alone
  // must not leave the book.
  Steps(run.runtime, 18);
  EXPECT_NE(engine::SceneManager::GetActiveScene().name, "TitleMenu");
  Steps(run.runtime, 1);  // released in frame 41 on the chooser: the title menu loads at the end of that frame
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "TitleMenu");
  fs::remove(script);
}

TEST(ColorBackground, NarrowsOnScreensNarrowerThanOnePointSeven) {
  struct Case {
    int width, height;
    float scaleX;
  };
  // Below a ratio of 1.7 the expected x scale is the ratio divided by 16/9: 2048 / 1536 = 1.333
  // gives 0.75, and a square screen gives 0.5625. Exactly 1.7 counts as wide enough and stays 1,
  // not 0.956.
  for (const Case& c :
       {Case{2048, 1536, 0.75f}, Case{1700, 1000, 1.0f}, Case{1920, 1080, 1.0f}, Case{1000, 1000, 0.5625f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ColouringRun run(c.width, c.height, engine::GalleryPermissionMode::Granted);
    GameObject* desk = GameObject::Create("Desk");
    // Three different values show that only x is touched. The scale is checked without a step, so
    // the component must act as soon as it is added.
    desk->transform()->localScale = {1, 2, 3};
    desk->AddComponent<ColorBackgroundController>();
    EXPECT_FLOAT_EQ(desk->transform()->localScale.x, c.scaleX);
    EXPECT_FLOAT_EQ(desk->transform()->localScale.y, 2.0f);
    EXPECT_FLOAT_EQ(desk->transform()->localScale.z, 3.0f);
  }
}

TEST(PaintMenu, OpensTheBookByTheGalleryPermission) {
  struct Case {
    const char* name;
    engine::GalleryPermissionMode permission;
    const char* message;
    LogLevel level;
    int framesToLoad;  // -1: never
  };
  // Answers come 0.25 s after the request (15 frames), the load 0.5 s (30 frames) after a granted answer.
  const std::vector<Case> cases = {
      {"given", engine::GalleryPermissionMode::Granted, "Permission already granted. Loading paint scene...",
       LogLevel::Info, 1},
      {"asked and granted", engine::GalleryPermissionMode::AskThenGrant,
       "Permission granted after request. Loading paint scene...", LogLevel::Info, 45},
      {"asked and denied", engine::GalleryPermissionMode::AskThenDeny, "Permission denied. Cannot load paint scene.",
       LogLevel::Warning, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColouringRun run(64, 48, c.permission);
    engine::LogCapture log;
    ASSERT_TRUE(run.runtime.LoadSceneNow("TitleMenu"));
    // With game time stopped, the waits for the answer and the load can only end if they run on
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    auto* menu = GameObject::Create("Menu")->AddComponent<PaintMenu>();
    menu->LoadPaintScene();
    // Left out for the permission already given, where the first press is enough to load. In the
    // other cases the message count of one below shows that the second press was ignored.
    if (c.framesToLoad != 1) menu->LoadPaintScene();  // a second press while asking starts nothing more
    int frames = 0;
    // The limit of 120 frames ends the loop for the denied case, whose scene does not load, and is
    // well beyond the 15 + 30 = 45 frames of the granted one.
    while (engine::SceneManager::GetActiveScene().name != "paint" && frames < 120) {
      Steps(run.runtime, 1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToLoad < 0 ? 120 : c.framesToLoad);
    EXPECT_EQ(log.Count(c.level, c.message), 1u);
    // Only the asked and granted case gets here; its paint scene must start with time running
    // again although the menu was paused.
    if (c.framesToLoad > 1) {
      EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // The denied case does not load a scene, so the scale is put back here and a stopped clock is
    // not carried into whatever runs next.
    engine::Time::SetTimeScale(1.0f);
  }
}

}  // namespace
