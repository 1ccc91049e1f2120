/*
 * Lays out the puzzle picture when the story enables the action. The pieces are first brought to
 * the origin, then each is measured there and shifted into its corner, so the layout follows the
 * sprites' real sizes.
 */
#include "game/minigames/PositionPuzzle.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(PositionPuzzle, "PositionPuzzle", Tarnwick::StoryTime::StoryTimeAction)

void PositionPuzzle::Describe(engine::TypeBuilder<PositionPuzzle>& t) {
  t.Field("topLeft", &PositionPuzzle::topLeft);
  t.Field("topRight", &PositionPuzzle::topRight);
  t.Field("bottomLeft", &PositionPuzzle::bottomLeft);
  t.Field("bottomRight", &PositionPuzzle::bottomRight);
}

engine::Vector3 PositionPuzzle::MeasurePiece(const engine::GameObject& aPiece) {
  // The box starts as the origin itself, so a piece standing elsewhere would have the gap counted
  // in: a sprite 2 wide centred at x = 5 would measure 6.
  engine::Bounds box;  // empty, at the origin
  if (const auto* own = aPiece.GetComponent<engine::SpriteRenderer>()) box.Encapsulate(own->bounds());
  for (const engine::SpriteRenderer* renderer : aPiece.GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (renderer->isActiveAndEnabled()) box.Encapsulate(renderer->bounds());
  }
  return box.size();
}

void PositionPuzzle::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& /*aParentSequence*/) {
  engine::GameObject* pieces[] = {topLeft.GetData(), topRight.GetData(), bottomLeft.GetData(), bottomRight.GetData()};
  for (engine::GameObject* piece : pieces) {
    if (piece != nullptr) piece->transform()->SetPosition(engine::Vector3(0.0f));
  }
  for (int corner = 0; corner < 4; ++corner) {
    engine::GameObject* piece = pieces[corner];
    // A missing piece leaves a hole, as no other piece's place depends on it.
    if (piece == nullptr) continue;
    const engine::Vector3 size = MeasurePiece(*piece);
    if (corner == 0) {
      std::ostringstream width;
      width << size.x;
      engine::Log::Info(width.str());
    }
    // The array runs top left, top right, bottom left, bottom right, so even corners are left and
    // corners below 2 are top.
    const bool left = corner % 2 == 0;
    const bool top = corner < 2;
    // A left piece 6 wide moves to -(12.8112 - 6) / 2 = -3.4056, which puts its left edge at
    // -6.4056. A right piece 6 wide moves to 3.035, which puts its left edge at 0.035.
    const float across = left ? -(kPictureWidth - size.x) / 2.0f : (size.x + kSeam) / 2.0f;
    const float down = top ? size.y / 2.0f : -size.y / 2.0f;
    engine::Transform* transform = piece->transform();
    transform->Translate(engine::Vector3(across, 0.0f, 0.0f));
    transform->Translate(engine::Vector3(0.0f, down, 0.0f));
  }
}
