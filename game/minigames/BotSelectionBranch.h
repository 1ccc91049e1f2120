#pragma once
// Branches on the chosen robot: the target of BotSelection::currentBot, or the next event when nothing (or an
// unknown name) was chosen.

#include "game/story/StoryTimeBranch.h"

class BotSelectionBranch : public Tarnwick::StoryTime::StoryTimeBranch {
 public:
  ENGINE_TYPE(BotSelectionBranch)
  static void Describe(engine::TypeBuilder<BotSelectionBranch>& t);
  BranchTo vessik;
  BranchTo fizzwick;
  BranchTo dorrin;
  BranchTo tormund;
  BranchTo crankel;
  BranchTo nimbrel;
  BranchTo Evaluate() override;
};
