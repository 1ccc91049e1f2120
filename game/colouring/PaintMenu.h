#pragma once
// The way into the colouring book: makes sure the app may write pictures to the gallery, then loads "paint".

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"

class PaintMenu : public engine::Behaviour {
 public:
  ENGINE_TYPE(PaintMenu)
  static void Describe(engine::TypeBuilder<PaintMenu>& t);

  // Bound to a menu button. Allowed already: loads "paint" in this frame. Otherwise asks for the permission
  // without holding the frame loop; granted, loads "paint" 500 ms (real time) later at time scale 1; refused,
  // stays with a warning. A press while the question is open is ignored.
  void LoadPaintScene();

 private:
  engine::Routine LoadPaintSceneTask();
  bool asking_ = false;
};
