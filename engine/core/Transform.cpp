/*
 * Keeps position, rotation and scale relative to the parent and derives world values by walking up
 * parent_ on each call, with nothing cached. World setters convert back into the parent's space
 * and store only local values. The hierarchy is held twice, as parent_ and as the sibling list
 * that Siblings() finds through it, and the two must change together. SetParent does this, then
 * restores the world pose if asked and tells the Runtime when the object's active state changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Matrix4 Transform::localToWorldMatrix() const {
  // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position (5, 0,
  // 0), the local point (1, 0, 0) lands at (7, 0, 0).
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(Matrix4(1.0f), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& aLocal) const {
  return Vector3(localToWorldMatrix() * Vector4(aLocal, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& aWorld) const {
  return Vector3(worldToLocalMatrix() * Vector4(aWorld, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& aWorld) const {
  // Undoes rotation alone, so the length is kept and neither position nor scale matters.
  return glm::inverse(rotation()) * aWorld;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& aWorld) {
  // Goes through the inverse of the parent's matrix, which exists only if no scale up the chain is
  // zero.
  localPosition = parent_ ? parent_->InverseTransformPoint(aWorld) : aWorld;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& aWorld) {
  // Normalising keeps rounding errors from building up over repeated turns.
  localRotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * aWorld : aWorld);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

void Transform::Translate(const Vector3& aDelta, Space aSpace) {
  SetPosition(position() + (aSpace == Space::Self ? TransformDirection(aDelta) : aDelta));
}

void Transform::Rotate(const Vector3& aDegrees, Space aSpace) {
  const Quaternion turn = EulerToQuaternion(aDegrees);
  if (aSpace == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as in the other
    // branch, about the world's.
    localRotation = glm::normalize(localRotation * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const Vector3& aAxis, float aDegrees, Space aSpace) {
  // A zero axis can't be normalised and would fill the rotation with NaN.
  if (glm::length(aAxis) < 1e-9f) return;
  const Quaternion turn = glm::angleAxis(glm::radians(aDegrees), glm::normalize(aAxis));
  if (aSpace == Space::Self) {
    localRotation = glm::normalize(localRotation * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(const Vector3& aPoint, const Vector3& aAxis, float aDegrees) {
  if (glm::length(aAxis) < 1e-9f) return;
  const Quaternion turn = glm::angleAxis(glm::radians(aDegrees), glm::normalize(aAxis));
  // Swings the offset from the pivot: around the origin, 90 degrees about +Z takes (1, 0, 0) to
  // (0, 1, 0). The next line turns the object by the same amount, so it keeps the same side
  // towards the pivot.
  SetPosition(aPoint + turn * (position() - aPoint));
  SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& aWorldTarget, const Vector3& aWorldUp) {
  const Vector3 direction = aWorldTarget - position();
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, aWorldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int aIndex) const {
  if (aIndex < 0 || aIndex >= childCount()) return nullptr;
  return children_[static_cast<size_t>(aIndex)];
}

// Takes one name per level: "Arm/Hand" picks the first live child called Arm, then looks for Hand
// in that one only, without trying a second Arm. An empty path gives this transform, and a missing
// name gives null.
Transform* Transform::Find(std::string_view aPath) const {
  const Transform* current = this;
  while (!aPath.empty() && current != nullptr) {
    const size_t slash = aPath.find('/');
    const std::string_view head = aPath.substr(0, slash);
    aPath = slash == std::string_view::npos ? std::string_view{} : aPath.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (!child->gameObject()->IsDestroyed() && child->gameObject()->name == head) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as its own child, which is how SetParent also refuses to parent an object to
// itself.
bool Transform::IsChildOf(const Transform* aParent) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == aParent) return true;
  }
  return false;
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : gameObject()->scene()->roots;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int aIndex) {
  auto& siblings = Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after removal, so the index refers to the list without this entry. Moving A to 2 in
  // [A, B, C] leaves [B, C], then gives [B, C, A].
  const size_t index = static_cast<size_t>(std::clamp(aIndex, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// Leaves parent_ and the scene untouched; the caller must put the transform into a new list.
void Transform::Detach() {
  auto& siblings = Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

void Transform::AssignScene(Scene* aScene) {
  gameObject()->scene_ = aScene;
  for (Transform* child : children_) child->AssignScene(aScene);
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays) {
  if (aParent == parent_) return;
  if (aParent != nullptr && aParent->IsChildOf(this)) {
    Log::Error("Cannot parent '" + gameObject()->name + "' under its own child '" + aParent->gameObject()->name + "'");
    return;
  }
  // World values are taken before relinking, because afterwards they would be computed through the
  // new parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // Must precede the change of parent_, or Siblings() would search the new parent's list and leave
  // a stale entry in the old one.
  Detach();
  parent_ = aParent;
  Scene* scene = aParent ? aParent->gameObject()->scene() : &Runtime::Current().activeScene();
  if (aParent) {
    aParent->children_.push_back(this);
  } else {
    // A root of a scene kept across loads stays there.
    if (gameObject()->scene() == &Runtime::Current().dontDestroyScene()) scene = gameObject()->scene();
    scene->roots.push_back(this);
  }
  AssignScene(scene);

  if (aWorldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = aParent ? aParent->lossyScale() : Vector3(1.0f);
    // World scale 2 under a parent scale of 4 gives 0.5. A zero parent scale gives 0 instead of a
    // division by zero.
    for (int i = 0; i < 3; ++i) localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
  }

  GameObject* object = gameObject();
  // Comes last so that Awake, OnEnable or OnDisable see the finished position and hierarchy. If
  // the state stays the same, no callback runs.
  const bool nowActive = object->activeSelf_ && (aParent == nullptr || aParent->gameObject()->activeInHierarchy());
  if (nowActive != object->activeInHierarchy_) {
    if (nowActive) {
      Runtime::Current().Activate(object);
    } else {
      Runtime::Current().Deactivate(object);
    }
  }
}

}  // namespace engine
