#pragma once
// Plays an AnimatorController on its object: holds the parameter values, the current state and its time,
// takes transitions, applies the state's clip to the object and the objects below it, and fires the clip's
// events. The AnimatorSystem advances every active, enabled animator once per frame, at the animation step
// (after routines, before LateUpdate).
//
// Per frame: the state's time moves on by deltaTime x speed x the state's speed; the events passed over fire
// (each once per pass of the clip); then at most one transition is taken (transitions from any state first,
// then those from the current state, each in file order), consuming the triggers its conditions name; then the
// clip of the state playing now is applied at its time. Transitions are immediate (no blending).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class GameObject;

struct AnimatorStateInfo {
  std::string name;             // empty when nothing plays
  float normalizedTime = 0.0f;  // time in the state over its clip's length; a looping state counts its passes
  float length = 0.0f;          // the clip's length in seconds
  bool loop = false;
  bool IsName(std::string_view aName) const { return !name.empty() && name == aName; }
};

class Animator : public Behaviour {
 public:
  ENGINE_TYPE(Animator)
  static void Describe(TypeBuilder<Animator>& t);

  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;

  // Parameters. A parameter the controller does not declare, or of another type, logs a warning and changes
  // nothing; without a controller these do nothing. A set trigger stays set until a transition consumes it
  // or it is reset.
  void SetTrigger(const std::string& aName);
  void ResetTrigger(const std::string& aName);
  void SetBool(const std::string& aName, bool aValue);
  void SetFloat(const std::string& aName, float aValue);
  void SetInteger(const std::string& aName, int aValue);
  // False / 0 for parameters that do not exist.
  bool GetBool(const std::string& aName) const;
  float GetFloat(const std::string& aName) const;
  int GetInteger(const std::string& aName) const;

  // The state playing (the default state until the first frame); empty without a controller with states.
  AnimatorStateInfo GetCurrentState();
  // Switches to the named state at its start, now; the clip is applied at the next animation step.
  void Play(const std::string& aStateName);

  // Moves playback on by aDeltaTime seconds of game time (the system calls this once per frame).
  void Advance(float aDeltaTime);

  void OnEnable() override;
  // Playback restarts from the default state when the animator is next enabled; parameters keep their values.
  void OnDisable() override;

 private:
  enum class Target { Position, EulerAngles, Rotation, Scale, Active, Field };
  struct Part {
    int index;  // element of the value (x, y, z, w / r, g, b, a), or -1 for the whole value
    const AnimationCurve* curve;
  };
  // Everything a clip drives on one value of one object, resolved when its state is entered.
  struct Binding {
    Target target = Target::Field;
    Ref<GameObject> object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    std::vector<Part> parts;
    std::string place;  // for messages: the animator, the clip and the curve
    bool failed = false;
  };

  // Follows a change of controller and a pending restart; false when there is nothing to play.
  bool Bind();
  bool BindParameters();
  void Enter(int aState);
  void BuildBindings();
  void AddBinding(const AnimationCurve& aCurve, const AnimationClip& aClip);
  // Fires the clip events whose times lie in (aFrom, aTo] ([aFrom, aTo] when aIncludeFrom); false when a call
  // changed the state or switched the animator off, which ends the frame's work on the old state.
  bool FireEvents(double aFrom, double aTo, bool aIncludeFrom);
  void FireEvent(const AnimationEvent& aEvent, const AnimationClip& aClip);
  bool TakeTransition(double aFrom, double aTo, bool aIncludeFrom);
  bool ConditionsHold(const AnimatorTransition& aTransition) const;
  void ApplyPose();
  void Apply(Binding& aBinding, float aTime);
  // Index of the parameter if it exists with that type; warns otherwise.
  int ParameterIndex(const std::string& aName, AnimatorControllerParameterType aType, const char* aOperation) const;
  float ReadParameter(const std::string& aName, AnimatorControllerParameterType aType) const;
  double StateLength() const;
  std::string Where() const;  // "Animator on 'Path'" for messages

  std::shared_ptr<AnimatorController> bound_;  // the controller that parameters_ and state_ belong to
  std::vector<float> parameters_;              // bools and triggers as 0 or 1
  int state_ = -1;
  double time_ = 0.0;      // seconds into the state, at the state's speed
  bool fromStart_ = true;  // the state's start has not been passed yet (events at 0 are still due)
  bool restartPending_ = true;
  uint64_t stateSerial_ = 0;  // grows at every state entry
  std::vector<Binding> bindings_;
};

}  // namespace engine
