/*
 * Plays clips on named channels and runs what is timed by them. A play finds or creates the
 * channel's source, passes its volume through the mute rule, starts the clip and then looks up
 * captions and speaker by the clip's name. Timed work runs as routines that keep the channel name
 * and look the source up again when they wake. A scene load drops the caption lines, stops and
 * holds whose channel has fallen silent, while the sources themselves play on.
 */
#include "game/sound/StoryTimeSoundManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SystemLanguage.h"
#include "game/sound/Mugshots.h"
#include "game/sound/SoundSwitches.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeSoundManager, "Tarnwick.StoryTime.StoryTimeSoundManager", engine::Behaviour)

namespace {

engine::Ref<StoryTimeSoundManager> instance;

// Tells the live manager about scene loads.
class SoundSceneWatch final : public engine::RuntimeSystem {
 public:
  explicit SoundSceneWatch(engine::Runtime& /*aRuntime*/) {}
  void OnSceneLoaded(engine::Scene& /*aScene*/) override {
    // Tests the reference instead of calling GetInstance, so a scene load does not create the
    // manager. One created later finds the caption box itself.
    if (instance) instance->OnSceneLoaded();
  }
};

engine::Text* FindCaptionBox() {
  engine::GameObject* box = engine::GameObject::FindWithTag(StoryTimeSoundManager::kCaptionTag);
  return box ? box->GetComponent<engine::Text>() : nullptr;
}

Mugshots* FindMugshots() {
  engine::GameObject* object = engine::GameObject::FindWithTag(StoryTimeSoundManager::kMugshotTag);
  return object ? object->GetComponent<Mugshots>() : nullptr;
}

// The shortest decimal text that reads back as aValue ("4", "3.25").
std::string DecimalText(float aValue) {
  char buffer[32];
  // The shortest form of a float fits well within 32 characters, so the error code is not looked
  // at. The buffer has no terminating zero, hence the string is built from the end pointer.
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), aValue);
  return std::string(buffer, result.ptr);
}

// A language name becomes part of a file name only when it is a plain word.
bool IsPlainWord(const std::string& aText) {
  // Only unaccented letters pass. An empty name, or one with a slash, dot, space or digit, is
  // refused, and LoadLocalization then takes the fallback file.
  return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char aChar) {
    return (aChar >= 'A' && aChar <= 'Z') || (aChar >= 'a' && aChar <= 'z');
  });
}

// The caption file's text, or false (logged) when it is there but too large or unreadable.
bool ReadCaptionFileLogged(const std::filesystem::path& aFile, std::string& aText) {
  switch (ReadCaptionFile(aFile, aText)) {
    case CaptionFileStatus::Read:
      return true;
    // Missing is not logged: content without caption files is a normal case, and sounds then play
    // without captions.
    case CaptionFileStatus::Missing:
      return false;
    case CaptionFileStatus::TooLarge:
      engine::Log::Error("Captions: " + aFile.string() + " is larger than " + std::to_string(kMaxCaptionFileBytes) +
                         " bytes or cannot be measured; no captions are read from it");
      return false;
    case CaptionFileStatus::Unreadable:
      engine::Log::Error("Captions: " + aFile.string() + " cannot be read");
      return false;
  }
  return false;
}

}  // namespace

// The operations registered here can be called on a copy placed in a scene, so each begins by
// handing over through LiveInstead. One added here needs the same first step, or it would work on
// the copy's own empty channel table.
void StoryTimeSoundManager::Describe(engine::TypeBuilder<StoryTimeSoundManager>& t) {
  t.Field("pauseMouth", &StoryTimeSoundManager::pauseMouth);
  t.Operation("StopSoundEffect", &StoryTimeSoundManager::StopSoundEffect);
  t.Operation("StopLooping", &StoryTimeSoundManager::StopLooping);
  t.Operation("MuteChannel", &StoryTimeSoundManager::MuteChannel);
  t.Operation("UnmuteChannel", &StoryTimeSoundManager::UnmuteChannel);
  t.Operation("InitiateClosedCaptioning", &StoryTimeSoundManager::InitiateClosedCaptioning);
}

std::shared_ptr<engine::AudioClip> SharedClip(const engine::Asset& aAsset) {
  std::shared_ptr<engine::AudioClip> clip;
  // The clip is loaded by path, not taken from the reference, because the sources need shared
  // ownership. An empty path skips the load and ends in the same warning as a failed one.
  if (!aAsset.assetPath.empty()) clip = engine::Assets::Load<engine::AudioClip>(aAsset.assetPath);
  if (!clip) engine::Log::Warning("'" + aAsset.name + "' is not a sound clip of the content; it is not played");
  return clip;
}

// ---------------------------------------------------------------------------------------------------------------
// Creation and channels

StoryTimeSoundManager* StoryTimeSoundManager::GetInstance() {
  if (!instance) {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (runtime == nullptr) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("StoryTimeSoundManager");
    engine::DontDestroyOnLoad(object);
    // Has to be set before LoadLocalization, which returns at once while there is no instance and
    // fills the tables of this one.
    instance = object->AddComponent<StoryTimeSoundManager>();
    runtime->System<SoundSceneWatch>();
    LoadLocalization();
  }
  // Tested on every call, not just at creation, since the box belongs to a scene and the manager
  // outlives scenes. A newly found box must take on the captions switch at once.
  if (!instance->ccTextBox) {
    instance->ccTextBox = FindCaptionBox();
    instance->ApplyCaptionSwitch();
  }
  return instance.Get();
}

StoryTimeSoundManager* StoryTimeSoundManager::LiveInstead() {
  StoryTimeSoundManager* live = GetInstance();
  // Without a running engine GetInstance gives null, and so does this; the operation then runs on
  // the object it was called on.
  return live != this ? live : nullptr;
}

engine::AudioSource* StoryTimeSoundManager::FindChannel(const std::string& aChannel) const {
  const auto found = audioChannels.find(aChannel);
  return found == audioChannels.end() ? nullptr : found->second.Get();
}

engine::AudioSource* StoryTimeSoundManager::Channel(const std::string& aChannel) {
  if (engine::AudioSource* source = FindChannel(aChannel)) return source;
  // The platform's defaults (volume 1, no loop, priority 128) except that nothing plays on creation.
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  // ApplySoundSwitches reaches only channels that exist, so a new one has to read its switch here.
  source->mute = !IsSoundSwitchOn(ChannelSwitch(aChannel));
  // Also replaces an entry whose source is gone, because FindChannel reports such an entry as
  // null.
  audioChannels[aChannel] = source;
  return source;
}

bool StoryTimeSoundManager::ChannelPlaying(const std::string& aChannel) const {
  const engine::AudioSource* source = FindChannel(aChannel);
  return source != nullptr && source->isPlaying();
}

StoryTimeSoundManager::MutedChannelData* StoryTimeSoundManager::FindMuted(const std::string& aChannel) {
  const auto found = std::find_if(mutedChannels.begin(), mutedChannels.end(),
                                  [&](const MutedChannelData& aEntry) { return aEntry.channel == aChannel; });
  return found == mutedChannels.end() ? nullptr : &*found;
}

float StoryTimeSoundManager::MuteRule(const std::string& aChannel, float aVolume) {
  MutedChannelData* muted = FindMuted(aChannel);
  if (muted == nullptr) return aVolume;
  // Replaces the volume kept when the channel was muted. A looping channel muted at 0.8 and then
  // played at 0.5 comes back at 0.5.
  muted->tempVolume = aVolume;
  return 0.0f;
}

void StoryTimeSoundManager::Track(std::vector<ChannelRoutine>& aList, const std::string& aChannel,
                                  engine::RoutineHandle aHandle) {
  // Ended routines are cleared at each addition, so the list does not grow with the number of
  // sounds played.
  std::erase_if(aList, [](const ChannelRoutine& aRoutine) { return !aRoutine.handle.IsRunning(); });
  aList.push_back({aChannel, std::move(aHandle)});
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void StoryTimeSoundManager::PlaySound(std::shared_ptr<engine::AudioClip> aSound, const std::string& aChannel,
                                      bool aLoop, float aVolume, bool aEnableCaptions) {
  // Comes before the null test, so even a call without a clip leaves the channel in place.
  engine::AudioSource* source = Channel(aChannel);
  if (!aSound) return;
  const float volume = MuteRule(aChannel, aVolume);
  if (source->isPlaying()) source->Stop();
  source->loop = aLoop;
  // Length and name are read now because the clip is moved into the source below.
  const float length = aSound->length();
  const std::string name = aSound->name;
  if (aLoop) {
    source->clip = std::move(aSound);
    source->volume = volume;
    source->Play();
  } else {
    // A one-shot: the volume is a factor on the channel's own volume, which stays as it is.
    source->PlayOneShot(std::move(aSound), volume);
  }
  // Leaves out the portrait hold as well as the captions.
  if (!aEnableCaptions) return;
  StartCaptions(name, aChannel);
  if (IsVoiceOverChannel(aChannel)) Track(pendingHolds_, aChannel, StartCoroutine(StopAnim(length)));
}

void StoryTimeSoundManager::PlaySound(std::shared_ptr<engine::AudioClip> aSound, const std::string& aChannel,
                                      bool aLoop, float aStartTime, float aEndTime, float aVolume) {
  engine::AudioSource* source = Channel(aChannel);
  // Without a clip there is no section to play (nor a length to clamp to).
  if (!aSound) return;
  const float volume = MuteRule(aChannel, aVolume);
  if (source->isPlaying()) source->Stop();
  const float length = aSound->length();
  const std::string name = aSound->name;
  // The source's own loop would repeat the whole clip; a looping section is repeated by
  // LoopSoundAfterSeconds instead.
  source->loop = false;
  source->clip = std::move(aSound);
  source->volume = volume;
  source->Play();
  const float start = std::clamp(aStartTime, 0.0f, length);
  source->SetTime(start);
  // A section from 2 to 5 seconds of a 10 second clip lasts 3 seconds. An end before the start
  // gives 0, not a negative wait.
  const float duration = std::clamp(aEndTime - start, 0.0f, length);
  if (aLoop) {
    StartCoroutine(LoopSoundAfterSeconds(aChannel, start, duration));
  } else {
    Track(pendingStops_, aChannel, StartCoroutine(StopSoundAfterSeconds(aChannel, duration)));
  }
  StartCaptions(name, aChannel);
}

// Despite its name, aEndTime is the length of the section: for 2 to 5 seconds the caller passes 2
// and 3, and the clip goes back to 2 after every 3 seconds. The channel name is taken by value
// because the routine outlives the call that started it.
engine::Routine StoryTimeSoundManager::LoopSoundAfterSeconds(std::string aChannel, float aStartTime, float aEndTime) {
  while (true) {
    co_await engine::WaitForSeconds(aEndTime);
    // One pending request serves all channels, so the name must match before a loop takes it.
    // Clearing it keeps it from ending a later loop too.
    if (stopLoopingValue && stopLoopingChannel == aChannel) {
      // The section plays on from where it is to the end of the clip.
      stopLoopingValue = false;
      stopLoopingChannel.clear();
      co_return;
    }
    if (engine::AudioSource* source = FindChannel(aChannel)) source->SetTime(aStartTime);
  }
}

engine::Routine StoryTimeSoundManager::StopSoundAfterSeconds(std::string aChannel, float aTime) {
  co_await engine::WaitForSeconds(aTime);
  // Goes by name after the wait, so it stops whichever source holds the name by then.
  StopSoundEffect(aChannel);
}

void StoryTimeSoundManager::StopSoundEffect(const std::string& aChannel) {
  if (StoryTimeSoundManager* live = LiveInstead()) return live->StopSoundEffect(aChannel);
  engine::AudioSource* source = FindChannel(aChannel);
  if (source == nullptr) {
    engine::Log::Warning(kNoChannel + aChannel);
    return;
  }
  source->Stop();
}

void StoryTimeSoundManager::StopLooping(const std::string& aChannel) {
  if (StoryTimeSoundManager* live = LiveInstead()) return live->StopLooping(aChannel);
  stopLoopingChannel = aChannel;
  // Nothing stops here. The loop looks at the request when its current turn ends: asked 1 second
  // into a 3 second section, it reacts 2 seconds later.
  stopLoopingValue = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Volumes, names, priorities

float StoryTimeSoundManager::GetChannelVolume(const std::string& aChannel) {
  const engine::AudioSource* source = FindChannel(aChannel);
  if (source == nullptr) {
    engine::Log::Warning(kNoChannel + aChannel);
    // No real volume is negative, so a caller can tell a missing channel from a silent one. A
    // channel silenced by MuteChannel reports 0, not the volume kept for it.
    return -1.0f;
  }
  return source->volume;
}

void StoryTimeSoundManager::SetChannelVolume(const std::string& aChannel, float aVolume) {
  engine::AudioSource* source = FindChannel(aChannel);
  if (source == nullptr) {
    engine::Log::Warning(kNoChannel + aChannel);
    return;
  }
  source->volume = aVolume;
}

void StoryTimeSoundManager::SwapAudioChannels(const std::string& aChannelA, const std::string& aChannelB) {
  // Both names are checked first because the subscripts below would add an empty entry for an
  // unknown one.
  if (FindChannel(aChannelA) == nullptr || FindChannel(aChannelB) == nullptr) return;
  std::swap(audioChannels[aChannelA], audioChannels[aChannelB]);
  ApplySoundSwitches();  // the switches follow the names, not the sources
}

void StoryTimeSoundManager::ApplySoundSwitches() {
  for (const auto& [name, source] : audioChannels) {
    // Sets the mute flag and leaves the volume alone, so switching back on needs no stored volume.
    if (source) source->mute = !IsSoundSwitchOn(ChannelSwitch(name));
  }
  ApplyCaptionSwitch();
}

void StoryTimeSoundManager::ApplyCaptionSwitch() {
  if (!ccTextBox) ccTextBox = FindCaptionBox();
  if (!ccTextBox) return;
  // Components, not objects, are switched, so that the story's own showing and hiding of the box stays its own.
  const bool on = IsSoundSwitchOn(SoundSwitch::Captions);
  ccTextBox->SetEnabled(on);
  // The parent's Image is hidden along with the text, or an empty panel would stay on screen. A
  // box without a parent or Image just loses its text.
  if (engine::Transform* panel = ccTextBox->transform()->parent()) {
    if (auto* box = panel->gameObject()->GetComponent<engine::Image>()) box->SetEnabled(on);
  }
}

void StoryTimeSoundManager::SetChannelPriority(const std::string& aChannel, int aPriority) {
  // Creating the channel lets a priority be set before the first play, which then uses the same
  // source.
  Channel(aChannel)->priority = aPriority;
}

void StoryTimeSoundManager::MuteChannel(const std::string& aChannel) {
  if (StoryTimeSoundManager* live = LiveInstead()) return live->MuteChannel(aChannel);
  // A second mute must not store again: the volume is already 0 and would replace the one to
  // restore.
  if (FindMuted(aChannel) != nullptr) return;
  engine::AudioSource* source = FindChannel(aChannel);
  // A channel that does not exist yet is entered too, so that its first play is silent; MuteRule
  // then puts that play's volume in place of the 0.
  mutedChannels.push_back({source ? source->volume : 0.0f, aChannel});
  if (source != nullptr) source->volume = 0.0f;
}

void StoryTimeSoundManager::UnmuteChannel(const std::string& aChannel) {
  if (StoryTimeSoundManager* live = LiveInstead()) return live->UnmuteChannel(aChannel);
  MutedChannelData* muted = FindMuted(aChannel);
  if (muted == nullptr) return;
  if (engine::AudioSource* source = FindChannel(aChannel)) source->volume = muted->tempVolume;
  // The pointer's distance from the start of the vector is the entry's index. The erase
  // invalidates the pointer, so the volume is read before it.
  mutedChannels.erase(mutedChannels.begin() + (muted - mutedChannels.data()));
}

// ---------------------------------------------------------------------------------------------------------------
// Captions and portraits

void StoryTimeSoundManager::StartCaptions(const std::string& aSoundName, const std::string& aChannel) {
  // A clip without captions leaves the earlier lines running, and they still belong to the channel
  // that started them.
  if (ccMap.contains(aSoundName)) captionChannel_ = aChannel;
  InitiateClosedCaptioning(aSoundName);
}

void StoryTimeSoundManager::InitiateClosedCaptioning(const std::string& aSoundName) {
  if (StoryTimeSoundManager* live = LiveInstead()) return live->InitiateClosedCaptioning(aSoundName);
  if (const auto caption = ccMap.find(aSoundName); caption != ccMap.end()) {
    // Lines of the previous clip not shown yet never are; the line on show stays until replaced.
    for (const engine::RoutineHandle& routine : ccCoroutines) StopCoroutine(routine);
    ccCoroutines.clear();
    // Copied: a caption routine must not depend on the table entry staying where it is.
    const ClosedCaption lines = caption->second;
    // The two lists may differ in length: 4 times with 3 texts give 3 lines.
    const size_t count = std::min(lines.time.size(), lines.text.size());
    // All lines start together, each with its own wait, so times count from this call and not from
    // the line before. Times of 0, 2.5 and 6 show their texts at those seconds.
    for (size_t i = 0; i < count; ++i)
      ccCoroutines.push_back(StartCoroutine(DisplayClosedCaption(lines.time[i], lines.text[i])));
  }
  // Looked up apart from the captions, so a clip may have a speaker and no lines, or the reverse.
  // The portrait changes at once, without a wait.
  if (const auto speaker = mugMap.find(aSoundName); speaker != mugMap.end()) {
    engine::Log::Info("Found key for mug");
    const int index = Mugshots::PortraitIndex(speaker->second);
    if (Mugshots* mugshots = FindMugshots()) {
      engine::Log::Info("Active now lmao");
      mugshots->Show(index);
    }
  }
}

engine::Routine StoryTimeSoundManager::DisplayClosedCaption(float aDelay, std::string aValue) {
  co_await engine::WaitForSeconds(aDelay);
  // A scene loaded since the manager last looked has a caption box of its own.
  if (!ccTextBox) ccTextBox = FindCaptionBox();
  if (ccTextBox) ccTextBox->text = aValue;
}

engine::Routine StoryTimeSoundManager::StopAnim(float aTime) {
  // The length comes in whole and the half second is taken off here: a 3.25 second clip is held
  // after 2.75.
  co_await engine::WaitForSeconds(aTime - 0.5f);
  engine::Log::Info("Done waiting " + DecimalText(aTime));
  // Looked up after the wait, since a scene load in between brings other portraits or none.
  if (Mugshots* mugshots = FindMugshots()) mugshots->PauseAnim();
}

void StoryTimeSoundManager::OnSceneLoaded() {
  ccTextBox = FindCaptionBox();
  ApplyCaptionSwitch();
  // Lines whose channel still plays go on in the new scene's box. An empty name means no play has
  // claimed the lines, and they are left alone.
  if (!captionChannel_.empty() && !ChannelPlaying(captionChannel_)) {
    for (const engine::RoutineHandle& routine : ccCoroutines) StopCoroutine(routine);
    ccCoroutines.clear();
    captionChannel_.clear();
  }
  for (std::vector<ChannelRoutine>* routines : {&pendingStops_, &pendingHolds_}) {
    std::erase_if(*routines, [this](const ChannelRoutine& aRoutine) {
      if (ChannelPlaying(aRoutine.channel)) return false;
      // Dropping the handle would not end the routine, so it is stopped explicitly before its
      // entry goes.
      StopCoroutine(aRoutine.handle);
      return true;
    });
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Caption files

std::string StoryTimeSoundManager::GetSystemLanguage() {
  if (engine::PlatformServices* services = engine::PlatformServices::Current()) {
    return services->application().systemLanguage();
  }
  // Without platform services the language is worked out from the preferred locales.
  return engine::ResolveSystemLanguage("", engine::PreferredLocales());
}

void StoryTimeSoundManager::LoadLocalization() {
  if (!instance || engine::Assets::ContentRoot().empty()) return;
  const std::filesystem::path resources = engine::Assets::ContentRoot() / "Resources";
  const std::string language = GetSystemLanguage();
  std::string name = "strings_" + language;
  std::string text;
  // With an error code the file test returns false on failure instead of throwing, which leads to
  // the fallback.
  std::error_code error;
  // The language's own file when there is one (even a broken one), else the fallback.
  if (!IsPlainWord(language) || !std::filesystem::is_regular_file(resources / (name + ".xml"), error)) {
    name = "strings";
  }
  // Returns before the tables are touched, so a failed read leaves them as they were.
  if (!ReadCaptionFileLogged(resources / (name + ".xml"), text)) return;
  CaptionTables tables;
  ReadCaptionDocument(text, name, tables);
  // Both tables are replaced only after the document has been read. Caption lines already running
  // hold their own copies of the text.
  instance->ccMap = std::move(tables.ccMap);
  instance->mugMap = std::move(tables.mugMap);
}

}  // namespace Tarnwick::StoryTime
