#include "engine/anim/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/data/FieldAccess.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using ParameterType = AnimatorControllerParameterType;

// Frames longer than this many passes of a looping clip fire its events this many times at most.
constexpr int kMaxPassesPerFrame = 64;
// Frame times add up with rounding errors (sixty frames of 1/60 s may fall a hair short of a second), so every
// window of time is shifted a hair later: a time at the very end of a frame is reached in that frame, and is still
// counted once, because the next frame's window starts at the same shifted point.
constexpr double kTimeSlack = 1e-6;

const char* TypeName(ParameterType aType) {
  switch (aType) {
    case ParameterType::Float: return "Float";
    case ParameterType::Int: return "Int";
    case ParameterType::Bool: return "Bool";
    case ParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// Whether aTime lies in the frame's window (aFrom, aTo], or [aFrom, aTo] at a state's start.
bool Due(double aTime, double aFrom, double aTo, bool aIncludeFrom) {
  return (aTime > aFrom + kTimeSlack || (aIncludeFrom && aTime >= aFrom)) && aTime <= aTo + kTimeSlack;
}

// Stored content spells properties either plainly ("localPosition") or with the serializer's prefix
// ("m_LocalPosition"); both name the same value.
std::string PlainName(std::string_view aName) {
  std::string name(aName);
  if (name.size() > 2 && name.starts_with("m_")) {
    name = name.substr(2);
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  return name;
}

// x, y, z, w and r, g, b, a name the elements 0 to 3; -2 for anything else.
int ElementIndex(std::string_view aSuffix) {
  if (aSuffix.size() != 1) return -2;
  switch (aSuffix[0]) {
    case 'x':
    case 'r': return 0;
    case 'y':
    case 'g': return 1;
    case 'z':
    case 'b': return 2;
    case 'w':
    case 'a': return 3;
    default: return -2;
  }
}

// Values that move smoothly between keys; every other kind holds a key's value until the next key.
bool Interpolated(FieldKind aKind) {
  return aKind == FieldKind::Float || aKind == FieldKind::Vector2 || aKind == FieldKind::Vector3 ||
         aKind == FieldKind::Color || aKind == FieldKind::Quaternion;
}

void SetElement(Vector3& aVector, int aIndex, float aValue) { aVector[aIndex] = aValue; }

}  // namespace

ENGINE_DEFINE_TYPE(Animator, "Animator", Behaviour)

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  // The one-argument operations, for animation events, UI events and persistent calls in content.
  t.Operation("SetTrigger", &Animator::SetTrigger);
  t.Operation("ResetTrigger", &Animator::ResetTrigger);
  t.Operation("Play", &Animator::Play);
}

std::string Animator::Where() const {
  return "Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "'";
}

// ---------------------------------------------------------------------------------------------------------------
// Parameters

bool Animator::BindParameters() {
  if (controller != bound_) {
    bound_ = controller;
    parameters_.assign(bound_ ? bound_->parameters.size() : 0, 0.0f);
    state_ = -1;
    bindings_.clear();
    restartPending_ = true;
  }
  return bound_ != nullptr;
}

int Animator::ParameterIndex(const std::string& aName, ParameterType aType, const char* aOperation) const {
  const int index = bound_->FindParameter(aName);
  if (index < 0) {
    Log::Warning(Where() + ": " + aOperation + ": parameter '" + aName + "' does not exist");
  } else if (bound_->parameters[index].type != aType) {
    Log::Warning(Where() + ": " + aOperation + ": parameter '" + aName + "' is a " +
                 TypeName(bound_->parameters[index].type) + ", not a " + TypeName(aType));
    return -1;
  }
  return index;
}

void Animator::SetTrigger(const std::string& aName) {
  if (!BindParameters()) return;
  if (int i = ParameterIndex(aName, ParameterType::Trigger, "SetTrigger"); i >= 0) parameters_[i] = 1.0f;
}

void Animator::ResetTrigger(const std::string& aName) {
  if (!BindParameters()) return;
  if (int i = ParameterIndex(aName, ParameterType::Trigger, "ResetTrigger"); i >= 0) parameters_[i] = 0.0f;
}

void Animator::SetBool(const std::string& aName, bool aValue) {
  if (!BindParameters()) return;
  if (int i = ParameterIndex(aName, ParameterType::Bool, "SetBool"); i >= 0) parameters_[i] = aValue ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& aName, float aValue) {
  if (!BindParameters()) return;
  if (int i = ParameterIndex(aName, ParameterType::Float, "SetFloat"); i >= 0) parameters_[i] = aValue;
}

void Animator::SetInteger(const std::string& aName, int aValue) {
  if (!BindParameters()) return;
  if (int i = ParameterIndex(aName, ParameterType::Int, "SetInteger"); i >= 0) {
    parameters_[i] = static_cast<float>(aValue);
  }
}

// Reads without binding: a controller set since the last frame has all its parameters at their defaults.
float Animator::ReadParameter(const std::string& aName, ParameterType aType) const {
  if (!controller || controller != bound_) return 0.0f;
  const int index = bound_->FindParameter(aName);
  if (index < 0 || bound_->parameters[index].type != aType) return 0.0f;
  return parameters_[index];
}

bool Animator::GetBool(const std::string& aName) const { return ReadParameter(aName, ParameterType::Bool) != 0.0f; }
float Animator::GetFloat(const std::string& aName) const { return ReadParameter(aName, ParameterType::Float); }
int Animator::GetInteger(const std::string& aName) const {
  return static_cast<int>(ReadParameter(aName, ParameterType::Int));
}

// ---------------------------------------------------------------------------------------------------------------
// States

bool Animator::Bind() {
  if (!BindParameters() || bound_->states.empty()) return false;
  if (restartPending_) {
    restartPending_ = false;
    Enter(bound_->defaultState);
  }
  return true;
}

void Animator::Enter(int aState) {
  state_ = aState;
  time_ = 0.0;
  fromStart_ = true;
  ++stateSerial_;
  BuildBindings();
}

double Animator::StateLength() const {
  const AnimatorState& state = bound_->states[state_];
  // A state without a clip (or with an empty one) counts one second per pass, so exit times still work.
  return state.clip && state.clip->length > 0.0f ? state.clip->length : 1.0;
}

AnimatorStateInfo Animator::GetCurrentState() {
  AnimatorStateInfo info;
  if (!Bind()) return info;
  const AnimatorState& state = bound_->states[state_];
  info.name = state.name;
  info.normalizedTime = static_cast<float>(time_ / StateLength());
  info.length = state.clip ? state.clip->length : 0.0f;
  info.loop = state.loop;
  return info;
}

void Animator::Play(const std::string& aStateName) {
  if (!BindParameters()) return;
  const int index = bound_->FindState(aStateName);
  if (index < 0) {
    Log::Warning(Where() + ": Play: state '" + aStateName + "' does not exist");
    return;
  }
  restartPending_ = false;
  Enter(index);
}

void Animator::OnEnable() {
  if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->System<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
  // Only marked here: a clip may switch its own object off while the animator is applying it.
  restartPending_ = true;
  if (Runtime* runtime = Runtime::CurrentOrNull()) {
    if (auto* system = runtime->FindSystem<AnimatorSystem>()) system->Remove(this);
  }
}

void Animator::Advance(float aDeltaTime) {
  if (!Bind()) return;
  const AnimatorState& state = bound_->states[state_];
  // The frame time is whole microseconds on the runtime's clock: taken back to that, it sums without float drift.
  const double frameTime = std::round(static_cast<double>(aDeltaTime) * 1e6) / 1e6;
  const double step = frameTime * speed * state.speed;
  const double from = time_;
  const bool includeFrom = fromStart_;
  time_ = std::max(0.0, time_ + step);
  if (!FireEvents(from, time_, includeFrom)) {
    // An event played another state or switched this animator off: that state's clip is what shows now.
    if (isActiveAndEnabled() && state_ >= 0) ApplyPose();
    return;
  }
  if (TakeTransition(from, time_, includeFrom)) {
    // The new state starts now: its events at time 0 fire in this frame.
    if (!FireEvents(0.0, 0.0, true) && !isActiveAndEnabled()) return;
  }
  ApplyPose();
}

bool Animator::ConditionsHold(const AnimatorTransition& aTransition) const {
  for (const AnimatorCondition& condition : aTransition.conditions) {
    const float value = parameters_[condition.parameter];
    const bool isInt = bound_->parameters[condition.parameter].type == ParameterType::Int;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If: holds = value != 0.0f; break;
      case AnimatorConditionMode::IfNot: holds = value == 0.0f; break;
      case AnimatorConditionMode::Equals:
        holds = isInt ? std::lround(value) == std::lround(condition.threshold) : value == condition.threshold;
        break;
      case AnimatorConditionMode::Greater: holds = value > condition.threshold; break;
      case AnimatorConditionMode::Less: holds = value < condition.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TakeTransition(double aFrom, double aTo, bool aIncludeFrom) {
  const double length = StateLength();
  const double from = aFrom / length;
  const double to = aTo / length;
  const bool loop = bound_->states[state_].loop;
  auto exitReached = [&](const AnimatorTransition& aTransition) {
    if (!aTransition.hasExitTime) return true;
    const double exit = aTransition.exitTime;
    // A state that plays once may leave any time after its exit time; a looping one when a pass crosses it
    // (every pass for exit times below 1, the one pass that reaches it otherwise).
    if (!loop) return to + kTimeSlack >= exit;
    if (exit >= 1.0) return Due(exit, from, to, aIncludeFrom);
    const double at = std::max(0.0, std::ceil(from - exit)) + exit;
    return Due(at, from, to, aIncludeFrom) || Due(at + 1.0, from, to, aIncludeFrom);
  };
  // Transitions from any state come first; they never restart the state already playing.
  for (int pass = 0; pass < 2; ++pass) {
    const int source = pass == 0 ? AnimatorTransition::kAnyState : state_;
    for (const AnimatorTransition& transition : bound_->transitions) {
      if (transition.from != source || (pass == 0 && transition.to == state_)) continue;
      if (!exitReached(transition) || !ConditionsHold(transition)) continue;
      for (const AnimatorCondition& condition : transition.conditions) {
        if (bound_->parameters[condition.parameter].type == ParameterType::Trigger) {
          parameters_[condition.parameter] = 0.0f;
        }
      }
      Enter(transition.to);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool Animator::FireEvents(double aFrom, double aTo, bool aIncludeFrom) {
  fromStart_ = false;
  const AnimatorState& state = bound_->states[state_];
  // Held here: an event may replace the controller, and with it the clip.
  const std::shared_ptr<AnimationClip> clip = state.clip;
  if (!clip || clip->events.empty()) return true;
  const uint64_t serial = stateSerial_;
  auto stillPlaying = [&] { return serial == stateSerial_ && isActiveAndEnabled() && controller == bound_; };
  const double length = clip->length;
  // A clip that plays once has the single pass 0; a looping clip fires every pass the frame touches, in order.
  int64_t firstPass = 0;
  int64_t lastPass = 0;
  if (state.loop && length > 0.0) {
    firstPass = static_cast<int64_t>(std::floor((aFrom + kTimeSlack) / length));
    lastPass =
        std::min(static_cast<int64_t>(std::floor((aTo + kTimeSlack) / length)), firstPass + kMaxPassesPerFrame - 1);
  }
  for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : clip->events) {
      if (!Due(static_cast<double>(pass) * length + event.time, aFrom, aTo, aIncludeFrom)) continue;
      FireEvent(event, *clip);
      if (!stillPlaying()) return false;
    }
  }
  return true;
}

void Animator::FireEvent(const AnimationEvent& aEvent, const AnimationClip& aClip) {
  GameObject* object = gameObject();
  if (object == nullptr) return;
  // A call may add or remove components: walk handles to those there now.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : object->components()) receivers.emplace_back(component.get());
  bool received = false;
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    if (component == nullptr) continue;
    const TypeInfo* type = component->GetType();
    const OperationInfo* operation = type ? type->FindOperation(aEvent.functionName) : nullptr;
    if (operation == nullptr) continue;
    Argument argument;
    switch (operation->argKind) {
      case ArgKind::None: break;
      case ArgKind::String: argument = aEvent.stringParameter; break;
      case ArgKind::Int: argument = aEvent.intParameter; break;
      case ArgKind::Float: argument = aEvent.floatParameter; break;
      case ArgKind::Bool: argument = aEvent.intParameter != 0; break;
      case ArgKind::Object: argument = static_cast<Object*>(aEvent.objectReferenceParameter.get()); break;
      case ArgKind::Event:
        argument = EventArguments{aEvent.objectReferenceParameter.get(), aEvent.stringParameter, aEvent.intParameter,
                                  aEvent.floatParameter};
        break;
    }
    received = true;
    type->Invoke(*component, aEvent.functionName, argument);
  }
  if (!received) {
    Log::Warning(Where() + ": animation event '" + aEvent.functionName + "' of clip '" + aClip.name +
                 "' has no receiver");
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Curves

void Animator::BuildBindings() {
  bindings_.clear();
  const AnimatorState& state = bound_->states[state_];
  if (!state.clip) return;
  for (const AnimationCurve& curve : state.clip->curves) AddBinding(curve, *state.clip);
}

void Animator::AddBinding(const AnimationCurve& aCurve, const AnimationClip& aClip) {
  const std::string place = Where() + ": clip '" + aClip.name + "': curve '" + aCurve.path + "' " + aCurve.property;
  GameObject* object = gameObject();
  if (!aCurve.path.empty()) {
    Transform* found = transform()->Find(aCurve.path);
    object = found ? found->gameObject() : nullptr;
  }
  if (object == nullptr) {
    Log::Warning(place + ": no such object");
    return;
  }
  const std::string property = PlainName(aCurve.property);
  const size_t dot = property.find('.');
  const std::string base = property.substr(0, dot);
  const int index = dot == std::string::npos ? -1 : ElementIndex(std::string_view(property).substr(dot + 1));
  if (index == -2) {
    Log::Warning(place + ": unknown element of '" + base + "'");
    return;
  }

  Binding binding;
  binding.object = Ref<GameObject>(object);
  binding.place = place;
  const bool transformType = aCurve.type.empty() || aCurve.type == "Transform";
  if (aCurve.type.empty() && (base == "active" || base == "isActive")) {
    binding.target = Target::Active;
  } else if (transformType && base == "localPosition") {
    binding.target = Target::Position;
  } else if (transformType && base == "localScale") {
    binding.target = Target::Scale;
  } else if (transformType && base.starts_with("localEulerAngles")) {
    binding.target = Target::EulerAngles;
  } else if (transformType && base == "localRotation") {
    binding.target = Target::Rotation;
  } else {
    // Any other value is a registered field, on the named component type or on the first component that has it.
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (!aCurve.type.empty()) {
      component = object->GetComponent(aCurve.type);
      field = component ? FieldAccess::Find(*component, base) : nullptr;
    } else {
      for (const auto& candidate : object->components()) {
        field = FieldAccess::Find(*candidate, base);
        if (field != nullptr) {
          component = candidate.get();
          break;
        }
      }
    }
    if (field == nullptr) {
      Log::Warning(place + ": no component " + (aCurve.type.empty() ? std::string() : aCurve.type + " ") +
                   "with a field '" + base + "'");
      return;
    }
    binding.target = Target::Field;
    binding.component = Ref<Component>(component);
    binding.field = field;
  }
  const bool vectorTarget = binding.target != Target::Active && binding.target != Target::Field;
  if (vectorTarget && (index < 0 || (index > 2 && binding.target != Target::Rotation))) {
    Log::Warning(place + ": '" + base + "' is animated one element at a time (.x, .y, .z)");
    return;
  }
  if (binding.target == Target::Active && index >= 0) {
    Log::Warning(place + ": the active state has no elements");
    return;
  }
  // Curves on elements of one value are applied together, so a rotation is rebuilt once from all its angles.
  for (Binding& existing : bindings_) {
    if (existing.target == binding.target && existing.object == binding.object &&
        existing.component == binding.component && existing.field == binding.field &&
        binding.target != Target::Active) {
      existing.parts.push_back({index, &aCurve});
      return;
    }
  }
  binding.parts.push_back({index, &aCurve});
  bindings_.push_back(std::move(binding));
}

void Animator::ApplyPose() {
  const AnimatorState& state = bound_->states[state_];
  if (!state.clip || bindings_.empty()) return;
  const double length = state.clip->length;
  const double local = length <= 0.0 ? 0.0 : state.loop ? std::fmod(time_, length) : std::min(time_, length);
  // Held here: a curve that switches an object off may run code that changes this animator.
  const std::shared_ptr<AnimationClip> clip = state.clip;
  const uint64_t serial = stateSerial_;
  for (size_t i = 0; i < bindings_.size() && serial == stateSerial_; ++i) {
    if (!bindings_[i].failed) Apply(bindings_[i], static_cast<float>(local));
  }
}

void Animator::Apply(Binding& aBinding, float aTime) {
  GameObject* object = aBinding.object.Get();
  if (object == nullptr) return;
  Transform* transform = object->transform();
  switch (aBinding.target) {
    case Target::Position:
      for (const Part& part : aBinding.parts)
        SetElement(transform->localPosition, part.index, part.curve->Evaluate(aTime));
      return;
    case Target::Scale:
      for (const Part& part : aBinding.parts)
        SetElement(transform->localScale, part.index, part.curve->Evaluate(aTime));
      return;
    case Target::EulerAngles: {
      Vector3 angles = transform->localEulerAngles();
      for (const Part& part : aBinding.parts) SetElement(angles, part.index, part.curve->Evaluate(aTime));
      transform->SetLocalEulerAngles(angles);
      return;
    }
    case Target::Rotation: {
      Quaternion& rotation = transform->localRotation;
      for (const Part& part : aBinding.parts) {
        const float value = part.curve->Evaluate(aTime);
        switch (part.index) {
          case 0: rotation.x = value; break;
          case 1: rotation.y = value; break;
          case 2: rotation.z = value; break;
          default: rotation.w = value; break;
        }
      }
      if (glm::length(rotation) > 0.0f) rotation = glm::normalize(rotation);
      return;
    }
    case Target::Active: {
      const AnimationKey* key = aBinding.parts.front().curve->KeyAt(aTime);
      const bool active = key != nullptr && key->value > 0.5f;
      if (object->activeSelf() != active) object->SetActive(active);
      return;
    }
    case Target::Field: break;
  }
  Component* component = aBinding.component.Get();
  if (component == nullptr) return;
  const FieldInfo& field = *aBinding.field;
  const bool interpolated = Interpolated(field.kind);
  bool ok = true;
  if (aBinding.parts.size() == 1 && aBinding.parts.front().index < 0) {
    const AnimationCurve& curve = *aBinding.parts.front().curve;
    const AnimationKey* key = interpolated ? nullptr : curve.KeyAt(aTime);
    if (key != nullptr && !key->json.empty()) {
      ok = FieldAccess::WriteText(*component, field, key->json, aBinding.place);
    } else {
      ok = FieldAccess::WriteNumber(*component, field, key ? key->value : curve.Evaluate(aTime), aBinding.place);
    }
  } else {
    // Several elements of one value: read it once, set each element, write it once.
    Json value = FieldAccess::Read(*component, field);
    for (const Part& part : aBinding.parts) {
      const AnimationKey* key = interpolated ? nullptr : part.curve->KeyAt(aTime);
      const float number = key ? key->value : part.curve->Evaluate(aTime);
      if (part.index < 0 || !value.is_array() || static_cast<size_t>(part.index) >= value.size()) {
        LoadContext(aBinding.place).Error("field '" + field.name + "' has no element " + std::to_string(part.index));
        ok = false;
        break;
      }
      value[static_cast<size_t>(part.index)] = number;
    }
    ok = ok && FieldAccess::Write(*component, field, value, aBinding.place);
  }
  // A value the field does not take is reported once, not on every frame.
  if (!ok) aBinding.failed = true;
}

}  // namespace engine
