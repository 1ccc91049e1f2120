/*
 * Keeps a path node's two tangent handles and moves them smoothly. Three offsets are held per
 * handle: the initial one, read by Start and used for resetting; the permanent one, which is the
 * rest target that ScalePoints alters; and the local one, which is the current place. Start must
 * run first, since it reads the offsets and has AddTangents cache the transforms that
 * OffsetTangents and ResetTangents move. The accessor type at the end only hands out neighbouring
 * nodes.
 */
#include "game/catchgame/BezierPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_TYPE(BezierPoint, "BezierPoint", engine::Behaviour)
ENGINE_DEFINE_TYPE(BezierPointAccessor, "BezierPointAccessor", engine::Behaviour)

void BezierPoint::Describe(engine::TypeBuilder<BezierPoint>& t) {
  // The offsets and cached transforms are not listed here; Start and AddTangents fill them in at
  // run time.
  t.Field("fluidityScaler", &BezierPoint::fluidityScaler);
  t.Field("upTangent", &BezierPoint::upTangent);
  t.Field("downTangent", &BezierPoint::downTangent);
}

engine::Vector3 BezierPoint::MainPosition() const {
  return mainPointTransform ? mainPointTransform->position() : transform()->position();
}

namespace {

engine::Vector3 ParentPosition(const engine::Transform& aNode) {
  return aNode.parent() ? aNode.parent()->position() : engine::Vector3(0.0f);
}

// v / |v|, or zero for a vector too short to have a direction.
engine::Vector3 Normalized(const engine::Vector3& aVector) {
  const float length = glm::length(aVector);
  return length > 0.00001f ? aVector / length : engine::Vector3(0.0f);
}

// The y step normalises again after x has changed, so the order matters. Offset (3, 4) with 5 and
// 5 gives x = 3 + 0.6 * 5 = 6, then y = 4 + 0.55 * 5, about 6.8 rather than 8. A zero offset has
// no direction and stays zero.
void Lengthen(engine::Vector3& aOffset, float aX, float aY) {
  aOffset.x += Normalized(aOffset).x * aX;
  aOffset.y += Normalized(aOffset).y * aY;
}

}  // namespace

// Only the parent's position is subtracted; its rotation and scale play no part.
engine::Vector3 BezierPoint::UpTangentVector() const {
  return MainPosition() + upTangentLocal - ParentPosition(*transform());
}

engine::Vector3 BezierPoint::DownTangentVector() const {
  return MainPosition() + downTangentLocal - ParentPosition(*transform());
}

void BezierPoint::Start() {
  mainPointTransform = transform();
  const engine::Vector3 main = transform()->position();
  // Offsets are differences of world positions. A handle that is not set leaves its offset at
  // zero, which matches the one AddTangents then creates on the node.
  if (upTangent) permanentUpTangentLocal = upTangent->transform()->position() - main;
  if (downTangent) permanentDownTangentLocal = downTangent->transform()->position() - main;
  upTangentLocal = initialUpTangentLocal = permanentUpTangentLocal;
  downTangentLocal = initialDownTangentLocal = permanentDownTangentLocal;
  AddTangents();
}

void BezierPoint::AddTangents() {
  // The tuples carry pointers to the members, so the loop body writes to the node itself. Handles
  // that exist are kept, so calling this again creates no duplicates.
  for (auto [handle, placement, name] : {std::tuple{&upTangent, &upTangentTransform, "UpTangent"},
                                         std::tuple{&downTangent, &downTangentTransform, "DownTangent"}}) {
    if (!*handle) {
      engine::GameObject* made = engine::GameObject::Create(name, gameObject());
      made->transform()->localPosition = engine::Vector3(0.0f);
      *handle = made;
    }
    *placement = (*handle)->transform();
  }
  if (!mainPointTransform) mainPointTransform = transform();
}

void BezierPoint::OffsetTangents(const engine::Vector3& aOffset) {
  const float step = fluidityScaler * engine::Time::deltaTime();
  const engine::Vector3 main = MainPosition();
  for (auto [handle, local, permanent] :
       {std::tuple{upTangentTransform.Get(), &upTangentLocal, permanentUpTangentLocal},
        std::tuple{downTangentTransform.Get(), &downTangentLocal, permanentDownTangentLocal}}) {
    if (handle == nullptr) continue;
    // The current offset is read from the scene, so a handle moved by something else is eased from
    // where it now stands. With a scaler of 2 and a 0.05 s frame the step is 0.1: an offset of 1
    // with target 2 becomes 1.1.
    const engine::Vector3 current = handle->position() - main;
    *local = current + (permanent + aOffset - current) * step;
    handle->SetPosition(main + *local);
  }
}

void BezierPoint::ResetTangents() {
  if (upTangentTransform) upTangentTransform->localPosition = initialUpTangentLocal;
  // The permanent offset is restored too, which undoes any ScalePoints; otherwise the next
  // OffsetTangents would ease back to the scaled shape.
  upTangentLocal = permanentUpTangentLocal = initialUpTangentLocal;
  if (downTangentTransform) downTangentTransform->localPosition = initialDownTangentLocal;
  downTangentLocal = permanentDownTangentLocal = initialDownTangentLocal;
}

// Changes only the rest offsets, so the handles move when OffsetTangents next runs. Repeated calls
// add up until ResetTangents.
void BezierPoint::ScalePoints(float aX, float aY) {
  Lengthen(permanentUpTangentLocal, aX, aY);
  Lengthen(permanentDownTangentLocal, aX, aY);
}

void BezierPointAccessor::Describe(engine::TypeBuilder<BezierPointAccessor>& t) {
  t.Field("leftNode", &BezierPointAccessor::leftNode);
  t.Field("rightNode", &BezierPointAccessor::rightNode);
}

// A missing node is logged but still returned as null, so callers must check the result.
BezierPoint* BezierPointAccessor::GetLeftNode() const {
  if (!leftNode) engine::Log::Info("NODE DOESNT EXIST");
  return leftNode.Get();
}

BezierPoint* BezierPointAccessor::GetRightNode() const {
  if (!rightNode) engine::Log::Info("NODE DOESNT EXIST");
  return rightNode.Get();
}
