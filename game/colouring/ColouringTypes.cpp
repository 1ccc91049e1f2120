/*
 * Registers the colouring components by asking each class for its StaticType, after the render,
 * interface and menu registrations have run.
 */
#include "game/colouring/ColouringTypes.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/colouring/ColorBackgroundController.h"
#include "game/colouring/Coloring.h"
#include "game/colouring/CrayonsController.h"
#include "game/colouring/PaintMenu.h"
#include "game/colouring/ScreenshotHandler.h"
#include "game/menus/MenuTypes.h"

// The returned types are discarded, as the calls are made for their effect.
void RegisterColouringTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  RegisterMenuTypes();
  (void)ImageToColor::StaticType();
  (void)Coloring::StaticType();
  (void)CrayonColor::StaticType();
  (void)CrayonsController::StaticType();
  (void)ColorBackgroundController::StaticType();
  (void)ScreenshotHandler::StaticType();
  (void)PaintMenu::StaticType();
}
