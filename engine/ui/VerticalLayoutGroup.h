#pragma once
// Stacks the active children of an element from its top down, centred, with a gap between them, once per frame
// before drawing; the element grows or shrinks to hold them, so that it can be a scroll view's content.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class VerticalLayoutGroup : public Behaviour {
 public:
  ENGINE_TYPE(VerticalLayoutGroup)
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t);

  float spacing = 0.0f;
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  bool fitHeight = true;  // the element's height follows its children's

  void LateUpdate() override { Arrange(); }
  // Places the children now.
  void Arrange();
};

}  // namespace engine
