#pragma once
// Components are owned by their game object. The runtime calls the lifecycle operations below on active,
// enabled behaviours in the frame order of the runtime (input, physics, Start, Update, routines, animators,
// LateUpdate, render, end of frame, deferred destruction and scene loads).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collider;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;
  static const TypeInfo& StaticType();
  const TypeInfo* GetType() const override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view aTag) const;

  template <class T>
  T* GetComponent() const;
  Component* GetComponent(std::string_view aTypeName) const;

  // Behaviours carry an `enabled` switch; other components (Transform) are always on.
  virtual bool HasEnabledSwitch() const { return false; }
  virtual bool IsEnabled() const { return true; }
  virtual void SetEnabled(bool) {}
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle: Awake once when first active, OnEnable/OnDisable on every change of active-and-enabled,
  // Start once before the first Update, OnDestroy when destroyed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*aHasFocus*/) {}
  virtual void OnApplicationQuit() {}

  // Physics and pointer messages, delivered after the physics step to every active, enabled behaviour of the
  // objects involved.
  virtual void OnCollisionEnter2D(const Collision2D& /*aCollision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*aCollision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*aOther*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*aOther*/) {}
  virtual void OnTriggerEnter(Collider* /*aOther*/) {}
  virtual void OnTriggerStay(Collider* /*aOther*/) {}
  virtual void OnTriggerExit(Collider* /*aOther*/) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}

  // Routines owned by this component: the first step runs at once, inside this call. They end, without
  // resuming, when the object is destroyed or deactivated.
  RoutineHandle StartCoroutine(Routine aRoutine);
  void StopCoroutine(const RoutineHandle& aHandle);
  void StopAllCoroutines();

  bool awoken() const { return awoken_; }
  // Destroyed (references read as null); the memory goes at the end of the frame.
  bool IsDestroyed() const { return destroyed_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
  size_t updateIndex_ = 0;        // slot in the runtime's creation-ordered list
  uint32_t routineCount_ = 0;     // running routines it owns, so that most objects die without a scan
};

// A component with an `enabled` switch.
class Behaviour : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* GetType() const override;
  static void Describe(TypeBuilder<Behaviour>& t);
  bool HasEnabledSwitch() const override { return true; }
  bool IsEnabled() const override { return enabled_; }
  bool enabled() const { return enabled_; }
  // Calls OnEnable/OnDisable when that changes whether the behaviour is active and enabled.
  void SetEnabled(bool aEnabled) override;

 private:
  bool enabled_ = true;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace engine
