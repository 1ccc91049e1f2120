/*
 * Runs the story's audio actions one at a time and checks what they do to audio sources and to the
 * channels of the sound manager. A test fills in an action's fields and calls DoEnable itself with
 * the fixture's sequence; it then steps the runtime, which carries fades and loops on frame by
 * frame. Some actions find their source by channel name, while others get a source or clip through
 * the event's object table, which Refer fills. The cross-fade tests also depend on which source
 * stands behind a name, since a finished fade swaps the two names.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/sound/AudioActions.h"
#include "game/story/StoryTimeSequence.h"

using namespace Tarnwick::StoryTime;

namespace {

class AudioActionsTest : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    sequence = engine::GameObject::Create("Sequence")->AddComponent<StoryTimeSequence>();
  }
  // Points aReference of aEvent at aObject through the event's own table.
  void Refer(StoryTimeEvent& aEvent, StoryTimeEvent::StoryTimeObjectParent& aReference, engine::AnyObject aObject) {
    aReference.name = "target";
    // Starts from an empty dictionary, so "target" is the only name in it. The table belongs to
    // the fixture and is shared: a second call also changes what an action set up earlier finds
    // under that name.
    table.dictionary.emplace();
    (*table.dictionary)["target"] = std::move(aObject);
    aEvent.relaventObjects = &table;
  }
  void ReferClip(StoryTimeEvent& aEvent, StoryTimeEvent::StoryTimeObjectParent& aReference, const std::string& aClip) {
    Refer(aEvent, aReference, engine::AnyObject{{}, Clip(aClip)});
  }

  StringObjectDictionary table;
  StoryTimeSequence* sequence = nullptr;
};

// The fade sets start + progress x (end - start) at once and then once per frame, and the final value exactly
// once it has run past its time. A fade time of 0 lands on the final value at the first step.
TEST_F(AudioActionsTest, VolumeFadesFrameByFrame) {
  struct Case {
    const char* name;
    float fadeTime;
    std::vector<float> volumes;  // at DoEnable, then after each frame of 0.25 s
  };
  // With a fade of 1 s and frames of 0.25 s the progress is 0, 0.25, 0.5, 0.75 and 1, which takes
  // the volume from 1.0 to 0.0; the sixth value is the separate final set.
  const std::vector<Case> cases = {
      {"one second", 1.0f, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
      {"no time", 0.0f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    for (const bool bySource : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bySource ? ", source" : ", channel"));
      StoryTimeSoundManager& manager = Manager();
      manager.PlaySound(Clip("tone"), "fade", true, 1.0f);
      engine::AudioSource* target = manager.FindChannel("fade");
      runtime.Step(0.25);  // DoEnable runs in a frame of 0.25 s
      engine::LogCapture log;
      std::unique_ptr<StoryTimeAction> action;
      if (bySource) {
        auto fade = std::make_unique<LerpSourceVolume>();
        Refer(*fade, fade->source, engine::AnyObject{engine::Ref<engine::Object>(target), nullptr});
        fade->fadeTime = c.fadeTime;
        fade->finalValue = 0.0f;
        action = std::move(fade);
      } else {
        auto fade = std::make_unique<LerpSoundVolume>();
        fade->channelName = "fade";
        fade->fadeTime = c.fadeTime;
        fade->finalValue = 0.0f;
        action = std::move(fade);
      }
      action->DoEnable(*sequence);
      std::vector<float> seen = {target->volume};
      for (size_t i = 1; i < c.volumes.size(); ++i) {
        // A frame that sets nothing would leave -5 in the list. Without this the last two zeros of
        // the long fade would look the same whether or not the final set took place.
        target->volume = -5.0f;  // whatever a frame sets shows
        runtime.Step(0.25);
        seen.push_back(target->volume);
      }
      EXPECT_EQ(seen, c.volumes);
      target->volume = 0.5f;
      runtime.Step(0.25);
      EXPECT_FLOAT_EQ(target->volume, 0.5f) << "the fade has ended";
      EXPECT_TRUE(log.Entries().empty());
      // Both kinds of fade use the channel name "fade", so the manager goes away with its looping
      // tone before the next pass asks for one.
      engine::DestroyImmediate(manager.gameObject());
    }
  }
}

TEST_F(AudioActionsTest, ChannelFadeOfAMissingChannelWarnsAtEveryStep) {
  Manager();
  runtime.Step(0.25);
  engine::LogCapture log;
  LerpSoundVolume fade;
  fade.channelName = "nowhere";
  fade.fadeTime = 0.5f;
  fade.finalValue = 1.0f;
  fade.DoEnable(*sequence);
  // Reading the volume of a missing channel gives -1, and the fade keeps that as its start value
  // instead of giving up, hence a warning at each later set as well.
  EXPECT_FLOAT_EQ(fade.startValue, -1.0f);
  runtime.Step(0.25);
  runtime.Step(0.25);
  runtime.Step(0.25);
  // Read once, then set at 0, 0.25 and 0.5 s, then the final set.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No audio channel named: nowhere"), 5);
}

TEST_F(AudioActionsTest, RestartAudioRewindsAndSetsTheVolumeWithoutPlaying) {
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = Clip("tone");
  // A position other than 0 makes the rewind visible; the source is never played here, so it must
  // still be silent after the restart.
  source->SetTime(1.5f);
  RestartAudio restart;
  Refer(restart, restart.targetSource, engine::AnyObject{engine::Ref<engine::Object>(source), nullptr});
  restart.volume = 0.3f;
  restart.DoEnable(*sequence);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  Steps(5);
  EXPECT_FALSE(source->isPlaying());
}

// After a cross-fade the channel's name plays the new sound and "crossfadeaudio" the old one, silent; the next
// cross-fade plays on "crossfadeaudio" and so stops it.
TEST_F(AudioActionsTest, CrossfadeSwapsAndTheNextOneStopsTheSilentOldSource) {
  StoryTimeSoundManager& manager = Manager();
  manager.PlaySound(Clip("tone"), "mus", true, 1.0f);
  engine::AudioSource* oldSource = manager.FindChannel("mus");
  // These 0.1 s of the old sound alone at volume 1 are the reference that the loudness check at
  // the end measures against.
  Steps(6);
  CrossfadeAudio first;
  ReferClip(first, first.newSound, "three_lines");
  first.channel = "mus";
  first.newSoundLoop = true;
  first.newSoundStartVolume = 0.2f;
  first.newSoundFinalVolume = 0.9f;
  first.fadeTime = 0.5f;
  first.DoEnable(*sequence);
  EXPECT_FLOAT_EQ(first.startFadeDownValue, 1.0f);
  EXPECT_FLOAT_EQ(first.startFadeUpValue, 0.2f);
  engine::AudioSource* newSource = manager.FindChannel("crossfadeaudio");
  // 15 frames are 0.25 s, half of the fade: the old sound is halfway from 1 to 0, the new one
  // halfway from 0.2 to 0.9, at 0.55. The tolerances allow for one frame, which moves the volumes
  // by about 0.033 and 0.023.
  Steps(15);
  EXPECT_NEAR(oldSource->volume, 0.5f, 0.04f);
  EXPECT_NEAR(newSource->volume, 0.55f, 0.03f);
  // 45 frames in all, 0.75 s, are well past the fade of 0.5 s. Both fades, down and up, must have
  // ended before the names are swapped.
  Steps(30);
  EXPECT_EQ(first.completedFades, 2);
  EXPECT_EQ(manager.FindChannel("mus"), newSource);
  EXPECT_EQ(manager.FindChannel("crossfadeaudio"), oldSource);
  EXPECT_FLOAT_EQ(newSource->volume, 0.9f);
  EXPECT_FLOAT_EQ(oldSource->volume, 0.0f);
  EXPECT_TRUE(oldSource->isPlaying()) << "the old loop goes on, silent";
  const double settled = Now();
  // Gives 0.5 s of settled output, which the window from 0.05 to 0.45 s after the swap needs.
  Steps(30);

  CrossfadeAudio second;
  table = {};
  ReferClip(second, second.newSound, "short");
  second.channel = "mus";
  second.newSoundStartVolume = 0.5f;
  second.fadeTime = 0.25f;
  second.DoEnable(*sequence);
  EXPECT_FALSE(oldSource->clipPlaying()) << "the second cross-fade's play stopped the old loop";
  EXPECT_FLOAT_EQ(second.startFadeUpValue, 0.0f) << "a one-shot leaves the channel's own volume (0)";

  const soundtest::Wav wav = Output();
  EXPECT_NEAR(wav.Rms(settled + 0.05, settled + 0.45), 0.9 * wav.Rms(0.02, 0.09), 0.03)
      << "only the new sound is heard, at its final volume";
}

// A cross-fade towards a channel that never played makes it first, so the swap happens and the new sound ends up
// under that name without a warning at every frame.
TEST_F(AudioActionsTest, CrossfadeTowardsANewChannel) {
  StoryTimeSoundManager& manager = Manager();
  engine::LogCapture log;
  CrossfadeAudio fade;
  ReferClip(fade, fade.newSound, "tone");
  fade.channel = "fresh";
  fade.newSoundLoop = true;
  fade.newSoundStartVolume = 0.0f;
  fade.newSoundFinalVolume = 1.0f;
  fade.fadeTime = 0.25f;
  fade.DoEnable(*sequence);
  // Fetched before the fade ends, because the swap then moves this source to the name "fresh".
  engine::AudioSource* newSource = manager.FindChannel("crossfadeaudio");
  Steps(20);
  EXPECT_EQ(manager.FindChannel("fresh"), newSource);
  EXPECT_FLOAT_EQ(newSource->volume, 1.0f);
  EXPECT_TRUE(newSource->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No audio channel named"), 0);
}

TEST_F(AudioActionsTest, ChannelActionsReachTheManager) {
  StoryTimeSoundManager& manager = Manager();
  PlaySoundChunk chunk;
  ReferClip(chunk, chunk.sound, "tone");
  chunk.channel = "c";
  chunk.loop = true;
  chunk.startTime = 0.5f;
  chunk.endTime = 1.0f;
  chunk.DoEnable(*sequence);
  EXPECT_FLOAT_EQ(manager.FindChannel("c")->time(), 0.5f);
  // The chunk runs from 0.5 to 1.0 s, which is 30 frames. After 29 the loop has not yet reached
  // its turn, so the request is still pending; the next frame takes it, and 30 more carry the
  // position to 1.5 s instead of back to 0.5 s.
  Steps(29);
  StopLoopingSound stopLooping;
  stopLooping.channel = "c";
  stopLooping.DoEnable(*sequence);
  EXPECT_TRUE(manager.stopLoopingValue);
  Steps(1);
  EXPECT_FALSE(manager.stopLoopingValue) << "the loop took the request at its turn";
  Steps(30);
  EXPECT_TRUE(manager.FindChannel("c")->isPlaying()) << "playing on to the end of the clip";
  EXPECT_NEAR(manager.FindChannel("c")->time(), 1.5f, 0.02f);

  SetAudioChannelPriority priority;
  priority.channel = "c";
  priority.priority = 7;
  priority.DoEnable(*sequence);
  EXPECT_EQ(manager.FindChannel("c")->priority, 7);
  StopSound stop;
  stop.channel = "c";
  stop.DoEnable(*sequence);
  EXPECT_FALSE(manager.FindChannel("c")->isPlaying());
}

}  // namespace
