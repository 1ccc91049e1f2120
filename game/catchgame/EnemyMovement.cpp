/*
 * Moves Zorbit in a repeating cycle. GenerateNextPath picks a start node inside his collider, asks
 * EndNode for the other end and puts a curve on his object; JumpAndStopMove carries currentPoint
 * along it frame by frame; on arrival StopForSeconds builds the next path and holds him for the
 * pause. Awake has to collect the nodes before Start can build the first path. A grab only
 * suspends the cycle, because currentCurve and currentPoint are left untouched until he hides
 * again.
 */
#include "game/catchgame/EnemyMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/catchgame/CatchZorbitController.h"
#include "game/catchgame/EnemyScript.h"
#include "game/catchgame/TrackingController.h"

ENGINE_DEFINE_TYPE(EnemyMovement, "EnemyMovement", engine::Behaviour)

void EnemyMovement::Describe(engine::TypeBuilder<EnemyMovement>& t) {
  t.Field("currentCurve", &EnemyMovement::currentCurve);
  t.Field("enemyPaths", &EnemyMovement::enemyPaths);
  t.Field("enemySprite", &EnemyMovement::enemySprite);
  t.Field("debugMovementText", &EnemyMovement::debugMovementText);
  t.Field("speed", &EnemyMovement::speed);
  t.Field("secondsToStop", &EnemyMovement::secondsToStop);
  t.Field("movesUntilDirectionSwitch", &EnemyMovement::movesUntilDirectionSwitch);
  t.Field("currentMovement", &EnemyMovement::currentMovement);
  t.Field("collider", &EnemyMovement::collider);
  t.Field("currentPoint", &EnemyMovement::currentPoint);
  t.Field("currentMove", &EnemyMovement::currentMove);
  t.Field("isJumping", &EnemyMovement::isJumping);
  t.Field("pathNodes", &EnemyMovement::pathNodes);
  t.Operation("GetNewMovementDirection", &EnemyMovement::GetNewMovementDirection);
  t.Operation("ChangeMovement", &EnemyMovement::ChangeMovement);
}

const char* EnemyMovementStateName(EnemyMovementState aState) {
  switch (aState) {
    case EnemyMovementState::goRight:
      return "goRight";
    case EnemyMovementState::goLeft:
      return "goLeft";
    case EnemyMovementState::random:
      return "random";
  }
  return "random";
}

void EnemyMovement::Awake() {
  instance = this;
  collider = GetComponent<engine::SphereCollider>();
  pathNodes.clear();
  // Without enemyPaths the node list stays empty, so GenerateNextPath finds no start and he stays
  // where he is.
  if (!enemyPaths) return;
  for (BezierPoint* node : enemyPaths->GetComponentsInChildren<BezierPoint>()) {
    pathNodes.emplace_back(node);
    engine::Log::Info("point added");
  }
}

void EnemyMovement::Start() {
  // The mode must be drawn before the path is built, because EndNode chooses by it.
  GetNewMovementDirection();
  GenerateNextPath();
}

void EnemyMovement::Update() {
  if (enemySprite && TrackingController::instance) {
    // A picture shows its front to a camera looking along its forward axis, so it faces the view when that axis
    // points away from the view; turned towards the view it would show its back, mirrored.
    engine::Transform* picture = enemySprite->transform();
    const engine::Vector3 at = picture->position();
    // The target is the view's position mirrored through the picture: with the view at the origin
    // and the picture at z 5, it looks at z 10.
    picture->LookAt(at + (at - TrackingController::instance->transform()->position()));
  }
  JumpAndStopMove();
}

void EnemyMovement::JumpAndStopMove() {
  if (!isJumping || CurrentEnemyState() != EnemyStates::hiding) return;
  const CatchZorbitController* game = CatchZorbitController::instance.Get();
  // Progress is in curve parameter, not distance: speed 0.5 with factor 0.8 gives 0.4 per second,
  // so a hop takes 2.5 seconds however long the curve is.
  currentPoint += engine::Time::deltaTime() * speed * (game != nullptr ? game->DifficultyModifier() : 1.0f);
  if (currentPoint >= 1.0f) {
    // Dropped before the next path is sought. Were it kept and no new path found, he would jump
    // back and travel the old one again.
    currentCurve = nullptr;
    currentPoint = 0.0f;
    // Its first step builds the next curve at once, so on the frame of arrival he already stands on the start
    // node of his next path.
    StartCoroutine(StopForSeconds(secondsToStop));
  }
  // Without a curve he stands still, yet currentPoint keeps counting to 1, so the next search
  // comes after the pause plus the time of one empty hop.
  if (currentCurve) transform()->SetPosition(currentCurve->CalculatePositionOnCurve(currentPoint));
}

engine::Routine EnemyMovement::StopForSeconds(float aStopTime) {
  isJumping = false;
  GenerateNextPath();
  co_await engine::WaitForSeconds(aStopTime);
  isJumping = true;
}

void EnemyMovement::GetNewMovementDirection() {
  currentMove = 0;
  const engine::Renderer* picture = enemySprite ? enemySprite->GetComponent<engine::Renderer>() : nullptr;
  // A missing sprite or renderer counts as unseen and gives random.
  if (picture == nullptr || !picture->isVisible()) {
    currentMovement = EnemyMovementState::random;
  } else {
    currentMovement = engine::Random::Range(0, 2) == 1 ? EnemyMovementState::goRight : EnemyMovementState::goLeft;
  }
}

void EnemyMovement::ChangeMovement() {
  // Relies on the modes being numbered 0 to 2 without gaps: random is 2, and (2 + 1) % 3 leads
  // back to goRight.
  currentMovement = static_cast<EnemyMovementState>((static_cast<int>(currentMovement) + 1) % 3);
  if (debugMovementText)
    debugMovementText->text = std::string("Current Movement  : ") + EnemyMovementStateName(currentMovement);
}

BezierPoint* EnemyMovement::EndNode(const BezierPoint& aStart) const {
  switch (currentMovement) {
    case EnemyMovementState::random: {
      // The last other node of the path the start node belongs to.
      const engine::Transform* path = aStart.transform()->parent();
      BezierPoint* end = nullptr;
      if (path == nullptr) return nullptr;
      for (BezierPoint* node : path->gameObject()->GetComponentsInChildren<BezierPoint>()) {
        if (node == &aStart) continue;
        engine::Log::Info("We found the other point in the path. Generating new curve");
        end = node;
      }
      return end;
    }
    case EnemyMovementState::goRight:
    case EnemyMovementState::goLeft: {
      const auto* accessor = aStart.GetComponent<BezierPointAccessor>();
      // A start node without an accessor has no left or right neighbour to offer, which the caller
      // treats as a path without an end.
      if (accessor == nullptr) return nullptr;
      return currentMovement == EnemyMovementState::goRight ? accessor->GetRightNode() : accessor->GetLeftNode();
    }
  }
  return nullptr;
}

void EnemyMovement::GenerateNextPath() {
  // With a limit of 3, three paths are built in one mode and the fourth call draws again; with 0
  // every call draws.
  if (currentMove >= movesUntilDirectionSwitch) GetNewMovementDirection();
  std::vector<BezierPoint*> candidates;
  if (collider) {
    const engine::Bounds reach = collider->bounds();
    for (const engine::Ref<BezierPoint>& node : pathNodes) {
      // Nodes of different paths that meet at this spot all qualify, and the draw below decides
      // which path he takes.
      if (node && reach.Contains(node->transform()->position())) candidates.push_back(node.Get());
    }
  }
  // No node where he stands: he waits, and the next stop tries again (as when a path has no end).
  if (candidates.empty()) {
    engine::Log::Warning("No path node lies inside Zorbit's collider at " + gameObject()->Path() +
                         "; he waits and tries again after the next stop");
    return;
  }
  // The upper bound is exclusive and the list is not empty here, so the index is always valid.
  BezierPoint* start = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  BezierPoint* end = EndNode(*start);
  if (end == nullptr) {
    engine::Log::Info("NO ENDING POINT FOUND!!!!");
    return;
  }
  // The old curve is looked up before the new one is added, as GetComponent could otherwise return
  // the new one. It is replaced only once both ends are known.
  if (auto* old = GetComponent<BezierCurve>()) engine::Destroy(old);
  auto* curve = gameObject()->AddComponent<BezierCurve>();
  curve->SetAllPoints({engine::Ref<BezierPoint>(start), engine::Ref<BezierPoint>(end)});
  start->AddTangents();
  end->AddTangents();
  currentCurve = curve;
  // Only a path that was built counts, so failed searches do not bring the next draw closer.
  ++currentMove;
}
