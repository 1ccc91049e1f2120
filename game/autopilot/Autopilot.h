#pragma once
// The autopilot (--autopilot): an input backend that plays the app by itself through the input layer only. Each
// frame it steps the plays that recognise the running scene (AutopilotPlay.h), writes their hands' input into the
// device, watches the story move on and gives up on a scene that does not: after kPatienceSeconds without
// progress it logs an error naming what it could not answer and ends the run, and failed() turns true.
//
// Every scene load is logged with the resident memory. A run goes round the chain: every return to the title menu
// after a story scene ends a playthrough (logged too); after the last one the autopilot quits a second later. In
// one-scene mode it quits as soon as the first scene has handed over to the next.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "game/autopilot/AutopilotPlay.h"

namespace autopilot {

struct AutopilotSettings {
  uint64_t seed = 0;      // the run's --seed, for the plays' choices
  int playthroughs = 1;   // rounds of the chain before the autopilot quits
  bool oneScene = false;  // quit once the first scene has handed over
};

class Autopilot : public engine::InputBackend {
 public:
  // Seconds of unscaled time a scene may go without progress before the autopilot gives up on it.
  static constexpr double kPatienceSeconds = 60.0;
  // Seconds the title menu shows after the last playthrough before the autopilot quits.
  static constexpr double kLingerSeconds = 1.0;
  // Seconds the title menu shows before a playthrough's resident memory is read: by then its first frames have
  // drawn its pictures and the last scene's leftovers have gone, so that the reading does not depend on how much
  // of that work the load's own frame had time for.
  static constexpr double kSettleSeconds = 0.5;

  // Call before the first scene loads, so that its load is seen.
  Autopilot(engine::Runtime& aRuntime, AutopilotSettings aSettings, std::vector<std::unique_ptr<AutopilotPlay>> aPlays);

  void Poll(engine::InputPollContext& aContext) override;

  // The autopilot gave up on a scene.
  bool failed() const { return failed_; }
  int playthroughsDone() const { return playthroughsDone_; }

 private:
  // Where every story controller stands: changes mean the story moved on.
  struct StoryPosition {
    const void* controller;
    int32_t sequenceIndex;
    int32_t eventIndex;
    bool operator==(const StoryPosition&) const = default;
  };
  void OnSceneLoaded(engine::Runtime& aRuntime);
  std::vector<StoryPosition> StoryPositions() const;
  void GiveUp(engine::Runtime& aRuntime, const SceneView& aScene, const std::vector<std::string>& aWaiting);

  AutopilotSettings settings_;
  std::vector<std::unique_ptr<AutopilotPlay>> plays_;
  Hands hands_;
  uint64_t loadsSeen_ = 0;
  std::string firstScene_;
  double clock_ = 0.0;  // unscaled seconds since the run began
  double sceneStart_ = 0.0;
  double lastProgress_ = 0.0;
  double quitAt_ = -1.0;
  double reportAt_ = -1.0;  // when the playthrough just ended is reported
  std::vector<StoryPosition> positions_;
  bool storyPlayed_ = false;  // a story scene was played since the last title menu
  int playthroughsDone_ = 0;
  bool failed_ = false;
};

// Resident memory of this process in megabytes, now and at its peak (0 where the system does not tell).
struct ResidentMemory {
  double currentMegabytes = 0.0;
  double peakMegabytes = 0.0;
};
ResidentMemory ReadResidentMemory();

}  // namespace autopilot
