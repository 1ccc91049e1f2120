#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/ImageDecode.h"
#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using testing::HeadlessFrame;
using testing::Near;
using testing::RgbaPixel;

const std::filesystem::path kContent = std::filesystem::path(GEARLINGS_FIXTURES) / "render" / "content";
constexpr double kDt = 1.0 / 60.0;

Camera* MakeCamera(Color aBackground = Color::black()) {
  GameObject* object = GameObject::Create("Main Camera");
  object->tag = "MainCamera";
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->backgroundColor = aBackground;
  return camera;
}

std::shared_ptr<Sprite> SolidSprite(Color aColor, int aPixels, float aPixelsPerUnit) {
  auto texture = std::make_shared<Texture2D>(aPixels, aPixels);
  for (int y = 0; y < aPixels; ++y) {
    for (int x = 0; x < aPixels; ++x) texture->SetPixel(x, y, aColor);
  }
  texture->Apply();
  return Sprite::Create(texture, Rect{0, 0, float(aPixels), float(aPixels)}, {0.5f, 0.5f}, aPixelsPerUnit);
}

SpriteRenderer* MakeSprite(const char* aName, std::shared_ptr<Sprite> aSprite, Vector3 aPosition, int aOrder = 0) {
  GameObject* object = GameObject::Create(aName);
  object->transform()->SetPosition(aPosition);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = std::move(aSprite);
  renderer->sortingOrder = aOrder;
  return renderer;
}

TEST(Render, FixtureSceneShowsRedOverBlueOnBlackWithGreenImageTopLeft) {
  Runtime runtime;
  RegisterRenderTypes();
  RegisterUiTypes();
  InstallContent(runtime, kContent);
  HeadlessFrame frame(runtime, 640, 480);
  InstallUi(runtime);
  ASSERT_TRUE(runtime.LoadSceneNow("RedBlue"));
  runtime.Step(kDt);
  frame.Capture();
  // 480 / 10 = 48 pixels per unit: blue spans 272..368 × 192..288, red 320..416 × 240..336, red on top.
  EXPECT_TRUE(Near(frame.At(300, 210), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(frame.At(340, 260), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(400, 320), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(600, 100), {0, 0, 0, 255}));
  // 200 × 200 reference units at 640 / 2048 = 62.5 pixels, against the top-left corner.
  EXPECT_TRUE(Near(frame.At(5, 474), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(frame.At(60, 420), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(frame.At(70, 474), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(5, 410), {0, 0, 0, 255}));
}

TEST(Render, SortingOrderBeatsDistanceAndDistanceOrdersEqualOrders) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 64);
  MakeCamera();
  // Far but higher order: drawn last. Of the two with order 0 the nearer one is drawn over the farther.
  MakeSprite("FarTop", SolidSprite({1, 0, 0, 1}, 4, 4), {0, 0, 5}, 1);
  MakeSprite("Near", SolidSprite({0, 1, 0, 1}, 4, 4), {0.5f, 0, -5}, 0);
  MakeSprite("Far", SolidSprite({0, 0, 1, 1}, 4, 4), {0.5f, 0.5f, 2}, 0);
  runtime.Step(kDt);
  frame.Capture();
  // 64 / 10 = 6.4 pixels per unit around the centre (32, 32): FarTop spans 28.8..35.2 both ways, Near
  // 32..38.4 × 28.8..35.2, Far 32..38.4 × 32..38.4.
  EXPECT_TRUE(Near(frame.At(33, 33), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(37, 33), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(frame.At(37, 37), {0, 0, 255, 255}));
}

// A 32 × 32 picture of three sprites: plain, tinted and half flashed; compared with a stored golden picture.
// GEARLINGS_UPDATE_GOLDENS=1 rewrites the golden from the software renderer.
TEST(Render, TintAndFlashMatchTheGoldenPicture) {
  Runtime runtime;
  RegisterRenderTypes();
  HeadlessFrame frame(runtime, 32, 32);
  MakeCamera({0.1f, 0.1f, 0.1f, 1});
  auto texture = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {x / 3.0f, y / 3.0f, 0.5f, 1});
  }
  auto sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f);
  MakeSprite("Plain", sprite, {-3, 2, 0});
  MakeSprite("Tinted", sprite, {2, 2, 0})->color = {1, 0.5f, 0.2f, 1};
  SpriteRenderer* flashed = MakeSprite("Flashed", sprite, {0, -2.5f, 0});
  flashed->material()->SetFloat("_FlashAmount", 0.5f);
  runtime.Step(kDt);
  frame.Capture();

  const auto goldenFile = std::filesystem::path(GEARLINGS_FIXTURES) / "render" / "tint_flash.png";
  if (std::getenv("GEARLINGS_UPDATE_GOLDENS")) {
    ASSERT_TRUE(WritePng(goldenFile, frame.pixels().data(), 32, 32, 128));
  }
  std::ifstream file(goldenFile, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const DecodedImage golden =
      DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 32, 32);
  ASSERT_EQ(golden.error, "");
  ASSERT_EQ(golden.pixels.width, 32);
  ASSERT_EQ(golden.pixels.height, 32);
  int worst = 0;
  for (size_t i = 0; i < golden.pixels.rgba.size(); ++i) {
    worst = std::max(worst, std::abs(golden.pixels.rgba[i] - frame.pixels()[i]));
  }
  EXPECT_LE(worst, 3);

  // The looks the golden picture holds, stated directly: the flash lifts towards white, the tint darkens blue.
  // 3.2 pixels per unit: the sprites' centres lie at (6.4, 22.4), (22.4, 22.4) and (16, 8).
  const RgbaPixel plain = frame.At(7, 23), tinted = frame.At(23, 23), flash = frame.At(16, 8);
  EXPECT_LT(tinted.b, plain.b);
  EXPECT_GT(flash.b, 160);
}

TEST(Render, FlipsMirrorTheSpriteAboutItsCentre) {
  // A 2 × 2 picture: red bottom-left, green bottom-right, blue top-left, white top-right.
  auto texture = std::make_shared<Texture2D>(2, 2);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->SetPixel(0, 1, {0, 0, 1, 1});
  texture->SetPixel(1, 1, {1, 1, 1, 1});
  texture->Apply();
  auto sprite = Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f);
  struct Case {
    bool flipX, flipY;
    RgbaPixel bottomLeft, bottomRight, topLeft;
  };
  const RgbaPixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  for (const Case& c : {Case{false, false, red, green, blue}, Case{true, false, green, red, white},
                        Case{false, true, blue, white, red}, Case{true, true, white, blue, green}}) {
    SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << ", flipY " << c.flipY);
    Runtime runtime;
    HeadlessFrame frame(runtime, 64, 64);
    MakeCamera();
    SpriteRenderer* renderer = MakeSprite("Corners", sprite, {0, 0, 0});
    renderer->flipX = c.flipX;
    renderer->flipY = c.flipY;
    runtime.Step(kDt);
    frame.Capture();
    // 4 units at 6.4 pixels per unit around the centre: each texel covers 12.8 pixels.
    EXPECT_TRUE(Near(frame.At(25, 25), c.bottomLeft));
    EXPECT_TRUE(Near(frame.At(39, 25), c.bottomRight));
    EXPECT_TRUE(Near(frame.At(25, 39), c.topLeft));
  }
}

TEST(Render, OwnMaterialCopyChangesOnlyThatRenderer) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 64);
  MakeCamera();
  auto sprite = SolidSprite({0, 0, 1, 1}, 8, 4);
  SpriteRenderer* left = MakeSprite("Left", sprite, {-2, 0, 0});
  SpriteRenderer* right = MakeSprite("Right", sprite, {2, 0, 0});
  ASSERT_EQ(left->sharedMaterial(), right->sharedMaterial());
  left->material()->SetFloat("_FlashAmount", 1.0f);
  EXPECT_NE(left->sharedMaterial(), right->sharedMaterial());
  EXPECT_EQ(right->sharedMaterial()->GetFloat("_FlashAmount"), 0.0f);
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32 - 13, 32), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(frame.At(32 + 13, 32), {0, 0, 255, 255}));
}

TEST(Render, IsVisibleOnlyInsideACameraView) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 64);
  MakeCamera();
  auto sprite = SolidSprite({1, 1, 1, 1}, 4, 4);
  SpriteRenderer* inside = MakeSprite("Inside", sprite, {0, 0, 0});
  SpriteRenderer* outside = MakeSprite("Outside", sprite, {20, 0, 0});
  EXPECT_FALSE(inside->isVisible());
  runtime.Step(kDt);
  EXPECT_TRUE(inside->isVisible());
  EXPECT_FALSE(outside->isVisible());
  inside->transform()->SetPosition({-30, 0, 0});
  outside->transform()->SetPosition({4.5f, 0, 0});  // partly on screen counts
  runtime.Step(kDt);
  EXPECT_FALSE(inside->isVisible());
  EXPECT_TRUE(outside->isVisible());
}

TEST(Render, MotionBlurKeepsThePreviousFrameOnlyWhileEnabled) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 64);
  Camera* camera = MakeCamera();
  auto* blur = camera->gameObject()->AddComponent<MotionBlur>();
  blur->blurAmount = 0.5f;
  SpriteRenderer* sprite = MakeSprite("Mover", SolidSprite({1, 1, 1, 1}, 4, 4), {-3, 0, 0});
  runtime.Step(kDt);
  sprite->transform()->SetPosition({3, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  // Half of the previous frame stays over the new one: both the trail and the new place are half bright.
  for (const int x : {32 - 19, 32 + 19}) {
    const RgbaPixel pixel = frame.At(x, 32);
    EXPECT_TRUE(pixel.r > 100 && pixel.r < 160) << x << ": " << pixel.r;
  }
  EXPECT_TRUE(frame.system().keepsMotionHistory());

  blur->SetEnabled(false);
  sprite->transform()->SetPosition({-3, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32 + 19, 32), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(32 - 19, 32), {255, 255, 255, 255}));
  EXPECT_FALSE(frame.system().keepsMotionHistory()) << "the screen-sized copy goes with the blur";

  // Blurring again starts from the frame it is enabled in: no trail of the frames drawn without it.
  blur->SetEnabled(true);
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32 + 19, 32), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(32 - 19, 32), {255, 255, 255, 255}));
  EXPECT_TRUE(frame.system().keepsMotionHistory());
}

TEST(Render, ScreenshotHasTheScreenSizeAndCaptureReadsBackIntoATexture) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 96, 40);
  MakeCamera({0, 0, 1, 1});
  MakeSprite("Red", SolidSprite({1, 0, 0, 1}, 4, 4), {0, 0, 0});
  runtime.Step(kDt);
  EXPECT_EQ(Screen::width(), 96);
  EXPECT_EQ(Screen::height(), 40);

  const auto file = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(frame.system().SaveScreenshot(file));
  auto written = Texture2D::LoadFile(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->width(), 96);
  EXPECT_EQ(written->height(), 40);

  Texture2D capture(96, 30);
  capture.ReadPixels(Rect{0, 10, 96, 30}, 0, 0);  // everything but the bottom 10 rows
  const Color middle = capture.GetPixel(48, 10);  // screen (48, 20): the red sprite
  EXPECT_NEAR(middle.r, 1.0f, 0.01f);
  EXPECT_NEAR(capture.GetPixel(2, 2).b, 1.0f, 0.01f);
}

TEST(Render, CameraWithTargetTextureRendersOffScreen) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 64);
  Camera* camera = MakeCamera({0, 1, 0, 1});
  auto target = RenderTexture::GetTemporary(16, 8, 16);
  camera->targetTexture = target;
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32, 32), {0, 0, 0, 255}));  // the screen shows no camera
  RenderTexture::SetActive(target.get());
  Texture2D copy(16, 8);
  copy.ReadPixels(Rect{0, 0, 16, 8}, 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_NEAR(copy.GetPixel(8, 4).g, 1.0f, 0.01f);
  camera->targetTexture.reset();
  RenderTexture::ReleaseTemporary(target);
  EXPECT_EQ(RenderTexture::GetTemporary(16, 8, 16), target);
}

TEST(Texture2D, PixelsRoundTripThroughPngWithBottomLeftOrigin) {
  Texture2D texture(3, 2);
  texture.SetPixel(0, 0, {1, 0, 0, 1});
  texture.SetPixel(2, 1, {0, 0.5f, 1, 0.5f});
  texture.SetPixel(5, 5, {1, 1, 1, 1});  // outside: ignored
  EXPECT_EQ(texture.GetRawTextureData()[(1 * 3 + 0) * 4], 255);  // bottom row is stored last
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(png));
  EXPECT_EQ(decoded.width(), 3);
  EXPECT_EQ(decoded.height(), 2);
  EXPECT_EQ(decoded.GetPixel(0, 0), Color(1, 0, 0, 1));
  const Color c = decoded.GetPixel(2, 1);
  EXPECT_NEAR(c.g, 0.5f, 0.003f);
  EXPECT_NEAR(c.a, 0.5f, 0.003f);
  EXPECT_EQ(decoded.GetPixel(1, 1), Color(0, 0, 0, 0));
  const std::vector<uint8_t> garbage{1, 2, 3};
  EXPECT_FALSE(decoded.LoadImage(garbage));
  EXPECT_EQ(decoded.width(), 3);
}

// Pictures whose bytes are not what their name says, or whose header asks for more than content may hold: each is
// refused from its header, before any decoder runs, with one error naming the file.
TEST(Texture2D, LoadFileRefusesForeignFormatsAndOversizedHeaders) {
  auto bigEndian = [](uint32_t aValue) {
    return std::string{static_cast<char>(aValue >> 24), static_cast<char>(aValue >> 16),
                       static_cast<char>(aValue >> 8), static_cast<char>(aValue)};
  };
  auto pngHeader = [&](uint32_t aWidth, uint32_t aHeight) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + "IHDR" + bigEndian(aWidth) + bigEndian(aHeight) +
           std::string("\x01\x00\x00\x00\x00", 5) + bigEndian(0);
  };
  std::string bmp = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4);
  bmp += std::string("\x30\x75\0\0\x30\x75\0\0\x01\0\x18\0", 12) + std::string(40, '\0');  // 30000 x 30000
  struct Case {
    std::string name;
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases{
      {"bmp", bmp, "not a PNG or JPEG image"},
      {"svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>", "not a PNG or JPEG image"},
      {"huge", pngHeader(16384, 16384), "exceeds the limit of 8192x8192"},
      {"wide", pngHeader(8193, 1), "exceeds the limit of 8192x8192"},
      {"cut", pngHeader(64, 64), "cannot decode image"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto file = std::filesystem::temp_directory_path() /
                      ("render_forged_" + test.name + "_" + std::to_string(getpid()) + ".png");
    std::ofstream(file, std::ios::binary) << test.bytes;
    LogCapture log;
    EXPECT_EQ(Texture2D::LoadFile(file), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string message = log.Entries().front().message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(test.error), std::string::npos) << message;
    std::filesystem::remove(file);
  }
}

TEST(Sprite, LoadsFromContentWithItsSettingsFile) {
  Runtime runtime;
  RegisterRenderTypes();
  Assets::SetContentRoot(kContent);
  auto red = Assets::Load<Sprite>("Sprites/red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->pixelsPerUnit, 8.0f);
  EXPECT_EQ(red->size(), Vector2(2, 2));
  auto white = Assets::Load<Sprite>("Sprites/white");
  ASSERT_TRUE(white);
  EXPECT_EQ(white->pixelsPerUnit, 100.0f);
  EXPECT_EQ(white->pivot, Vector2(0.5f, 0.5f));
  EXPECT_FALSE(Assets::Load<Sprite>("Sprites/missing"));
  // Content pictures keep their pixels only when their settings ask for it.
  EXPECT_FALSE(red->texture->isReadable());
  EXPECT_FALSE(white->texture->isReadable());
  EXPECT_TRUE(Assets::Load<Sprite>("Sprites/blue")->texture->isReadable());
  EXPECT_TRUE(Assets::Load<Texture2D>("Sprites/blue")->isReadable());
}

// Opaque layers that cover the screen between them (a scrolling layer's two tiles) hide the camera's clear and
// what lies beneath: the picture is the tiles' alone, and what lies beneath still counts as in view.
TEST(Render, OpaqueTilesCoveringTheScreenHideWhatLiesBeneath) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 48);
  MakeCamera({1, 0, 0, 1});
  // 4.8 pixels a unit: each tile is 40 × 48 pixels, the pair spans 80 around the middle.
  SpriteRenderer* beneath = MakeSprite("Beneath", SolidSprite({0, 1, 0, 1}, 8, 8.0f), {0, 0, 0}, -1);
  const auto left = std::make_shared<Texture2D>(40, 48), right = std::make_shared<Texture2D>(40, 48);
  for (const auto& texture : {left, right}) {
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 40; ++x) texture->SetPixel(x, y, {0, 0, texture == left ? 1.0f : 0.5f, 1});
    }
    texture->Apply();
  }
  MakeSprite("Left", Sprite::Create(left, {0, 0, 40, 48}, {1, 0.5f}, 4.8f), {0.5f, 0, 0});
  SpriteRenderer* rightTile =
      MakeSprite("Right", Sprite::Create(right, {0, 0, 40, 48}, {0, 0.5f}, 4.8f), {0.5f, 0, 0});
  for (int i = 0; i < 2; ++i) {  // the first frame uploads, the second knows the tiles are opaque
    runtime.Step(kDt);
    frame.Capture();
    for (const auto& [x, blue] : {std::pair{1, 255}, {30, 255}, {36, 128}, {62, 128}}) {
      EXPECT_TRUE(Near(frame.At(x, 24), {0, 0, blue, 255})) << "frame " << i << " x " << x;
    }
    EXPECT_TRUE(beneath->isVisible());
  }
  // The right tile moves on: the gap it leaves shows the clear colour again.
  rightTile->transform()->SetPosition({5, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(40, 24), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(62, 24), {0, 0, 128, 255}));
}

// A sprite seen at a slant through a perspective camera: each of its four coloured columns is drawn where the
// middle of that column projects (drawn without perspective, the middle two would slide towards the far side by
// several pixels and show their neighbours' colours), and its outline where its corners project.
TEST(Render, ASpriteAtASlantIsDrawnInPerspective) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 128, 96);
  Camera* camera = MakeCamera();
  camera->orthographic = false;
  camera->fieldOfView = 60.0f;
  const auto texture = std::make_shared<Texture2D>(4, 1);
  const Color columns[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 0, columns[x]);
  texture->Apply();
  // 8 × 2 units, turned 60 degrees about the vertical: its left edge 6.5 units from the eye, its right 13.5.
  SpriteRenderer* slanted = MakeSprite("Slanted", Sprite::Create(texture, {0, 0, 4, 1}, {0.5f, 0.5f}, 0.5f), {0, 0, 0});
  slanted->transform()->SetEulerAngles({0, 60, 0});
  runtime.Step(kDt);
  frame.Capture();
  auto onScreen = [&](float aLocalX, float aLocalY) {
    const Vector3 p = camera->WorldToScreenPoint(slanted->transform()->TransformPoint({aLocalX, aLocalY, 0}));
    return std::pair{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  };
  for (int i = 0; i < 4; ++i) {
    const auto [x, y] = onScreen(-3.0f + 2.0f * i, 0.0f);
    const RgbaPixel expected{static_cast<int>(columns[i].r * 255), static_cast<int>(columns[i].g * 255),
                             static_cast<int>(columns[i].b * 255), 255};
    EXPECT_TRUE(Near(frame.At(x, y), expected)) << "column " << i << " at " << x << ", " << y;
  }
  // Just inside and just outside its top and bottom edges at the far end, where the outline slants most.
  for (const float edge : {1.0f, -1.0f}) {
    const auto [xIn, yIn] = onScreen(3.5f, edge * 0.9f);
    EXPECT_TRUE(Near(frame.At(xIn, yIn), {255, 255, 255, 255}));
    const auto [xOut, yOut] = onScreen(3.5f, edge * 1.1f);
    EXPECT_TRUE(Near(frame.At(xOut, yOut), {0, 0, 0, 255}));
  }
}

// A texture that is not readable gives its pixels to the renderer at the first draw, which then holds the only
// copy for as long as the texture lives, even while it is not drawn; reading or writing it is an error, logged
// once, and never a crash. A readable texture keeps its pixels.
TEST(Texture2D, PixelsThatAreNotReadableGoToTheRendererAndReadingThemIsAnError) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 48);
  MakeCamera();
  auto kept = SolidSprite(Color{0, 0, 1, 1}, 8, 8.0f);
  auto given = SolidSprite(Color{1, 0, 0, 1}, 8, 8.0f);
  given->texture->name = "red square";
  given->texture->SetReadable(false);
  MakeSprite("Kept", kept, {-1, 0, 0});
  SpriteRenderer* shown = MakeSprite("Given", given, {1, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(36, 24), {255, 0, 0, 255}));
  EXPECT_NE(kept->texture->pixelsForUpload(), nullptr);
  EXPECT_EQ(kept->texture->GetPixel(0, 0), (Color{0, 0, 1, 1}));
  EXPECT_EQ(given->texture->pixelsForUpload(), nullptr);

  LogCapture log;
  Texture2D& texture = *given->texture;
  const struct {
    const char* operation;
    std::function<bool()> refused;
  } reads[] = {
      {"GetPixel", [&] { return texture.GetPixel(1, 1) == Color::clear(); }},
      {"GetPixels", [&] { return texture.GetPixels().empty(); }},
      {"GetRawTextureData", [&] { return texture.GetRawTextureData() == nullptr; }},
      {"EncodeToPNG", [&] { return texture.EncodeToPNG().empty(); }},
      {"SetPixel then Apply", [&] {
         const uint64_t version = texture.version();
         texture.SetPixel(1, 1, Color{0, 1, 0, 1});
         texture.Apply();
         return texture.version() == version;
       }},
  };
  for (const auto& read : reads) EXPECT_TRUE(read.refused()) << read.operation;
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Entries().front().message.find("texture 'red square' is not readable"), std::string::npos)
      << log.Entries().front().message;

  // Hidden for longer than the renderer keeps idle textures, then shown again: the renderer's copy is still there.
  shown->SetEnabled(false);
  for (int i = 0; i < 300; ++i) runtime.Step(kDt);
  shown->SetEnabled(true);
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(36, 24), {255, 0, 0, 255}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Content pictures that are not readable come from the loader ready for the renderer (converted and scanned on
// the loading thread): drawn, they give the very pixels the same file gives through a texture of RGBA pixels,
// clear, half-clear and opaque alike; made readable before they are drawn, they hold the file's RGBA pixels.
TEST(Texture2D, ContentPicturesReadyForTheRendererDrawAndReadAsTheirFile) {
  const auto content = std::filesystem::temp_directory_path() / ("render_upload_form_" + std::to_string(getpid()));
  std::filesystem::create_directories(content / "Sprites");
  // 12 × 8: a clear border column on each side, rows of half-clear colours, a clear last row; and one opaque.
  std::vector<uint8_t> ghost(12 * 8 * 4, 0), solid(12 * 8 * 4, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      uint8_t* g = &ghost[(y * 12 + x) * 4];
      uint8_t* s = &solid[(y * 12 + x) * 4];
      const uint8_t r = static_cast<uint8_t>(20 * x), gr = static_cast<uint8_t>(30 * y), b = static_cast<uint8_t>(200 - 9 * x);
      if (x > 0 && x < 11 && y < 7) {
        g[0] = r;
        g[1] = gr;
        g[2] = b;
        g[3] = static_cast<uint8_t>(255 - 20 * y);
      }
      s[0] = b;
      s[1] = r;
      s[2] = gr;
      s[3] = 255;
    }
  }
  ASSERT_TRUE(WritePng(content / "Sprites" / "ghost.png", ghost.data(), 12, 8, 12 * 4));
  ASSERT_TRUE(WritePng(content / "Sprites" / "solid.png", solid.data(), 12, 8, 12 * 4));
  // 4.8 pixels a unit, as the screen below: drawn at its own size, and three times that.
  for (const char* name : {"ghost", "solid"}) {
    std::ofstream(content / "Sprites" / (std::string(name) + ".png.json")) << R"({"pixelsPerUnit": 4.8})";
  }

  for (const std::string name : {"ghost", "solid"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = content / "Sprites" / (name + ".png");
    // The same picture drawn scaled, tinted and faded over a coloured clear, and at its own size.
    auto draw = [](const std::shared_ptr<Sprite>& aSprite) {
      Runtime runtime;
      HeadlessFrame frame(runtime, 64, 48);
      MakeCamera({0.2f, 0.4f, 0.6f, 1});
      SpriteRenderer* shown = MakeSprite("Picture", aSprite, {0, 0, 0});
      shown->color = {1, 0.8f, 0.6f, 0.7f};
      shown->transform()->localScale = {3, 3, 1};
      MakeSprite("Same size", aSprite, {-2.5f, 1.5f, 0}, 1);
      runtime.Step(kDt);
      frame.Capture();
      return frame.pixels();
    };
    // (Drawn first: a renderer takes the pictures that wait for one, whichever runtime loaded them.)
    const auto plain = Sprite::LoadFile(file);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture->uploadForm(), nullptr);
    const std::vector<uint8_t> expected = draw(plain);
    Runtime loading;
    RegisterRenderTypes();
    Assets::SetContentRoot(content);
    const auto ready = Assets::Load<Sprite>("Sprites/" + name);
    ASSERT_TRUE(ready);
    EXPECT_FALSE(ready->texture->isReadable());
    EXPECT_NE(ready->texture->uploadForm(), nullptr);
    EXPECT_EQ(ready->texture->pixelsForUpload(), nullptr);
    EXPECT_EQ(draw(ready), expected);
    EXPECT_NE(ready->texture->uploadForm(), nullptr);  // kept, for the renderer to expand again
    Assets::ClearCache();
    EXPECT_EQ(draw(Assets::Load<Sprite>("Sprites/" + name)), expected);

    Assets::ClearCache();
    const auto readable = Assets::Load<Texture2D>("Sprites/" + name);
    ASSERT_TRUE(readable);
    readable->SetReadable(true);
    EXPECT_EQ(readable->uploadForm(), nullptr);
    EXPECT_EQ(readable->GetPixels(), Texture2D::LoadFile(file)->GetPixels());
    Assets::ClearCache();
  }
  Assets::SetContentRoot(kContent);
  std::filesystem::remove_all(content);
}

// A picture held in runs shown in the place of another of its size (the next page's backdrop) takes over the
// texture of the one no longer drawn: each still shows its own pixels, also when both are drawn again.
TEST(Render, APictureInRunsTakesOverTheTextureOfOneNoLongerDrawnAndBothShowTheirOwn) {
  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("gearlings_takeover_" + std::to_string(getpid()));
  std::filesystem::create_directories(content / "Sprites");
  constexpr int kSide = 8;
  for (const auto& [name, rgb] :
       {std::pair{"red", std::array<uint8_t, 3>{255, 0, 0}}, std::pair{"blue", std::array<uint8_t, 3>{0, 0, 255}}}) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kSide * kSide; ++i) rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    ASSERT_TRUE(WritePng(content / "Sprites" / (std::string(name) + ".png"), rgba.data(), kSide, kSide, kSide * 4));
    std::ofstream(content / "Sprites" / (std::string(name) + ".png.json")) << R"({"pixelsPerUnit": 4.8})";
  }
  Runtime runtime;
  RegisterRenderTypes();
  InstallContent(runtime, content);
  HeadlessFrame frame(runtime, 64, 48);
  MakeCamera();
  const auto red = Assets::Load<Sprite>("Sprites/red");
  const auto blue = Assets::Load<Sprite>("Sprites/blue");
  ASSERT_TRUE(red && blue && red->texture->uploadForm() && blue->texture->uploadForm());
  SpriteRenderer* page = MakeSprite("Page", red, {0, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32, 24), {255, 0, 0, 255}));
  page->sprite = blue;
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32, 24), {0, 0, 255, 255}));
  MakeSprite("Other", red, {-4, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32, 24), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(frame.At(13, 24), {255, 0, 0, 255}));
  Assets::ClearCache();
  Assets::SetContentRoot(kContent);
  std::filesystem::remove_all(content);
}

// The texture of a picture freed is reused by the next picture of its size: that one shows its own pixels.
TEST(Render, ATextureFreedAndReusedShowsTheNewPicture) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 48);
  MakeCamera();
  SpriteRenderer* shown = MakeSprite("Picture", SolidSprite({1, 0, 0, 1}, 8, 4.8f), {0, 0, 0});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32, 24), {255, 0, 0, 255}));
  for (const Color& color : {Color{0, 0, 1, 1}, Color{0, 1, 0, 0.5f}}) {
    shown->sprite = SolidSprite(color, 8, 4.8f);  // the one before is freed here
    runtime.Step(kDt);
    frame.Capture();
    const RgbaPixel expected{0, color.a == 1 ? 0 : 128, color.a == 1 ? 255 : 0, 255};
    EXPECT_TRUE(Near(frame.At(32, 24), expected)) << color.b;
  }
}

// Textures of freed pictures stay for a while, one screen's worth of them, for new pictures of their size (a
// set that follows another through a fade to black): a new picture shows its own pixels, and the kept ones go
// within two seconds.
TEST(Render, FreedTexturesAreKeptOneScreensWorthForAWhileAndTakenByNewPictures) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 64, 48);  // one screen: 64 × 48 × 4 bytes, three 32 × 32 pictures
  MakeCamera();
  constexpr size_t kPicture = 32 * 32 * 4;
  std::vector<SpriteRenderer*> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(MakeSprite("Set", SolidSprite({1, 0, 0, 1}, 32, 4.8f), {0, 0, 0}));
  runtime.Step(kDt);
  for (SpriteRenderer* renderer : shown) renderer->sprite = nullptr;  // frees all four
  for (int i = 0; i < 3; ++i) runtime.Step(kDt);
  EXPECT_EQ(frame.system().spareTextureBytes(), 3 * kPicture);
  shown[0]->sprite = SolidSprite({0, 0, 1, 1}, 32, 4.8f);
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(32, 24), {0, 0, 255, 255}));
  EXPECT_EQ(frame.system().spareTextureBytes(), 2 * kPicture);
  for (int i = 0; i < 120; ++i) runtime.Step(kDt);
  EXPECT_EQ(frame.system().spareTextureBytes(), 0u);
}

// A content picture that is not readable waits in runs from its load on: drawn, flashed, left undrawn until the
// renderer lets its copy go and drawn again, it looks exactly like the same picture loaded readable; made
// readable, it gives back the file's pixels.
TEST(Texture2D, ContentPicturesHeldInRunsDrawLikeTheirPixelsBeforeAndAfterTheirCopyIsReleased) {
  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("gearlings_runs_" + std::to_string(getpid()));
  std::filesystem::create_directories(content / "Sprites");
  // 20 × 10: a clear border, flat bands, a gradient and half-clear pixels.
  constexpr int kW = 20, kH = 10;
  std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + x) * 4];
      const bool border = x < 2 || x >= kW - 3 || y == 0;
      p[0] = static_cast<uint8_t>(x < 10 ? 200 : x * 12);
      p[1] = static_cast<uint8_t>(y * 25);
      p[2] = static_cast<uint8_t>((x / 4) * 60);
      p[3] = border ? 0 : (y == kH - 1 ? 128 : 255);
    }
  }
  for (const char* name : {"runs", "pixels"}) {
    ASSERT_TRUE(WritePng(content / "Sprites" / (std::string(name) + ".png"), rgba.data(), kW, kH, kW * 4));
  }
  std::ofstream(content / "Sprites" / "pixels.png.json") << R"({"readable": true, "pixelsPerUnit": 10})";
  std::ofstream(content / "Sprites" / "runs.png.json") << R"({"pixelsPerUnit": 10})";

  Runtime runtime;
  RegisterRenderTypes();
  InstallContent(runtime, content);
  HeadlessFrame frame(runtime, 100, 100);  // 10 pixels a unit: both pictures at their own size
  MakeCamera({0.2f, 0.3f, 0.4f, 1});
  LogCapture log;
  const auto runs = Assets::Load<Sprite>("Sprites/runs");
  const auto pixels = Assets::Load<Sprite>("Sprites/pixels");
  ASSERT_TRUE(runs && pixels);
  EXPECT_NE(runs->texture->uploadForm(), nullptr);
  EXPECT_FALSE(runs->texture->isReadable());
  EXPECT_EQ(runs->texture->pixelsForUpload(), nullptr);
  EXPECT_EQ(pixels->texture->uploadForm(), nullptr);
  // Each drawn plain, tinted and flashed, the two pictures 4 units (40 pixels) apart.
  std::vector<SpriteRenderer*> shown;
  for (int row = 0; row < 3; ++row) {
    for (const auto& [sprite, x] : {std::pair{runs, -2.0f}, std::pair{pixels, 2.0f}}) {
      SpriteRenderer* renderer = MakeSprite("Picture", sprite, {x, 3.0f - 3.0f * row, 0});
      if (row == 1) renderer->color = {1, 0.5f, 0.25f, 0.75f};
      if (row == 2) renderer->material()->SetFloat("_FlashAmount", 0.5f);
      if (sprite == runs) shown.push_back(renderer);
    }
  }
  auto expectTwins = [&] {
    frame.Capture();
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 50; ++x) {
        const RgbaPixel a = frame.At(x, y), b = frame.At(x + 40, y);
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << ", " << y;
      }
    }
  };
  runtime.Step(kDt);
  expectTwins();
  const std::vector<uint8_t> first = frame.pixels();
  for (SpriteRenderer* renderer : shown) renderer->SetEnabled(false);
  for (int i = 0; i < 100; ++i) runtime.Step(kDt);
  for (SpriteRenderer* renderer : shown) renderer->SetEnabled(true);
  runtime.Step(kDt);
  expectTwins();
  EXPECT_EQ(frame.pixels(), first);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  runs->texture->SetReadable(true);
  EXPECT_EQ(runs->texture->uploadForm(), nullptr);
  ASSERT_NE(runs->texture->GetRawTextureData(), nullptr);
  EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), runs->texture->GetRawTextureData()));
  runtime.Step(kDt);
  expectTwins();
  Assets::ClearCache();
  Assets::SetContentRoot(kContent);
  std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A change applied to a few rows uploads those rows only: rows changed outside them keep showing the old pixels
// until the next whole Apply().
TEST(Render, ApplyRowsUploadsOnlyTheRowsItNames) {
  Runtime runtime;
  HeadlessFrame frame(runtime, 40, 40);
  MakeCamera();
  // 4 × 4 pixels at 1 pixel a unit over a 10-unit-high view: each texel is 4 × 4 screen pixels around the centre.
  auto sprite = SolidSprite({1, 0, 0, 1}, 4, 1.0f);
  GameObject::Create("Picture")->AddComponent<SpriteRenderer>()->sprite = sprite;
  runtime.Step(kDt);
  Texture2D& texture = *sprite->texture;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, {0, 0, 1, 1});
  }
  texture.ApplyRows(1, 1);  // the second row from the top: y = 2 from the bottom
  runtime.Step(kDt);
  frame.Capture();
  // Texel row y (from the bottom) covers screen rows 12 + 4y .. 15 + 4y; texel column 0 covers x 12..15.
  EXPECT_TRUE(Near(frame.At(13, 13 + 4 * 2), {0, 0, 255, 255}));
  for (int y : {0, 1, 3}) EXPECT_TRUE(Near(frame.At(13, 13 + 4 * y), {255, 0, 0, 255})) << "texel row " << y;
  texture.Apply();
  runtime.Step(kDt);
  frame.Capture();
  for (int y = 0; y < 4; ++y) EXPECT_TRUE(Near(frame.At(13, 13 + 4 * y), {0, 0, 255, 255})) << "texel row " << y;
}

}  // namespace
}  // namespace engine
