/*
 * Remembers the raised crayon in previousCrayon and copies the choice into Coloring's static
 * colour and isActive, which Coloring::Update reads on each touch.
 */
#include "game/colouring/CrayonsController.h"

#include "game/colouring/Coloring.h"

ENGINE_DEFINE_TYPE(CrayonsController, "CrayonsController", engine::Behaviour)

void CrayonsController::Describe(engine::TypeBuilder<CrayonsController>& t) {
  t.Field("previousCrayon", &CrayonsController::previousCrayon);
  t.Operation("ColorSelect", &CrayonsController::ColorSelect);
}

void CrayonsController::ColorSelect(CrayonColor* crayon) {
  if (crayon == nullptr) return;
  if (CrayonColor* raised = previousCrayon.Get()) {
    // Lowered before the comparison, so a second tap leaves the crayon down and a tap on another
    // does not leave two raised.
    raised->Reset();
    if (raised == crayon) {
      previousCrayon = nullptr;
      Coloring::isActive = false;
      return;
    }
  }
  previousCrayon = crayon;
  crayon->SelectColor();
  Coloring::colour = crayon->colour;
  Coloring::isActive = true;
}

void CrayonsController::OnEnable() {
  if (CrayonColor* raised = previousCrayon.Get()) raised->Reset();
  previousCrayon = nullptr;
  Coloring::isActive = false;
}
