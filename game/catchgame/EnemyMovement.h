#pragma once
// Zorbit's hops around the player: from node to node of the path network under enemyPaths, one two-node curve
// at a time, with a pause of secondsToStop at every node. Where he goes next depends on the direction mode,
// drawn again every movesUntilDirectionSwitch paths and on every release: random (the other end of the path
// the start node belongs to) while the player cannot see him at the draw, else left or right at even odds
// (the node that the start node's accessor names). He moves only while hiding, at speed × the catch
// controller's difficulty factor in path parameter per second, and his picture always faces the view.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/ui/Graphic.h"
#include "game/catchgame/BezierCurve.h"
#include "game/catchgame/BezierPoint.h"

enum class EnemyMovementState : int32_t { goRight = 0, goLeft = 1, random = 2 };

class EnemyMovement : public engine::Behaviour {
 public:
  ENGINE_TYPE(EnemyMovement)
  static void Describe(engine::TypeBuilder<EnemyMovement>& t);

  static inline engine::Ref<EnemyMovement> instance;

  engine::Ref<BezierCurve> currentCurve;        // the path being travelled, none while no path was found
  engine::Ref<engine::GameObject> enemyPaths;   // every path node lies under it
  engine::Ref<engine::GameObject> enemySprite;  // his picture: faces the view, and its visibility sets the mode
  engine::Ref<engine::Text> debugMovementText;
  float speed = 0.0f;          // path parameter per second before the difficulty factor
  float secondsToStop = 0.0f;  // the pause at each node
  int32_t movesUntilDirectionSwitch = 0;
  EnemyMovementState currentMovement = EnemyMovementState::random;
  // His own sphere collider: the nodes inside its box are where he may start a path.
  engine::Ref<engine::SphereCollider> collider;
  float currentPoint = 0.0f;  // in [0, 1) along currentCurve
  int32_t currentMove = 0;    // paths built since the last draw
  bool isJumping = true;      // false while he pauses at a node
  std::vector<engine::Ref<BezierPoint>> pathNodes;

  // Becomes instance, finds his collider and collects the nodes under enemyPaths.
  void Awake() override;
  // Draws the first mode and builds the first path.
  void Start() override;
  // Turns the picture to the view, then moves him along the path.
  void Update() override;

  // Draws a new direction mode and starts counting paths again.
  void GetNewMovementDirection();
  // Steps the mode (goRight, goLeft, random, goRight ...) and shows it in debugMovementText.
  void ChangeMovement();

 private:
  void GenerateNextPath();
  // The node a path from aStart ends at in the current mode, or none.
  BezierPoint* EndNode(const BezierPoint& aStart) const;
  void JumpAndStopMove();
  engine::Routine StopForSeconds(float aStopTime);
};

// "goRight", "goLeft" or "random".
const char* EnemyMovementStateName(EnemyMovementState aState);
