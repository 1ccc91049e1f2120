/*
 * Drives the colouring screen: a chosen picture's two sprites go onto the outer and inner layers,
 * a released touch is turned into a texture pixel, and the area around it is filled and shown
 * through a new sprite. temptex holds the chosen texture and painted_ the copy that fills write
 * to; a fill makes a copy whenever the texture on show is not painted_. Button handlers start
 * routines that wait and then act. Saving hides the crayons and turns the shared isActive off, and
 * both come back after the save ends, whether it succeeded or failed.
 */
#include "game/colouring/Coloring.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/colouring/ScreenshotHandler.h"
#include "game/menus/NavigationController.h"

ENGINE_DEFINE_TYPE(ImageToColor, "ImageToColor", void)
ENGINE_DEFINE_TYPE(Coloring, "Coloring", engine::Behaviour)

engine::Color Coloring::colour = engine::Color::white();
bool Coloring::isActive = false;
const std::string Coloring::BackKeyPressed = "escape";

void ImageToColor::Describe(engine::TypeBuilder<ImageToColor>& t) {
  t.Field("outer_image", &ImageToColor::outer_image);
  t.Field("inner_image", &ImageToColor::inner_image);
}

// The registered names are separate strings, so renaming a member does not rename it for whoever
// looks it up in the registry.
void Coloring::Describe(engine::TypeBuilder<Coloring>& t) {
  t.Field("imagesToColor", &Coloring::imagesToColor);
  t.Field("_spriteRendererOuter", &Coloring::_spriteRendererOuter);
  t.Field("_spriteRendererInner", &Coloring::_spriteRendererInner);
  t.Field("detailsColor", &Coloring::detailsColor);
  t.Field("selectionpanel", &Coloring::selectionpanel);
  t.Field("coloringScreen", &Coloring::coloringScreen);
  t.Field("caryonsBox", &Coloring::caryonsBox);
  t.Field("savingIndicator", &Coloring::savingIndicator);
  t.Field("saveFailedMessage", &Coloring::saveFailedMessage);
  t.Field("saveFailedSeconds", &Coloring::saveFailedSeconds);
  t.Field("chooserMenu", &Coloring::chooserMenu);
  t.Field("colouringMenu", &Coloring::colouringMenu);
  t.Field("temptex", &Coloring::temptex);
  t.Operation("SelectionButton", &Coloring::SelectionButton);
  t.Operation("Buttonpressed", &Coloring::Buttonpressed);
  t.Operation("Reset", &Coloring::Reset);
  t.Operation("BackToSelectionScreen", &Coloring::BackToSelectionScreen);
  t.Operation("HomeButton", &Coloring::HomeButton);
  t.Operation("SavePicture", &Coloring::SavePicture);
  t.Operation("ScreenshotSaved", &Coloring::ScreenshotSaved);
}

void Coloring::SetActiveIfAny(const engine::Ref<engine::GameObject>& aObject, bool aActive) {
  if (engine::GameObject* object = aObject.Get()) object->SetActive(aActive);
}

void Coloring::SelectNavigationMenu(const std::string& aName) {
  NavigationController* navigation = NavigationController::instance.Get();
  if (navigation != nullptr && !aName.empty()) navigation->SelectMenuNamed(aName);
}

void Coloring::OnEnable() {
  isCanvasPanelActive(selectionpanel.Get(), true);
  SetActiveIfAny(coloringScreen, false);
  SetActiveIfAny(savingIndicator, false);
  SetActiveIfAny(saveFailedMessage, false);
  saving_ = false;  // routines of a save cut short by a deactivation do not come back
}

std::optional<std::array<int, 2>> Coloring::PixelAt(const engine::Vector3& aWorld, const engine::Vector3& aLayer,
                                                    float aPixelsPerUnit, const engine::Vector3& aScale) {
  const auto truncate = [](float aValue) -> std::optional<int> {
    // Beyond int's range (or not a number) no pixel can be meant; the conversion itself would be undefined.
    if (!(std::abs(aValue) < 2147483520.0f)) return std::nullopt;
    // The fraction is dropped toward zero, so -0.4 becomes 0 and still counts as the first column
    // or row, while -1.2 becomes -1 and FloodFillBorder turns it away.
    return static_cast<int>(aValue);
  };
  // With the layer at x = 1, 100 pixels per unit and a scale of 0.5, a point at x = 2.5 gives 1.5
  // × 100 ÷ 0.5 = 300. The layer's position counts as pixel (0, 0); its rotation plays no part.
  const auto x = truncate((aWorld.x - aLayer.x) * aPixelsPerUnit / aScale.x);
  const auto y = truncate((aWorld.y - aLayer.y) * aPixelsPerUnit / aScale.y);
  if (!x || !y) return std::nullopt;
  return std::array<int, 2>{*x, *y};
}

// The key named by BackKeyPressed; key names compare without regard to case ("escape" is Escape).
engine::KeyCode Coloring::BackKey() {
  // The search through the key names runs once, on the first call, and its result is kept.
  static const engine::KeyCode key = [] {
    for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
      const std::string_view name = engine::KeyCodeName(static_cast<engine::KeyCode>(k));
      const bool same =
          name.size() == BackKeyPressed.size() &&
          std::equal(name.begin(), name.end(), BackKeyPressed.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          });
      if (same) return static_cast<engine::KeyCode>(k);
    }
    return engine::KeyCode::Escape;
  }();
  return key;
}

void Coloring::Update() {
  if (isActive && engine::Input::GetMouseButtonUp(0)) {
    engine::SpriteRenderer* outer = _spriteRendererOuter.Get();
    engine::Camera* camera = engine::Camera::main();
    if (outer != nullptr && outer->sprite && camera != nullptr) {
      const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
      const engine::Transform* layer = outer->transform();
      if (const auto pixel = PixelAt(world, layer->position(), outer->sprite->pixelsPerUnit, layer->localScale)) {
        // The texture comes from the sprite on show, so it is the picture's own before the first
        // fill and painted_ after it.
        FloodFillBorder(outer->sprite->texture, (*pixel)[0], (*pixel)[1], colour, engine::Color::black());
      }
    }
  }
  if (engine::Input::GetKeyUp(BackKey())) {
    engine::CanvasGroup* chooser = selectionpanel.Get();
    // isCanvasPanelActive leaves alpha at 0 for a hidden chooser, so a value above it means the
    // chooser is showing. The key then leaves for the title scene at once; from the colouring
    // screen it takes the same delayed path as the Back button.
    if (chooser != nullptr && chooser->alpha > 0.0f) {
      HomeButton();
    } else {
      StartCoroutine(ActionOnButtonPress("Back"));
    }
  }
}

void Coloring::SelectionButton(int id) { StartCoroutine(ActionOnSelectionButtonPress(id)); }

engine::Routine Coloring::ActionOnSelectionButtonPress(int aId) {
  co_await engine::WaitForSeconds(buttonPressDelay);
  SelectionButtonPressed(aId);
}

void Coloring::SelectionButtonPressed(int id) {
  if (id < 0 || static_cast<size_t>(id) >= imagesToColor.size()) {
    engine::Log::Warning("Coloring: there is no picture " + std::to_string(id) + " to colour");
    return;
  }
  const ImageToColor& image = imagesToColor[static_cast<size_t>(id)];
  if (engine::SpriteRenderer* outer = _spriteRendererOuter.Get()) outer->sprite = image.outer_image;
  if (engine::SpriteRenderer* inner = _spriteRendererInner.Get()) inner->sprite = image.inner_image;
  isCanvasPanelActive(selectionpanel.Get(), false);
  // A picture without an outer image leaves temptex null, and Reset then changes nothing on the
  // layer.
  temptex = image.outer_image ? image.outer_image->texture : nullptr;
  painted_.reset();
  SetActiveIfAny(coloringScreen, true);
  SelectNavigationMenu(colouringMenu);
}

void Coloring::Buttonpressed(std::string btnId) { StartCoroutine(ActionOnButtonPress(std::move(btnId))); }

engine::Routine Coloring::ActionOnButtonPress(std::string aBtnId) {
  const std::string id = std::move(aBtnId);  // the routine keeps its own copy across the wait
  co_await engine::WaitForSeconds(buttonPressDelay);
  if (id == "Reset") {
    Reset();
  } else if (id == "SavePic") {
    SavePicture();
  } else if (id == "Back") {
    BackToSelectionScreen();
  } else if (id == "Home") {
    HomeButton();
  }
}

void Coloring::SetOuterSprite(const std::shared_ptr<engine::Texture2D>& aTexture) {
  engine::SpriteRenderer* outer = _spriteRendererOuter.Get();
  if (outer == nullptr || !aTexture) return;
  const engine::Rect whole{0, 0, static_cast<float>(aTexture->width()), static_cast<float>(aTexture->height())};
  outer->sprite = nullptr;
  // The pivot {0, 0} puts the layer's position at the picture's corner, which PixelAt counts from,
  // and the 100 pixels per unit set here is what Update reads back for the next touch.
  outer->sprite = engine::Sprite::Create(aTexture, whole, {0, 0}, 100.0f);
}

void Coloring::Reset() {
  painted_.reset();
  SetOuterSprite(temptex);
}

void Coloring::BackToSelectionScreen() {
  SetActiveIfAny(coloringScreen, false);
  isCanvasPanelActive(selectionpanel.Get(), true);
  SelectNavigationMenu(chooserMenu);
}

void Coloring::HomeButton() { engine::SceneManager::LoadScene("TitleMenu"); }

void Coloring::SavePicture() {
  if (saving_) {
    engine::Log::Info("Coloring: the picture is still being saved");
    return;
  }
  saving_ = true;
  SetActiveIfAny(savingIndicator, true);
  SetActiveIfAny(caryonsBox, false);
  isActive = false;
  StartCoroutine(SavingTheScreenShot());
}

engine::Routine Coloring::SavingTheScreenShot() {
  co_await engine::WaitForSeconds(0.5f);
  // The indicator has been up for half a second and is taken down before the shot, so that it
  // stays out of the saved picture.
  SetActiveIfAny(savingIndicator, false);
  ScreenshotSavePtr save = ScreenshotHandler::TakeScreenshot_Static(engine::Screen::width(), engine::Screen::height());
  if (save) co_await engine::WaitForAsync(save);
  // Cleared before the outcome is looked at, since a flag left set after a failure would make
  // SavePicture refuse later saves until the next OnEnable.
  saving_ = false;
  if (save && !save->path.empty()) {
    ScreenshotSaved(save->path);
    co_return;
  }
  // The two routines run side by side: the crayons are back after half a second while the message
  // stays for saveFailedSeconds.
  StartCoroutine(ShowSaveFailed());
  StartCoroutine(FinishSavingPicture());
}

void Coloring::ScreenshotSaved(std::string path) {
  engine::Log::Info("Screenshot finished saving to " + path);
  StartCoroutine(FinishSavingPicture());
}

engine::Routine Coloring::FinishSavingPicture() {
  co_await engine::WaitForSeconds(0.5f);
  SetActiveIfAny(caryonsBox, true);
  // Set after the box is shown, because showing it can run CrayonsController::OnEnable, which
  // turns isActive off.
  isActive = true;
}

engine::Routine Coloring::ShowSaveFailed() {
  SetActiveIfAny(saveFailedMessage, true);
  co_await engine::WaitForSeconds(saveFailedSeconds);
  SetActiveIfAny(saveFailedMessage, false);
}

void Coloring::isCanvasPanelActive(engine::CanvasGroup* panel, bool status) {
  if (panel == nullptr) return;
  // The panel's object stays active; alpha hides it, and the two flags below keep the unseen panel
  // from catching touches.
  panel->alpha = status ? 1.0f : 0.0f;
  panel->blocksRaycasts = status;
  panel->interactable = status;
}

void Coloring::FloodFillBorder(const std::shared_ptr<engine::Texture2D>& aTex, int aX, int aY, engine::Color aFillColor,
                               engine::Color aBorderColor) {
  // Checked before the copy is made, so a touch beside the picture costs no new texture.
  if (!aTex || aX < 0 || aY < 0 || aX >= aTex->width() || aY >= aTex->height()) return;
  const uint8_t* source = aTex->GetRawTextureData();
  if (source == nullptr) return;  // a picture whose pixels are not kept (logged)
  std::shared_ptr<engine::Texture2D> target = aTex;
  const bool fresh = aTex != painted_;
  if (fresh) {
    // The first fill of a picture: the fills from now on work on a copy of their own.
    target = std::make_shared<engine::Texture2D>(aTex->width(), aTex->height());
    target->name = aTex->name;
    // Four bytes a pixel: 1024 × 768 takes 3,145,728 bytes. The cast to size_t comes first so that
    // the product is not computed in int.
    std::memcpy(target->GetRawTextureData(), source, static_cast<size_t>(aTex->width()) * aTex->height() * 4);
    painted_ = target;
  }
  const colouring::FillResult result = fill_.Fill({target->GetRawTextureData(), target->width(), target->height()}, aX,
                                                  aY, {aFillColor, aBorderColor, detailsColor});
  // A new copy has had no rows uploaded yet, so all of it goes up; a copy already on show needs
  // just the rows this fill changed.
  if (fresh) {
    target->Apply();
  } else {
    target->ApplyRows(result.topRow, result.rowCount);
  }
  SetOuterSprite(target);
}
