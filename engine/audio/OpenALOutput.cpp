#include "engine/audio/OpenALOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Frames rendered per call while catching up a long frame.
constexpr int kRenderChunk = 4096;

// The samples of a clip, as 16-bit: mono and stereo as they are, more channels mixed down to mono.
template <class Sample, class Convert>
std::vector<int16_t> ToPcm16(const std::vector<Sample>& aData, int aChannels, ALenum& aFormat, Convert aConvert) {
  std::vector<int16_t> pcm;
  if (aChannels <= 2) {
    aFormat = aChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    pcm.reserve(aData.size());
    for (Sample value : aData) pcm.push_back(aConvert(static_cast<float>(value)));
    return pcm;
  }
  aFormat = AL_FORMAT_MONO16;
  const auto channels = static_cast<size_t>(aChannels);
  pcm.reserve(aData.size() / channels);
  for (size_t frame = 0; frame + channels <= aData.size(); frame += channels) {
    float sum = 0.0f;
    for (size_t channel = 0; channel < channels; ++channel) sum += static_cast<float>(aData[frame + channel]);
    pcm.push_back(aConvert(sum / static_cast<float>(aChannels)));
  }
  return pcm;
}

std::vector<int16_t> ToPcm16(const AudioClip& aClip, ALenum& aFormat) {
  if (aClip.is16Bit()) {
    return ToPcm16(aClip.data16(), aClip.channels(), aFormat,
                   [](float aValue) { return static_cast<int16_t>(std::lround(aValue)); });
  }
  return ToPcm16(aClip.data(), aClip.channels(), aFormat, [](float aValue) {
    return static_cast<int16_t>(std::lround(std::clamp(aValue, -1.0f, 1.0f) * 32767.0f));
  });
}

// Places an OpenAL source at the engine's position of its voice (a playing source jumps there).
void SetOffset(ALuint aSource, const AudioVoice& aVoice) {
  const double frame = std::floor(aVoice.position * aVoice.clip->frequency());
  const double last = std::max(aVoice.clip->samples() - 1, 0);
  alSourcei(aSource, AL_SAMPLE_OFFSET, static_cast<ALint>(std::clamp(frame, 0.0, last)));
}

ALCdevice* OpenLoopbackDevice(void (*&aRender)(ALCdevice*, void*, int)) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  auto openDevice =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto isFormatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openDevice == nullptr || isFormatSupported == nullptr || render == nullptr) return nullptr;
  ALCdevice* device = openDevice(nullptr);
  if (device == nullptr) return nullptr;
  if (isFormatSupported(device, kAudioOutputRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    alcCloseDevice(device);
    return nullptr;
  }
  aRender = reinterpret_cast<void (*)(ALCdevice*, void*, int)>(render);
  return device;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound libraries write their own complaints to standard error when there is no sound card (ALSA's error
// handler, OpenAL Soft's log); our one warning says it plainly, so theirs are turned off. A log level the user set
// stands. Once per process, before OpenAL opens its first device.
void QuietSoundLibraries() {
  static const bool quiet = [] {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads ALSA itself; the handler set on the same loaded library stays for its use. The library
    // is kept loaded for the rest of the run.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
      using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
      using SetHandler = int (*)(Handler);
      if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
    }
    return true;
  }();
  (void)quiet;
}

}  // namespace

std::unique_ptr<OpenALOutput> OpenALOutput::Open(const AudioSettings& aSettings) {
  std::unique_ptr<OpenALOutput> output(new OpenALOutput());
  const int maxVoices = std::max(aSettings.maxVoices, 0);
  if (!aSettings.headless) {
    QuietSoundLibraries();
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
      if (output->CreateContext(device, {}, maxVoices)) {
        if (!aSettings.outFile.empty()) Log::Warning("Audio: the output file is written only without a sound card");
        return output;
      }
    }
    Log::Warning("Audio: no sound device could be opened; playing silently");
  }
  ALCdevice* device = OpenLoopbackDevice(output->renderSamples_);
  // Float output so that nothing is dithered: the written file is the same on every run.
  std::vector<int> format = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             kAudioOutputRate,
                             ALC_HRTF_SOFT,
                             ALC_FALSE,
                             ALC_OUTPUT_LIMITER_SOFT,
                             ALC_FALSE};
  if (device == nullptr || !output->CreateContext(device, format, maxVoices)) {
    Log::Warning("Audio: OpenAL's loopback device is not available; audio is not rendered");
    return nullptr;
  }
  output->loopback_ = true;
  if (!aSettings.outFile.empty()) {
    SF_INFO info{};
    info.samplerate = kAudioOutputRate;
    info.channels = kAudioOutputChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    output->file_ = sf_open(aSettings.outFile.c_str(), SFM_WRITE, &info);
    if (output->file_ == nullptr) {
      Log::Error("Audio: cannot write '" + aSettings.outFile + "': " + sf_strerror(nullptr));
    } else {
      // Clip rather than wrap loud mixes; keep the header current so the file is readable while it grows.
      sf_command(output->file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
      sf_command(output->file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    }
  }
  return output;
}

bool OpenALOutput::CreateContext(ALCdevice* aDevice, std::vector<int> aAttributes, int aMaxVoices) {
  aAttributes.insert(aAttributes.end(), {ALC_MONO_SOURCES, aMaxVoices, ALC_STEREO_SOURCES, aMaxVoices, 0});
  ALCcontext* context = alcCreateContext(aDevice, aAttributes.data());
  if (context == nullptr) {
    alcCloseDevice(aDevice);
    return false;
  }
  device_ = aDevice;
  context_ = context;
  MakeCurrent();
  ALCint mono = 0;
  ALCint stereo = 0;
  alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
  alcGetIntegerv(device_, ALC_STEREO_SOURCES, 1, &stereo);
  voiceLimit_ = std::min(aMaxVoices, mono + stereo);
  alDistanceModel(AL_NONE);
  return true;
}

OpenALOutput::~OpenALOutput() {
  CloseFile();
  if (context_ == nullptr) return;
  MakeCurrent();
  if (!sources_.empty()) {
    alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenALOutput::MakeCurrent() const {
  // Several runtimes may each hold an output; the current context is global to the process.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenALOutput::SetPaused(bool aPaused) {
  if (loopback_ || device_ == nullptr || alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") != ALC_TRUE) return;
  const char* name = aPaused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  if (auto call = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device_, name))) call(device_);
}

void OpenALOutput::CloseFile() {
  if (file_ != nullptr) sf_close(file_);
  file_ = nullptr;
}

unsigned OpenALOutput::BufferFor(const std::shared_ptr<AudioClip>& aClip) {
  Buffer& entry = buffers_[aClip.get()];
  // An expired entry at this address belonged to a clip that is gone: its memory now holds another clip.
  if (entry.name != 0 && entry.clip.lock() == aClip) return entry.name;
  if (entry.name != 0) alDeleteBuffers(1, &entry.name);
  alGenBuffers(1, &entry.name);
  if (aClip->is16Bit() && aClip->channels() <= 2) {
    // Already what OpenAL takes: no copy on the way.
    const std::vector<int16_t>& pcm = aClip->data16();
    alBufferData(entry.name, aClip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), aClip->frequency());
  } else {
    ALenum format = AL_FORMAT_MONO16;
    const std::vector<int16_t> pcm = ToPcm16(*aClip, format);
    alBufferData(entry.name, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 aClip->frequency());
  }
  entry.clip = aClip;
  return entry.name;
}

unsigned OpenALOutput::TakeSource() {
  if (!freeSources_.empty()) {
    const unsigned source = freeSources_.back();
    freeSources_.pop_back();
    return source;
  }
  if (static_cast<int>(sources_.size()) >= voiceLimit_) return 0;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    voiceLimit_ = static_cast<int>(sources_.size());
    return 0;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  sources_.push_back(source);
  return source;
}

void OpenALOutput::Update(const std::vector<OutputVoice>& aVoices, float aListenerGain) {
  MakeCurrent();
  alListenerf(AL_GAIN, aListenerGain);
  // Free the sources of voices that are no longer heard first, so that newcomers can take them.
  std::erase_if(assigned_, [&](const Assignment& aAssignment) {
    const bool kept = std::any_of(aVoices.begin(), aVoices.end(),
                                  [&](const OutputVoice& aVoice) { return aVoice.voice->id == aAssignment.voiceId; });
    if (!kept) {
      alSourceStop(aAssignment.source);
      alSourcei(aAssignment.source, AL_BUFFER, 0);
      freeSources_.push_back(aAssignment.source);
    }
    return !kept;
  });
  for (const OutputVoice& out : aVoices) {
    const AudioVoice& voice = *out.voice;
    auto found = std::find_if(assigned_.begin(), assigned_.end(),
                              [&](const Assignment& aAssignment) { return aAssignment.voiceId == voice.id; });
    unsigned source = 0;
    bool place = voice.seeked;
    if (found != assigned_.end()) {
      source = found->source;
    } else {
      source = TakeSource();
      if (source == 0) continue;
      alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(voice.clip)));
      assigned_.push_back({voice.id, source});
      place = true;
    }
    alSourcef(source, AL_GAIN, out.gain);
    alSourcef(source, AL_PITCH, out.pitch);
    alSourcei(source, AL_LOOPING, out.loop ? AL_TRUE : AL_FALSE);
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source that ran out while the engine still plays it (a sound card's clock runs apart from frame time)
    // starts again where the engine is.
    if (place || state != AL_PLAYING) SetOffset(source, voice);
    if (state != AL_PLAYING) alSourcePlay(source);
  }
  SweepBuffers();
}

void OpenALOutput::SweepBuffers() {
  std::erase_if(buffers_, [](auto& aEntry) {
    if (!aEntry.second.clip.expired()) return false;
    alDeleteBuffers(1, &aEntry.second.name);
    return true;
  });
}

void OpenALOutput::Render(double aSeconds) {
  if (!loopback_) return;
  MakeCurrent();
  renderedSeconds_ += aSeconds;
  const int64_t target = std::llround(renderedSeconds_ * kAudioOutputRate);
  while (renderedSamples_ < target) {
    const int frames = static_cast<int>(std::min<int64_t>(target - renderedSamples_, kRenderChunk));
    mix_.resize(static_cast<size_t>(frames) * kAudioOutputChannels);
    renderSamples_(device_, mix_.data(), frames);
    if (file_ != nullptr) sf_writef_float(file_, mix_.data(), frames);
    renderedSamples_ += frames;
  }
}

}  // namespace engine
