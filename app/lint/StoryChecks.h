#pragma once
// Checks of story scripts and of the sequences that load them: what the sequence runner would trip over at run
// time, found before the story is played.

#include <string>
#include <unordered_set>
#include <vector>

#include "app/lint/LintReport.h"
#include "engine/data/TypeRegistry.h"
#include "game/story/StoryTimeScriptData.h"
#include "game/story/StoryTimeSequence.h"

namespace gearlings::lint {

// A clip that a script plays on the narration channel, where captions and portraits are started.
struct VoiceUse {
  std::string clip;  // the clip's name, which caption entries are keyed by
  std::string file;
  std::string place;
};

class StoryChecks {
 public:
  explicit StoryChecks(LintReport& aReport) : report_(aReport) {}

  // The script on its own (once per script file): broken entries, repeated event GUIDs, branch targets beyond the
  // script, loops of actions and branches that no trigger breaks, scene names that name no scene.
  void CheckScript(const std::string& aFile, const Tarnwick::StoryTime::StoryTimeScriptData& aScript);
  // A sequence against the script it loads: every by-name reference of an event must have its entry in the
  // event's table in cachedObjects, every run-time key must be recorded by an action of the script, and tables
  // for events the script lacks are reported. Clips played on "vo" are collected for the caption checks.
  void CheckSequence(const std::string& aSceneFile, const std::string& aPlace,
                     Tarnwick::StoryTime::StoryTimeSequence& aSequence, const std::string& aScriptFile,
                     const Tarnwick::StoryTime::StoryTimeScriptData& aScript);
  // String fields of a component or event that name a scene ("nextSceneName", "sceneName", ...) must name one.
  void CheckSceneNames(const std::string& aFile, const std::string& aPlace, const engine::Reflectable& aValue);

  const std::vector<VoiceUse>& voiceUses() const { return voiceUses_; }

 private:
  void CheckLoops(const std::string& aFile, const Tarnwick::StoryTime::StoryTimeScriptData& aScript);

  LintReport& report_;
  std::vector<VoiceUse> voiceUses_;
};

// "scriptEvents[3] (PlaySound)": the place of an event in its script.
std::string EventPlace(size_t aIndex, const Tarnwick::StoryTime::StoryTimeEvent* aEvent);

}  // namespace gearlings::lint
