/*
 * Builds small canvases on a headless 256 × 192 screen and checks their clicks, values, rectangles
 * and pixels. The fixture sets up a runtime, a camera and a canvas; its helpers place elements in
 * canvas units, and the tests divide by 8 to get screen pixels. Pointer and navigation input goes
 * straight to the event system through Process and takes effect without a frame being run. Layout
 * and drawing happen in runtime.Step, so pixel checks step first, then call frame.Capture, and
 * only then read with frame.At.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using testing::HeadlessFrame;
using testing::Near;

constexpr double kDt = 1.0 / 60.0;

// A 256 × 192 screen: the canvas's 2048 × 1536 reference units map at 1/8 pixel each.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : frame(runtime, 256, 192), events(InstallUi(runtime)) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    // On black, white at some opacity reads directly as a grey: opacity 0.5 gives about 128 in
    // each colour channel.
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::black();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // An element centred at canvas units (x, y) from the bottom-left, of the given size.
  GameObject* Element(const char* aName, GameObject* aParent, Vector2 aCenter, Vector2 aSize) {
    GameObject* object = GameObject::Create(aName, aParent);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors on one point make sizeDelta the element's whole size and anchoredPosition an
    // offset from the parent's bottom-left corner. For a nested element the centre is therefore
    // counted from its parent, and equals canvas units only when that parent fills the canvas.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = aCenter;
    rect->sizeDelta = aSize;
    return object;
  }

  Image* Panel(const char* aName, GameObject* aParent, Vector2 aCenter, Vector2 aSize, Color aColor = Color::white()) {
    auto* image = Element(aName, aParent, aCenter, aSize)->AddComponent<Image>();
    image->color = aColor;
    return image;
  }

  // The image gives the pointer something to hit. The listener keeps a reference to the counter,
  // so the counter must live as long as the button can still be clicked; the tests use locals and
  // send no input after their bodies end.
  Button* MakeButton(const char* aName, Vector2 aCenter, int& aClicks) {
    Image* image = Panel(aName, canvas, aCenter, {200, 200});
    auto* button = image->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&aClicks] { ++aClicks; });
    return button;
  }

  // Pointer press and release at canvas units.
  void Tap(Vector2 aCanvasPoint) {
    // The event system takes screen pixels. Press and release go in as two calls, since a click
    // needs the release to follow on the button that was pressed.
    const Vector2 screen = aCanvasPoint / 8.0f;
    events.Process(PointerState{true, false, true, screen}, {});
    events.Process(PointerState{false, true, false, screen}, {});
  }

  // Members are built in this order and destroyed in reverse: frame and events are both made from
  // runtime, so it has to come before them.
  Runtime runtime;
  HeadlessFrame frame;
  EventSystem& events;
  GameObject* canvas = nullptr;
};

// Outer and Inner each fill the canvas, so the panels' centres are still canvas units. Quarter
// lies under both groups: 0.5 × 0.5 × 255 = 63.75, drawn as 64. Half lies under the outer one
// alone: 127.5, drawn as 128. The pixels read are the panels' centres, 512 / 8 = 64 and 1536 / 8 =
// 192.
TEST_F(UiTest, NestedCanvasGroupsMultiplyAlpha) {
  GameObject* outer = Element("Outer", canvas, {1024, 768}, {2048, 1536});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = Element("Inner", outer, {1024, 768}, {2048, 1536});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Panel("Quarter", inner, {512, 768}, {800, 800});
  Panel("Half", outer, {1536, 768}, {800, 800});
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_TRUE(Near(frame.At(64, 96), {64, 64, 64, 255}));
  EXPECT_TRUE(Near(frame.At(192, 96), {128, 128, 128, 255}));
}

// Both buttons cover the same square, and the one made later lies on top. Only the top one gets
// the click, until its group stops blocking raycasts; then the same tap reaches the one behind and
// no longer counts for the front one.
TEST_F(UiTest, PointerReachesTopmostElementUnlessAGroupLetsItThrough) {
  int backClicks = 0, frontClicks = 0;
  MakeButton("Back", {1000, 700}, backClicks);
  Button* front = MakeButton("Front", {1000, 700}, frontClicks);
  EXPECT_EQ(events.RaycastTopmost(Vector2(1000, 700) / 8.0f), front->gameObject());
  Tap({1000, 700});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Tap({1000, 700});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

// The panel covers 200 to 400 canvas units each way, so 300 is on it and 1500 is off it. No button
// is down in these states: hovering alone decides the answer, and a changed raycastTarget counts
// from the next Process.
TEST_F(UiTest, PointerOverUiFollowsTheElementsThatCatchIt) {
  Image* panel = Panel("Panel", canvas, {300, 300}, {200, 200});
  events.Process(PointerState{false, false, false, Vector2(300, 300) / 8.0f}, {});
  EXPECT_TRUE(events.IsPointerOverGameObject());
  events.Process(PointerState{false, false, false, Vector2(1500, 300) / 8.0f}, {});
  EXPECT_FALSE(events.IsPointerOverGameObject());
  panel->raycastTarget = false;
  events.Process(PointerState{false, false, false, Vector2(300, 300) / 8.0f}, {});
  EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(UiTest, ButtonsThatMayNotInteractIgnorePresses) {
  int clicks = 0;
  Button* button = MakeButton("Button", {500, 500}, clicks);
  button->interactable = false;
  Tap({500, 500});
  // The button's own flag goes back on before the group's goes off, so that the second tap tests
  // the group alone.
  button->interactable = true;
  auto* group = button->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({500, 500});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  // Pressed on the button but released elsewhere: no click.
  events.Process(PointerState{true, false, true, Vector2(500, 500) / 8.0f}, {});
  events.Process(PointerState{false, true, false, Vector2(1500, 1500) / 8.0f}, {});
  EXPECT_EQ(clicks, 0);
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
}

// The buttons stand in a row at one height, so a horizontal move has one clear neighbour on each
// side, and a move past the end leaves the selection where it is.
TEST_F(UiTest, RemoteMovesTheSelectionAndTheSelectPressClicks) {
  int left = 0, middle = 0, right = 0;
  Button* a = MakeButton("Left", {300, 700}, left);
  Button* b = MakeButton("Middle", {1000, 700}, middle);
  Button* c = MakeButton("Right", {1700, 700}, right);
  events.Process({}, NavigationState{1, 0, false});  // nothing selected yet: the first button
  EXPECT_EQ(events.currentSelectedGameObject(), a->gameObject());
  events.Process({}, NavigationState{1, 0, false});
  EXPECT_EQ(events.currentSelectedGameObject(), b->gameObject());
  events.Process({}, NavigationState{1, 0, false});
  EXPECT_EQ(events.currentSelectedGameObject(), c->gameObject());
  events.Process({}, NavigationState{1, 0, false});  // nothing further right
  EXPECT_EQ(events.currentSelectedGameObject(), c->gameObject());
  // Move and select arrive in the same call. The move is applied first, so the click goes to
  // Middle, the newly selected button, and not to Right.
  events.Process({}, NavigationState{-1, 0, true});
  EXPECT_EQ(events.currentSelectedGameObject(), b->gameObject());
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(left + right, 0);
  EXPECT_EQ(b->CurrentTint(), b->selectedColor);
}

TEST_F(UiTest, SliderClampsAndDrawsItsFill) {
  GameObject* object = Element("Slider", canvas, {1024, 768}, {1600, 100});
  object->AddComponent<Image>()->color = Color::black();  // the track catches the pointer
  auto* slider = object->AddComponent<Slider>();
  GameObject* fill = Element("Fill", object, {0, 0}, {0, 0});
  auto* fillRect = fill->GetComponent<RectTransform>();
  // Anchored to the track's corners with no size of its own, the fill covers whatever share of the
  // track its anchors span. The slider changes only how far anchorMax.x reaches.
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {1, 1};
  fillRect->pivot = {0, 0};
  fill->AddComponent<Image>();
  slider->fillRect = fillRect;
  slider->minValue = 2;
  slider->maxValue = 10;

  struct Case {
    bool whole;
    float set;
    float expected;
  };
  // Values outside 2 to 10 are held at the nearer end. With whole numbers, 5.4 becomes 5 and 5.6
  // becomes 6, and the upper limit still holds.
  for (const Case& c : {Case{false, 5.5f, 5.5f}, Case{false, -3, 2}, Case{false, 12, 10}, Case{true, 5.4f, 5},
                        Case{true, 5.6f, 6}, Case{true, 99, 10}}) {
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected) << c.set;
  }
  // With rounding left on, a drag that landed slightly off, at 7.8 say, would become the 8
  // expected below and pass unnoticed.
  slider->wholeNumbers = false;
  slider->SetValue(6);
  // 6 lies halfway through the range: (6 - 2) / (10 - 2) = 0.5.
  EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.5f);
  runtime.Step(kDt);
  frame.Capture();
  // The slider spans screen x 28..228; its fill reaches the middle.
  EXPECT_TRUE(Near(frame.At(100, 96), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(frame.At(160, 96), {0, 0, 0, 255}));

  // Dragging sets the value from the pointer's place along the slider.
  events.Process(PointerState{true, false, true, {178, 96}}, {});
  // (178 - 28) / 200 = 0.75 of the way along, and 2 + 0.75 × 8 = 8.
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);
}

TEST_F(UiTest, ScrollViewPositionMovesTheContentBetweenItsEnds) {
  GameObject* view = Element("View", canvas, {1024, 768}, {800, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Element("Content", view, {0, 0}, {800, 2000});
  auto* contentRect = content->GetComponent<RectTransform>();
  // Hung by its top edge from the view's top, the content starts at position 1 with no offset. It
  // is 2000 tall in a view of 400, so 1600 units of travel separate the two ends; at 0 it has
  // moved up by all of them and the bottom edges meet.
  contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1};
  contentRect->pivot = {0.5f, 1};
  scroll->content = contentRect;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0);
  const Rect viewRect = view->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(contentRect->GetScreenRect().y, viewRect.y, 1e-3f);
  EXPECT_NEAR(contentRect->anchoredPosition.y, 1600, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

// Active children stack from the top with the gap between them; the content's height follows, so that a scroll
// view can reach the last one.
TEST_F(UiTest, VerticalLayoutStacksActiveChildrenAndFitsTheirHeight) {
  // The height of 10 and the children's own places are there to be overwritten by the layout.
  // Counting the hidden child would add its 70 and another gap of 10, giving 265 in place of 185.
  GameObject* content = Element("Content", canvas, {1024, 1500}, {800, 10});
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->paddingTop = 20;
  layout->paddingBottom = 5;
  GameObject* a = Element("A", content, {300, 300}, {600, 100});
  GameObject* hidden = Element("Hidden", content, {0, 0}, {600, 70});
  hidden->SetActive(false);
  GameObject* b = Element("B", content, {0, 0}, {400, 50});
  runtime.Step(1.0 / 60);
  const Rect top = content->GetComponent<RectTransform>()->GetScreenRect();
  const Rect ra = a->GetComponent<RectTransform>()->GetScreenRect();
  const Rect rb = b->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(content->GetComponent<RectTransform>()->sizeDelta.y, 20 + 100 + 10 + 50 + 5, 1e-3f);
  EXPECT_NEAR(top.yMax() - ra.yMax(), 20 / 8.0f, 1e-3f) << "below the top padding";
  EXPECT_NEAR(ra.yMin() - rb.yMax(), 10 / 8.0f, 1e-3f) << "the hidden child takes no place";
  EXPECT_NEAR(ra.x + ra.width / 2, top.x + top.width / 2, 1e-3f) << "centred";
}

// Width would allow a scale of 400 / 2048, about 0.195, but height allows only about 0.098. The
// smaller one wins: 2048 × 150 / 1536 = 200, which leaves 100 pixels on each side.
TEST_F(UiTest, CanvasIsLetterboxedOnAWiderScreen) {
  Screen::SetSize(400, 150);  // 150 / 1536 is the limit: 200 pixels wide, centred
  const Rect area = canvas->GetComponent<Canvas>()->pixelRect();
  EXPECT_NEAR(area.x, 100, 1e-3f);
  EXPECT_NEAR(area.width, 200, 1e-3f);
  EXPECT_NEAR(area.height, 150, 1e-3f);
}

TEST(Text, WrapsAtSpacesButKeepsNoBreakSpacesTogether) {
  TTF_Font* font = Font::Default()->AtSize(32);
  ASSERT_NE(font, nullptr);
  // The accented letters é, ß and ã must be in the font itself, or the words below could not be
  // drawn properly.
  for (const uint32_t letter : {0xE9u, 0xDFu, 0xE3u}) EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter)) << letter;
  const std::string words = "Café straße são\u00A0Paulo";
  int width = 0, height = 0;
  // The width is measured with "são" included, so that word alone would still fit on the first
  // line. It moves down only because the no-break space ties it to "Paulo", which does not fit.
  TTF_SizeUTF8(font, "Café straße são", &width, &height);
  const std::vector<std::string> lines = WrapText(font, words, width + 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Café straße");
  EXPECT_EQ(lines[1], "são\u00A0Paulo");
  EXPECT_EQ(WrapText(font, "one\ntwo", 0), (std::vector<std::string>{"one", "two"}));
}

TEST_F(UiTest, TextDrawsWrappedLinesInItsColour) {
  GameObject* object = Element("Label", canvas, {1024, 768}, {900, 800});
  auto* text = object->AddComponent<Text>();
  text->text = "Café straße são\u00A0Paulo ãé";
  text->fontSize = 160;
  text->color = {1, 1, 0, 1};
  runtime.Step(kDt);
  frame.Capture();
  EXPECT_GE(text->lines().size(), 2u);
  int yellow = 0;
  for (int y = 0; y < 192; ++y) {
    // Only nearly full yellow counts, which leaves out the blended pixels at the letters' edges.
    // The count is a lower bound, as the exact shapes depend on the font.
    for (int x = 0; x < 256; ++x) yellow += frame.At(x, y).r > 200 && frame.At(x, y).g > 200 && frame.At(x, y).b < 60;
  }
  EXPECT_GT(yellow, 200);
}

// Text drawn at a size that changes opens the font at every step; those sizes go when the next scene loads, and
// text drawn there opens again what it needs.
TEST_F(UiTest, TextSizesOfASceneCloseWhenTheNextLoads) {
  SceneLoader loader;
  // A loader that accepts any scene name and creates nothing makes "Next" an empty scene, with no
  // content files needed.
  loader.exists = [](const std::string&) { return true; };
  loader.load = [](const std::string&) {};
  runtime.SetSceneLoader(loader);
  auto* text = Element("Growing", canvas, {1024, 768}, {1800, 800})->AddComponent<Text>();
  text->text = "Hop";
  for (int step = 0; step < 5; ++step) {
    // The sizes 120, 136, 152, 168 and 184 come to 15, 17, 19, 21 and 23 pixels on this screen, so
    // no two steps can share an open size.
    text->fontSize = 120 + 16 * step;
    runtime.Step(kDt);
  }
  // At least five, not exactly: the default font is shared, and other tests in the same process
  // may have opened sizes too.
  EXPECT_GE(Font::Default()->openSizes(), 5u);

  ASSERT_TRUE(runtime.LoadSceneNow("Next"));
  EXPECT_EQ(Font::Default()->openSizes(), 0u);
  // The label needs a canvas made after the load, since the fixture's canvas belongs to the scene
  // that was left.
  GameObject* nextCanvas = GameObject::Create("Canvas");
  nextCanvas->AddComponent<Canvas>();
  auto* label = Element("Label", nextCanvas, {1024, 768}, {1800, 800})->AddComponent<Text>();
  label->text = "Hop";
  label->fontSize = 160;
  label->color = {1, 1, 0, 1};
  runtime.Step(kDt);
  frame.Capture();
  int yellow = 0;
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) yellow += frame.At(x, y).r > 200 && frame.At(x, y).g > 200 && frame.At(x, y).b < 60;
  }
  EXPECT_GT(yellow, 50);
  EXPECT_EQ(Font::Default()->openSizes(), 1u);
}

TEST_F(UiTest, TextMeshDrawsInTheWorld) {
  auto* mesh = GameObject::Create("Sign")->AddComponent<TextMesh>();
  mesh->text = "Hi";
  mesh->characterSize = 0.5f;
  mesh->fontSize = 40;  // a line is two world units tall
  // The bounds are already right before any frame has run; being visible is checked only after a
  // step, with the sign at the origin in front of the camera.
  EXPECT_NEAR(mesh->bounds().size().y, 2.0f, 0.05f);
  runtime.Step(kDt);
  EXPECT_TRUE(mesh->isVisible());
}

}  // namespace
}  // namespace engine
