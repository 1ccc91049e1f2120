#pragma once
// A state machine of clips, driven by named parameters. Stored as content/Animations/NAME.controller.json:
//   {"parameters": [{"name": "Open", "type": "Trigger" | "Bool" | "Float" | "Int"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Animations/DoorIdle", "speed": 1, "loop": true}],
//    "transitions": [{"from": "Idle" | "Any", "to": "Opening",
//                     "conditions": [{"parameter": "Open"}, {"parameter": "Locked", "equals": false},
//                                    {"parameter": "Power", "greater": 0.5}],
//                     "exitTime": 0.9}]}
// A condition on a trigger holds while the trigger is set; on a bool, while it equals "equals" [true]; on a
// number, while it equals "equals" or is above "greater" / below "less". "exitTime" is in normalized time
// (1 = the end of the state's clip). Without "defaultState" the first state is the default.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: an empty state that only waits
  float speed = 1.0f;
  bool loop = false;
};

enum class AnimatorConditionMode { If, IfNot, Equals, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // state index; kAnyState for transitions from any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;
  static constexpr int kAnyState = -1;
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in file order, which is the order they are tried in
  int defaultState = -1;                        // -1 only when there are no states

  // Index of the state or parameter with that name, or -1.
  int FindState(std::string_view aName) const;
  int FindParameter(std::string_view aName) const;
  // The clip of every state that has one, in state order (a clip used twice is listed twice).
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
  // The name and length in seconds of every clip of animationClips().
  std::vector<std::pair<std::string, float>> ClipLengths() const;

  // Reads a controller file and the clips it names; null when it cannot be read or is not JSON.
  static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& aFile);
  // Builds a controller from its JSON; flaws are reported through the context and skipped.
  static std::shared_ptr<AnimatorController> FromJson(JsonValue aRoot, LoadContext& aContext);
};

}  // namespace engine
