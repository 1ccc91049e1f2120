/*
 * Turns a controller's JSON into an AnimatorController and answers lookups by name on it.
 * Parameters and states are loaded first, then transitions, whose state names and condition
 * parameters are resolved to indices into those lists. The lists must therefore keep their order
 * once transitions exist. Problems go to the shared LoadContext and loading carries on: a
 * parameter, state or transition that cannot be used is left out, while the rest of the controller
 * is still built.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

using ParameterType = AnimatorControllerParameterType;

// Collects the fields first and decides at the end, so the order of the keys does not matter. An
// unknown field is reported but does not drop the parameter; a missing name, a missing or unknown
// type, or a name already taken does.
void LoadParameter(AnimatorController& aController, JsonValue aJson, LoadContext& aContext) {
  if (!anim::ExpectObject(aJson, aContext)) return;
  AnimatorControllerParameter parameter;
  bool typed = false;
  // Compared again after the loop, so the general message appears only when nothing more exact was
  // reported. A type of "Bol" gives one error, not two, while an empty object gives the general
  // one.
  const int errorsBefore = aContext.errors;
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "name") {
      if (auto name = anim::ReadString(value, aContext)) parameter.name = *name;
    } else if (key == "type") {
      auto type = anim::ReadString(value, aContext);
      if (!type) continue;
      typed = true;
      if (*type == "Trigger") {
        parameter.type = ParameterType::Trigger;
      } else if (*type == "Bool") {
        parameter.type = ParameterType::Bool;
      } else if (*type == "Float") {
        parameter.type = ParameterType::Float;
      } else if (*type == "Int") {
        parameter.type = ParameterType::Int;
      } else {
        typed = false;
        aContext.Error("unknown parameter type '" + *type + "' (Trigger, Bool, Float or Int)");
      }
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of a parameter");
    }
  }
  if (parameter.name.empty() || !typed) {
    if (aContext.errors == errorsBefore) aContext.Error("a parameter needs a name and a type");
  } else if (aController.FindParameter(parameter.name) >= 0) {
    // The first declaration stays, so a name leads to one index only.
    aContext.Error("parameter '" + parameter.name + "' is declared twice");
  } else {
    aController.parameters.push_back(std::move(parameter));
  }
}

// A state whose clip cannot be loaded is reported but still added, with no clip, so transitions
// that name it keep resolving. Only a missing or repeated name keeps a state out.
void LoadState(AnimatorController& aController, JsonValue aJson, LoadContext& aContext) {
  if (!anim::ExpectObject(aJson, aContext)) return;
  AnimatorState state;
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "name") {
      if (auto name = anim::ReadString(value, aContext)) state.name = *name;
    } else if (key == "clip") {
      // Null is accepted as a state without a clip and is no error.
      if (value.is_null()) continue;
      auto path = anim::ReadAssetPath(value, aContext);
      if (!path) continue;
      state.clip = Assets::Load<AnimationClip>(*path);
      if (!state.clip) aContext.Error("missing clip '" + *path + "'");
    } else if (key == "speed") {
      ValueTraits<float>::Load(state.speed, value, aContext);
    } else if (key == "loop") {
      ValueTraits<bool>::Load(state.loop, value, aContext);
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of a state");
    }
  }
  if (state.name.empty()) {
    aContext.Error("a state needs a name");
  } else if (aController.FindState(state.name) >= 0) {
    aContext.Error("state '" + state.name + "' is declared twice");
  } else {
    aController.states.push_back(std::move(state));
  }
}

// False (reported) when the condition names no parameter or compares in a way its type does not allow.
bool LoadCondition(const AnimatorController& aController, AnimatorCondition& aCondition, JsonValue aJson,
                   LoadContext& aContext) {
  if (!anim::ExpectObject(aJson, aContext)) return false;
  // Looked up ahead of the loop because the parameter's type decides how the comparison is read,
  // and the comparison may stand first in the object.
  auto name = aJson["parameter"];
  if (name.error() || !name.value().is_string()) {
    aContext.Error("a condition needs a parameter name");
    return false;
  }
  const std::string parameterName(std::string_view(name.value()));
  aCondition.parameter = aController.FindParameter(parameterName);
  if (aCondition.parameter < 0) {
    aContext.Error("unknown parameter '" + parameterName + "'");
    return false;
  }
  const ParameterType type = aController.parameters[aCondition.parameter].type;
  // Stays in force when no comparison is given, which is the only form a trigger allows and is
  // also valid for a bool. For a bool, leaving out "equals" thus means the same as "equals": true.
  aCondition.mode = AnimatorConditionMode::If;
  int comparisons = 0;
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    if (key == "parameter") continue;
    ScopedPlace place(aContext, std::string(key));
    if (key != "equals" && key != "greater" && key != "less") {
      aContext.Error("unknown field '" + std::string(key) + "' of a condition");
      return false;
    }
    // A condition has room for one mode and one threshold, so with "greater": 1 and "less": 5 the
    // second would overwrite the first. The count reaches 2 and the condition is refused below.
    ++comparisons;
    if (type == ParameterType::Trigger) {
      aContext.Error("a trigger is compared with nothing");
      return false;
    }
    if (type == ParameterType::Bool) {
      // The type test has to come before the bool conversion below, which throws on a value of
      // another type.
      if (key != "equals" || !value.is_bool()) {
        aContext.Error("a bool condition takes \"equals\": true or false");
        return false;
      }
      aCondition.mode = bool(value) ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
      continue;
    }
    auto threshold = anim::ReadDouble(value, aContext);
    if (!threshold) return false;
    // Thresholds are floats for Int parameters too, as the Animator keeps all parameter values as
    // floats.
    aCondition.threshold = static_cast<float>(*threshold);
    aCondition.mode = key == "equals"    ? AnimatorConditionMode::Equals
                      : key == "greater" ? AnimatorConditionMode::Greater
                                         : AnimatorConditionMode::Less;
  }
  if (comparisons > 1) {
    aContext.Error("a condition makes one comparison");
    return false;
  }
  if (comparisons == 0 && (type == ParameterType::Float || type == ParameterType::Int)) {
    aContext.Error("a number condition needs \"equals\", \"greater\" or \"less\"");
    return false;
  }
  return true;
}

// Returns a state's index, kAnyState, or -2 for a failure that has already been reported. "Any" is
// tested before the lookup, so where it is allowed it wins over a state of that name.
int ReadStateName(const AnimatorController& aController, JsonValue aValue, LoadContext& aContext, bool aAllowAny) {
  auto name = anim::ReadString(aValue, aContext);
  if (!name) return -2;
  if (aAllowAny && *name == "Any") return AnimatorTransition::kAnyState;
  const int index = aController.FindState(*name);
  if (index < 0) aContext.Error("unknown state '" + *name + "'");
  return index < 0 ? -2 : index;
}

void LoadTransition(AnimatorController& aController, JsonValue aJson, LoadContext& aContext) {
  if (!anim::ExpectObject(aJson, aContext)) return;
  AnimatorTransition transition;
  bool valid = true;
  bool hasFrom = false;
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "from") {
      transition.from = ReadStateName(aController, value, aContext, true);
      hasFrom = true;
      // Only -2 counts as failure here, since "from" may also be kAnyState; "to" must be a real
      // index.
      valid = valid && transition.from != -2;
    } else if (key == "to") {
      transition.to = ReadStateName(aController, value, aContext, false);
      valid = valid && transition.to >= 0;
    } else if (key == "conditions") {
      valid = valid && value.is_array();
      anim::ForEachInList(value, aContext, [&](JsonValue aItem) {
        // The call stands left of && so that it runs even after an earlier condition failed, and
        // each bad condition gets its own message. A half-filled condition does no harm, because
        // the whole transition is then dropped.
        valid = LoadCondition(aController, transition.conditions.emplace_back(), aItem, aContext) && valid;
      });
    } else if (key == "exitTime") {
      if (value.is_null()) continue;
      auto exitTime = anim::ReadDouble(value, aContext);
      valid = valid && exitTime.has_value();
      transition.hasExitTime = exitTime.has_value();
      transition.exitTime = static_cast<float>(exitTime.value_or(0.0));
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of a transition");
    }
  }
  if (!hasFrom || transition.to < 0) {
    // While valid is still true, no bad name has been reported, so the key itself is missing. With
    // "to" naming an unknown state, valid is already false and no second message follows.
    if (valid) aContext.Error("a transition needs \"from\" and \"to\"");
    valid = false;
  }
  // A transition that waits for nothing would be taken on every frame: it is left out.
  if (valid && transition.conditions.empty() && !transition.hasExitTime) {
    aContext.Error("a transition needs a condition or an exit time");
    valid = false;
  }
  if (valid) aController.transitions.push_back(std::move(transition));
}

// A missing or null list counts as empty and is no error. The place stays open during the whole
// walk, so messages about items appear under the list's key.
template <class F>
void ForEachItem(JsonValue aRoot, const char* aKey, LoadContext& aContext, F aLoad) {
  auto list = aRoot[aKey];
  if (list.error() || list.value().is_null()) return;
  ScopedPlace place(aContext, aKey);
  anim::ForEachInList(list.value(), aContext, aLoad);
}

}  // namespace

// Exact match by linear search, or -1. During loading it sees only the states added so far, which
// is how LoadState detects a repeated name.
int AnimatorController::FindState(std::string_view aName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == aName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view aName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == aName) return static_cast<int>(i);
  }
  return -1;
}

// States without a clip are skipped and a clip used by two states is listed twice, so positions
// here do not match state indices. States with clips A, none, A give A, A.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const AnimatorState& state : states) {
    if (state.clip) clips.push_back(state.clip);
  }
  return clips;
}

// Pairs hold the clip's own name and length, not the state's name, and the state's speed is not
// counted in. A vector of pairs keeps repeated names.
std::vector<std::pair<std::string, float>> AnimatorController::ClipLengths() const {
  std::vector<std::pair<std::string, float>> lengths;
  for (const auto& clip : animationClips()) lengths.emplace_back(clip->name, clip->length);
  return lengths;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& aFile) {
  return anim::LoadJsonAsset<AnimatorController>(aFile);
}

// Never returns null: a root that is not an object yields an empty controller, and failures show
// only in the context's errors.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(JsonValue aRoot, LoadContext& aContext) {
  auto controller = std::make_shared<AnimatorController>();
  if (!anim::ExpectObject(aRoot, aContext)) return controller;
  for (auto [key, value] : simdjson::dom::object(aRoot)) {
    if (key != "parameters" && key != "states" && key != "transitions" && key != "defaultState") {
      aContext.Error("unknown field '" + std::string(key) + "'");
    }
  }
  // Transitions name states and parameters, so those are read first whatever the order in the file.
  ForEachItem(aRoot, "parameters", aContext, [&](JsonValue aItem) { LoadParameter(*controller, aItem, aContext); });
  ForEachItem(aRoot, "states", aContext, [&](JsonValue aItem) { LoadState(*controller, aItem, aContext); });
  ForEachItem(aRoot, "transitions", aContext, [&](JsonValue aItem) { LoadTransition(*controller, aItem, aContext); });
  // Must follow the loading of the states. Index 0 is the first state that was accepted, which
  // need not be the first in the file. It remains the default when "defaultState" is absent, null
  // or names no known state.
  if (!controller->states.empty()) controller->defaultState = 0;
  if (auto name = aRoot["defaultState"]; !name.error() && !name.value().is_null()) {
    ScopedPlace place(aContext, "defaultState");
    const int index = ReadStateName(*controller, name.value(), aContext, false);
    if (index >= 0) controller->defaultState = index;
  }
  return controller;
}

}  // namespace engine
