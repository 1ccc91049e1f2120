#pragma once
// Story action: lays the four pieces of the transform puzzle out as a 2 × 2 picture around the origin. The left
// pieces' left edges line up at x = -6.4056 whatever their width, the right pieces start 0.035 right of the
// centre line, and the rows meet at y = 0 (for pieces whose sprites are centred on their own positions).

#include "engine/core/Bounds.h"
#include "game/story/StoryTimeAction.h"
#include "game/story/StoryTimeObject.h"

class PositionPuzzle : public Tarnwick::StoryTime::StoryTimeAction {
 public:
  ENGINE_TYPE(PositionPuzzle)
  static void Describe(engine::TypeBuilder<PositionPuzzle>& t);
  static constexpr float kPictureWidth = 12.8112f;
  static constexpr float kSeam = 0.07f;

  Tarnwick::StoryTime::StoryTimeGameObject topLeft{this};
  Tarnwick::StoryTime::StoryTimeGameObject topRight{this};
  Tarnwick::StoryTime::StoryTimeGameObject bottomLeft{this};
  Tarnwick::StoryTime::StoryTimeGameObject bottomRight{this};

  void DoEnable(Tarnwick::StoryTime::StoryTimeSequence& aParentSequence) override;

  // The size of a piece standing at the origin: the box from the origin around its own sprite renderer and
  // every active, enabled sprite renderer in it and its children.
  static engine::Vector3 MeasurePiece(const engine::GameObject& aPiece);
};
