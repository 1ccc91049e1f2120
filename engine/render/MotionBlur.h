#pragma once
// A camera effect: each frame keeps blurAmount of the previous picture over the new one, so moving things
// smear. Enabled and disabled like any behaviour; off at quality level 0.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class MotionBlur : public Behaviour {
 public:
  ENGINE_TYPE(MotionBlur)
  static void Describe(TypeBuilder<MotionBlur>& t);

  float blurAmount = 0.6f;  // 0..1: how much of the previous frame stays
};

}  // namespace engine
