/*
 * Plays the game by itself through the input device. Each Poll advances clock_, handles a newly
 * loaded scene, lets the plays that recognise the scene direct the shared hands_, and then
 * performs the hands' work on the device. A change in the story positions or a play's own report
 * counts as progress; too long without either ends the run as failed. Playthroughs are counted by
 * returns to the title menu. All times are measured on clock_, and a negative reportAt_ or quitAt_
 * means that nothing is due.
 */
#include "game/autopilot/Autopilot.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"
#include "game/story/StoryTimeController.h"

namespace autopilot {

namespace {

// Loading a scene other than these two marks a story as being played.
constexpr const char* kTitleMenu = "TitleMenu";
constexpr const char* kSplash = "Splash";

// Counts scene loads, so that the autopilot sees a scene loaded again under the same name.
class SceneLoads final : public engine::RuntimeSystem {
 public:
  explicit SceneLoads(engine::Runtime&) {}
  void OnSceneLoaded(engine::Scene&) override { ++count; }
  uint64_t count = 0;
};

// Rounds to one decimal: 123.46 gives "123.5 MB".
std::string Megabytes(double aValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", aValue);
  return text;
}

}  // namespace

ResidentMemory ReadResidentMemory() {
  ResidentMemory memory;
  // Where this file cannot be opened the loop never runs, and the result keeps its default
  // figures.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    double kilobytes = 0.0;
    // A line such as "VmRSS: 204800 kB" yields the key with its colon and 204800, which becomes
    // 200 MB. Lines whose second field is no number fail to parse, but their keys match neither
    // test.
    fields >> key >> kilobytes;
    if (key == "VmRSS:") memory.currentMegabytes = kilobytes / 1024.0;
    if (key == "VmHWM:") memory.peakMegabytes = kilobytes / 1024.0;
  }
  return memory;
}

Autopilot::Autopilot(engine::Runtime& aRuntime, AutopilotSettings aSettings,
                     std::vector<std::unique_ptr<AutopilotPlay>> aPlays)
    : settings_(aSettings), plays_(std::move(aPlays)) {
  // Asks for the counter already here, so that loads before the first Poll can be counted.
  aRuntime.System<SceneLoads>();
}

std::vector<Autopilot::StoryPosition> Autopilot::StoryPositions() const {
  std::vector<StoryPosition> positions;
  for (auto* controller : engine::FindObjectsOfType<Tarnwick::StoryTime::StoryTimeController>()) {
    // A negative index turns into a huge size_t, so the signed test below must stay beside the
    // range test. With three sequences, index 3 or -1 leaves event at -1, as does an empty
    // sequence reference.
    const auto index = static_cast<size_t>(controller->sequenceIndex);
    int32_t event = -1;
    if (controller->sequenceIndex >= 0 && index < controller->allSequences.size()) {
      if (const auto* sequence = controller->allSequences[index].sequence.Get()) event = sequence->eventIndex;
    }
    // The index is stored even when out of range, so a step past the last sequence still shows as
    // a change.
    positions.push_back({controller, controller->sequenceIndex, event});
  }
  return positions;
}

void Autopilot::OnSceneLoaded(engine::Runtime& aRuntime) {
  const std::string& name = aRuntime.activeScene().name;
  for (auto& play : plays_) play->Reset();
  // Lets go before the plays act in the new scene, so that no hold from the old one is carried on.
  hands_.Release();
  sceneStart_ = clock_;
  lastProgress_ = clock_;
  positions_.clear();

  const ResidentMemory memory = ReadResidentMemory();
  engine::Log::Info("autopilot: '" + name + "' loaded; resident memory " + Megabytes(memory.currentMegabytes) +
                    " (peak " + Megabytes(memory.peakMegabytes) + ")");
  // An empty name means no scene has been seen yet. In one-scene runs the next load ends the run,
  // even a reload of the same scene, and skips the playthrough count.
  if (firstScene_.empty()) {
    firstScene_ = name;
  } else if (settings_.oneScene) {
    engine::Log::Info("autopilot: '" + firstScene_ + "' played to its end; '" + name + "' comes next");
    aRuntime.RequestQuit();
    return;
  }
  // Title menu, story scene, title menu counts one playthrough; arriving from the splash or at the
  // start counts none. Clearing storyPlayed_ keeps a reload of the menu from counting again.
  if (name == kTitleMenu && storyPlayed_) {
    storyPlayed_ = false;
    ++playthroughsDone_;
    reportAt_ = clock_ + kSettleSeconds;
    if (playthroughsDone_ >= settings_.playthroughs) quitAt_ = clock_ + kLingerSeconds;
  } else if (name != kTitleMenu && name != kSplash) {
    storyPlayed_ = true;
  }
}

void Autopilot::Poll(engine::InputPollContext& aContext) {
  engine::Runtime& runtime = aContext.runtime;
  clock_ += aContext.deltaTime;
  if (failed_) return;
  // Compares counts, not names. Several loads between two polls are handled once, for the scene
  // that is active now.
  const uint64_t loads = runtime.System<SceneLoads>().count;
  if (loads != loadsSeen_) {
    loadsSeen_ = loads;
    OnSceneLoaded(runtime);
  }
  if (reportAt_ >= 0.0 && clock_ >= reportAt_) {
    // Disarms the report, so it is logged once per return.
    reportAt_ = -1.0;
    const ResidentMemory memory = ReadResidentMemory();
    engine::Log::Info("autopilot: back at the title menu after playthrough " + std::to_string(playthroughsDone_) +
                      " of " + std::to_string(settings_.playthroughs) + "; resident memory " +
                      Megabytes(memory.currentMegabytes) + " (peak " + Megabytes(memory.peakMegabytes) + ")");
  }
  if (quitAt_ >= 0.0 && clock_ >= quitAt_) {
    engine::Log::Info("autopilot: " + std::to_string(playthroughsDone_) + " playthrough(s) done; quitting");
    runtime.RequestQuit();
    quitAt_ = -1.0;
  }
  // Once the run is ending no play moves (the last playthrough's title menu is left as it is); the hands only
  // lift what they still hold.
  if (runtime.quitRequested() || playthroughsDone_ >= settings_.playthroughs) {
    hands_.Perform(aContext.device);
    return;
  }

  std::vector<StoryPosition> positions = StoryPositions();
  // Covers controller, sequence index and event index, so a story staying on one event does not
  // renew the patience.
  if (positions != positions_) {
    positions_ = std::move(positions);
    lastProgress_ = clock_;
  }

  const SceneView scene(runtime, settings_.seed, clock_ - sceneStart_, aContext.screenSize);
  std::vector<std::string> waiting;
  for (auto& play : plays_) {
    // More than one play may recognise a scene; they step in list order and share the same hands.
    if (!play->Recognises(scene)) continue;
    PlayContext context(play->Name(), scene, hands_);
    play->Step(context);
    if (context.progressed()) lastProgress_ = clock_;
    if (!context.waiting().empty()) waiting.push_back(std::string(play->Name()) + ": " + context.waiting());
  }
  // Runs after every play has stepped, so the device sees the combined outcome of this poll.
  hands_.Perform(aContext.device);

  if (clock_ - lastProgress_ > kPatienceSeconds) GiveUp(runtime, scene, waiting);
}

void Autopilot::GiveUp(engine::Runtime& aRuntime, const SceneView& aScene, const std::vector<std::string>& aWaiting) {
  // Each part brings its own leading "; ", so the text can be joined straight onto the message.
  std::string what;
  for (const WaitingTrigger& wait : aScene.WaitingTriggers()) what += "; " + wait.Describe();
  for (const std::string& text : aWaiting) what += "; " + text;
  if (what.empty()) what = "; nothing in the scene waits on the story, and no play knows this scene";
  engine::Log::Error("autopilot: gave up on scene '" + aScene.name() + "' after " +
                     std::to_string(static_cast<int>(kPatienceSeconds)) + " s without progress" + what);
  // Makes later polls return early, so giving up is logged once.
  failed_ = true;
  aRuntime.RequestQuit();
}

}  // namespace autopilot
