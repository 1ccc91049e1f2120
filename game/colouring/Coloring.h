#pragma once
// The colouring book's canvas: the picture chooser, the colouring screen with its two picture layers, the screen's
// buttons, touches that fill outlined areas with the raised crayon's colour, and saving the picture.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/colouring/BoundaryFill.h"

// One picture of the chooser: the layer the fill colours and the layer drawn with it, never changed.
class ImageToColor : public engine::Reflectable {
 public:
  ENGINE_TYPE(ImageToColor)
  static void Describe(engine::TypeBuilder<ImageToColor>& t);
  std::shared_ptr<engine::Sprite> outer_image;
  std::shared_ptr<engine::Sprite> inner_image;
};

class Coloring : public engine::Behaviour {
 public:
  ENGINE_TYPE(Coloring)
  static void Describe(engine::TypeBuilder<Coloring>& t);

  std::vector<ImageToColor> imagesToColor;
  engine::Ref<engine::SpriteRenderer> _spriteRendererOuter;
  engine::Ref<engine::SpriteRenderer> _spriteRendererInner;
  engine::Color detailsColor{0, 0, 0, 0};
  // The raised crayon's colour and whether touches colour the picture, shared by the whole process.
  static engine::Color colour;
  static bool isActive;
  engine::Ref<engine::CanvasGroup> selectionpanel;
  engine::Ref<engine::GameObject> coloringScreen;
  engine::Ref<engine::GameObject> caryonsBox;
  engine::Ref<engine::GameObject> savingIndicator;
  // Shown when the picture could not be saved (to the gallery); hides itself after saveFailedSeconds.
  engine::Ref<engine::GameObject> saveFailedMessage;
  float saveFailedSeconds = 4.0f;
  // The remote's menus of the chooser and of the colouring screen (by name in the scene's navigation).
  std::string chooserMenu;
  std::string colouringMenu;
  // The untouched texture of the picture chosen last; Reset goes back to it and it is never written.
  std::shared_ptr<engine::Texture2D> temptex;
  static const std::string BackKeyPressed;
  static constexpr float buttonPressDelay = 0.3f;

  void OnEnable() override;
  // The touch test, then the back key, once per frame.
  void Update() override;

  // Bound to each chooser button: after buttonPressDelay, SelectionButtonPressed(id).
  void SelectionButton(int id);
  // Shows picture id on the colouring screen; an id outside imagesToColor does nothing (logged).
  void SelectionButtonPressed(int id);
  // Bound to the screen's buttons: after buttonPressDelay, "Reset", "SavePic", "Back" or "Home"; others nothing.
  void Buttonpressed(std::string btnId);
  void Reset();
  void BackToSelectionScreen();
  void HomeButton();
  // Starts saving the screen to the gallery; ignored while a save is still running.
  void SavePicture();
  // The save has reached the gallery: logs the path and gives the crayons back half a second later.
  void ScreenshotSaved(std::string path);
  static void isCanvasPanelActive(engine::CanvasGroup* panel, bool status);
  // Fills the area around pixel (aX, aY) of aTex and shows the result on the outer layer as a new sprite. The
  // first fill of a picture works on a copy of aTex (so temptex stays as it was); later fills change that copy in
  // place and upload only the rows they changed. A seed outside the picture changes nothing.
  void FloodFillBorder(const std::shared_ptr<engine::Texture2D>& aTex, int aX, int aY, engine::Color aFillColor,
                       engine::Color aBorderColor);

  bool saving() const { return saving_; }

  // The picture's pixel under a world point: (world − layer position) × pixels per unit ÷ layer scale, each
  // truncated toward zero. None when the point cannot be a pixel (a zero scale, or beyond the integer range).
  static std::optional<std::array<int, 2>> PixelAt(const engine::Vector3& aWorld, const engine::Vector3& aLayer,
                                                   float aPixelsPerUnit, const engine::Vector3& aScale);

 private:
  engine::Routine ActionOnSelectionButtonPress(int aId);
  engine::Routine ActionOnButtonPress(std::string aBtnId);
  engine::Routine SavingTheScreenShot();
  engine::Routine FinishSavingPicture();
  engine::Routine ShowSaveFailed();
  void SetOuterSprite(const std::shared_ptr<engine::Texture2D>& aTexture);
  void SetActiveIfAny(const engine::Ref<engine::GameObject>& aObject, bool aActive);
  static void SelectNavigationMenu(const std::string& aName);
  static engine::KeyCode BackKey();

  // The picture's working copy, written by the fills; only the outer layer shows it.
  std::shared_ptr<engine::Texture2D> painted_;
  colouring::BoundaryFill fill_;
  bool saving_ = false;
};
