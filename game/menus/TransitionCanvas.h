#pragma once
// The fade canvas (with a panel group): when the screen goes dark it takes all input and silences the sound.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class TransitionCanvas : public engine::Behaviour {
 public:
  ENGINE_TYPE(TransitionCanvas)
  static void Describe(engine::TypeBuilder<TransitionCanvas>& t);

  // Blocks all input, silences the channels but "sfx" and stops the sound manager's routines.
  void BlockRaycast();
};
