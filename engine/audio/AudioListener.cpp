/*
 * Forwards the static switches to the audio system of the runtime that is current at the call and
 * keeps no state here; that system clamps the volume to 0..1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioListener, "AudioListener", Behaviour)

bool AudioListener::pause() { return Runtime::Current().System<AudioSystem>().listenerPause(); }

void AudioListener::SetPause(bool aPause) { Runtime::Current().System<AudioSystem>().SetListenerPause(aPause); }

float AudioListener::volume() { return Runtime::Current().System<AudioSystem>().listenerVolume(); }

void AudioListener::SetVolume(float aVolume) { Runtime::Current().System<AudioSystem>().SetListenerVolume(aVolume); }

}  // namespace engine
