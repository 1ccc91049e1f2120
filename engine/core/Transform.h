#pragma once
// Position, rotation and scale relative to the parent; the parent/child links of the hierarchy in sibling order.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

enum class Space { World, Self };

class Transform : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* GetType() const override;
  static void Describe(TypeBuilder<Transform>& t);

  Vector3 localPosition{0.0f};
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f};

  Vector3 position() const;
  void SetPosition(const Vector3& aWorld);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& aWorld);
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& aDegrees) { SetRotation(EulerToQuaternion(aDegrees)); }
  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation); }
  void SetLocalEulerAngles(const Vector3& aDegrees) { localRotation = EulerToQuaternion(aDegrees); }
  // The product of the scales up the hierarchy (exact without rotated, non-uniform parents).
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& aLocal) const;
  Vector3 InverseTransformPoint(const Vector3& aWorld) const;
  Vector3 TransformDirection(const Vector3& aLocal) const { return rotation() * aLocal; }
  Vector3 InverseTransformDirection(const Vector3& aWorld) const;

  void Translate(const Vector3& aDelta, Space aSpace = Space::Self);
  // Turns by Euler angles about the object's own axes (Self) or the world's.
  void Rotate(const Vector3& aDegrees, Space aSpace = Space::Self);
  void Rotate(const Vector3& aAxis, float aDegrees, Space aSpace = Space::Self);
  void RotateAround(const Vector3& aPoint, const Vector3& aAxis, float aDegrees);
  void LookAt(const Vector3& aWorldTarget, const Vector3& aWorldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& aTarget, const Vector3& aWorldUp = Vector3(0, 1, 0)) {
    LookAt(aTarget.position(), aWorldUp);
  }

  Transform* parent() const { return parent_; }
  Transform* root() const;
  // Keeps the world position, rotation and scale when aWorldPositionStays; null makes it a root of its scene.
  void SetParent(Transform* aParent, bool aWorldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int aIndex) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names ("Arm/Hand"); inactive children count.
  Transform* Find(std::string_view aPath) const;
  bool IsChildOf(const Transform* aParent) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int aIndex);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class Runtime;
  void AssignScene(Scene* aScene);
  // The sibling list this transform sits in: its parent's children or its scene's roots.
  std::vector<Transform*>& Siblings() const;
  void Detach();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
