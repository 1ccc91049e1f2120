#include "game/autopilot/Plays.h"

namespace autopilot {

// Each play's factory, defined in its own file under plays/.
std::unique_ptr<AutopilotPlay> MakeMenuPlay();
std::unique_ptr<AutopilotPlay> MakeRobotSelectionPlay();
std::unique_ptr<AutopilotPlay> MakePuzzlePlay();
std::unique_ptr<AutopilotPlay> MakeGasCanistersPlay();
std::unique_ptr<AutopilotPlay> MakeRacePlay();
std::unique_ptr<AutopilotPlay> MakeShootPlay();
std::unique_ptr<AutopilotPlay> MakeCatchPlay();
std::unique_ptr<AutopilotPlay> MakeCardsPlay();
std::unique_ptr<AutopilotPlay> MakePagesPlay();
std::unique_ptr<AutopilotPlay> MakeStoryPlay();

// Every play, one line each, in the order they are asked and stepped: the plays of particular scenes first, the
// story play (which answers the story's triggers in any scene) last.
std::vector<std::unique_ptr<AutopilotPlay>> MakePlays() {
  std::vector<std::unique_ptr<AutopilotPlay>> plays;
  plays.push_back(MakeMenuPlay());
  plays.push_back(MakeRobotSelectionPlay());
  plays.push_back(MakePuzzlePlay());
  plays.push_back(MakeGasCanistersPlay());
  plays.push_back(MakeRacePlay());
  plays.push_back(MakeShootPlay());
  plays.push_back(MakeCatchPlay());
  plays.push_back(MakeCardsPlay());
  plays.push_back(MakePagesPlay());
  plays.push_back(MakeStoryPlay());
  return plays;
}

}  // namespace autopilot
