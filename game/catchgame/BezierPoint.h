#pragma once
// A node of a Bezier path: its object's position is the main point, with an outgoing (up) and an incoming (down)
// tangent handle, each a scene object. A path segment leaves a node along its up handle and arrives at the next
// along that node's down handle. The handles rest at their permanent offsets, towards which OffsetTangents eases
// them frame by frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"

class BezierPoint : public engine::Behaviour {
 public:
  ENGINE_TYPE(BezierPoint)
  static void Describe(engine::TypeBuilder<BezierPoint>& t);

  // How fast OffsetTangents moves the handles towards their target, per second.
  float fluidityScaler = 1.0f;
  engine::Ref<engine::GameObject> upTangent;
  engine::Ref<engine::GameObject> downTangent;
  engine::Vector3 upTangentLocal{0.0f};
  engine::Vector3 downTangentLocal{0.0f};
  engine::Vector3 permanentUpTangentLocal{0.0f};
  engine::Vector3 permanentDownTangentLocal{0.0f};
  engine::Vector3 initialUpTangentLocal{0.0f};
  engine::Vector3 initialDownTangentLocal{0.0f};
  engine::Ref<engine::Transform> mainPointTransform;
  engine::Ref<engine::Transform> upTangentTransform;
  engine::Ref<engine::Transform> downTangentTransform;

  engine::Transform* MainPoint() const { return mainPointTransform.Get(); }
  engine::Transform* UpTangent() const { return upTangentTransform.Get(); }
  engine::Transform* DownTangent() const { return downTangentTransform.Get(); }
  // The handle's place relative to the node's parent object.
  engine::Vector3 UpTangentVector() const;
  engine::Vector3 DownTangentVector() const;

  // Reads the handles' rest offsets from where they stand in the scene, then makes sure both exist.
  void Start() override;
  // Makes a handle on the main point for each one missing, and caches the placements.
  void AddTangents();
  // One step of easing each handle towards its rest offset plus aOffset, by fluidityScaler × frame time.
  void OffsetTangents(const engine::Vector3& aOffset);
  // Puts both handles back where they were when the node started.
  void ResetTangents();
  // Lengthens the rest offsets along their own direction: x by aX, then y by aY.
  void ScalePoints(float aX, float aY);

 private:
  engine::Vector3 MainPosition() const;
};

// The nodes a path leaving this node to the left or to the right ends at.
class BezierPointAccessor : public engine::Behaviour {
 public:
  ENGINE_TYPE(BezierPointAccessor)
  static void Describe(engine::TypeBuilder<BezierPointAccessor>& t);

  engine::Ref<BezierPoint> leftNode;
  engine::Ref<BezierPoint> rightNode;

  // The node, or none with "NODE DOESNT EXIST" in the log.
  BezierPoint* GetLeftNode() const;
  BezierPoint* GetRightNode() const;
};
