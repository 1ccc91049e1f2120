/*
 * Connects a component to its game object and to the current runtime. Lookups are answered by the
 * owning object, while routine calls go to the runtime's scheduler with this component as the
 * owner. Switching a behaviour on or off stores the flag first, then notifies the runtime if the
 * object is active.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() { MarkDead(); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(std::string_view aTag) const { return gameObject_ && gameObject_->tag == aTag; }

Component* Component::GetComponent(std::string_view aTypeName) const { return gameObject_->GetComponent(aTypeName); }

bool Component::isActiveAndEnabled() const {
  return !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && IsEnabled();
}

RoutineHandle Component::StartCoroutine(Routine aRoutine) {
  if (destroyed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + (gameObject_ ? gameObject_->name : name) +
               "' is inactive!");
    return {};
  }
  return Runtime::Current().routines().Start(this, std::move(aRoutine));
}

void Component::StopCoroutine(const RoutineHandle& aHandle) { Runtime::Current().routines().Stop(aHandle); }

void Component::StopAllCoroutines() { Runtime::Current().routines().StopAll(this); }

void Behaviour::SetEnabled(bool aEnabled) {
  if (enabled_ == aEnabled) return;
  enabled_ = aEnabled;
  Runtime* runtime = Runtime::CurrentOrNull();
  // The new flag is kept even when this returns. A component not yet awoken needs no notice here,
  // since GameObject::Attach reads the flag after Awake.
  if (runtime == nullptr || gameObject() == nullptr || !awoken() || !gameObject()->activeInHierarchy()) return;
  if (aEnabled) {
    runtime->NotifyEnable(this);
  } else {
    runtime->NotifyDisable(this);
  }
}

}  // namespace engine
