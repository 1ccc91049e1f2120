#pragma once
// The listener component (on the main camera in content) and the global switches of all audio output.
// The switches belong to the current runtime, so every run (and test) starts unpaused at full volume.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  ENGINE_TYPE(AudioListener)

  // While paused no source moves on and the output is silent; sources resume where they were.
  static bool pause();
  static void SetPause(bool aPause);
  // Master volume 0..1 over every source.
  static float volume();
  static void SetVolume(float aVolume);
};

}  // namespace engine
