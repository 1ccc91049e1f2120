#pragma once
// A clip: curves that drive values of the animated object or of objects below it over time, and events that call
// operations by name at set times. Stored as content/Animations/NAME.anim.json:
//   {"length": 1.5,
//    "curves": [{"path": "Arm/Hand", "type": "SpriteRenderer" (optional), "property": "color.a",
//                "keys": [[0, 1], [1.5, 0]]}],
//    "events": [{"time": 0.5, "function": "PlaySound", "string": "sfx", "int": 0, "float": 1,
//                "object": {"asset": "Audio/clang"}}]}
// A key's value is a number (true/false count as 1/0) or any other JSON value (a sprite {"asset": PATH}), which
// is set as it stands from its key's time on.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/Json.h"
#include "engine/data/Serialization.h"

namespace engine {

struct AnimationKey {
  float time = 0.0f;
  float value = 0.0f;
  std::string json;  // the value in JSON when it is not a number; empty otherwise
};

struct AnimationCurve {
  std::string path;                // below the animated object ("Child/Grandchild"); empty for the object itself
  std::string type;                // the component type that holds the property; empty to find it by the property
  std::string property;            // "localPosition.x", "localEulerAngles.z", "color.a", "sprite", "alpha", "active"
  std::vector<AnimationKey> keys;  // in time order

  // Linear between keys, held at the first key before it and at the last after it; 0 without keys.
  float Evaluate(float aTime) const;
  // The last key at or before aTime (the first key before the first); null without keys.
  const AnimationKey* KeyAt(float aTime) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;
  AssetPtr objectReferenceParameter;
};

class AnimationClip : public Asset {
 public:
  // The shortest length a clip may have (a millisecond); shorter stated or derived lengths count as 0.
  static constexpr float kMinLength = 0.001f;

  float length = 0.0f;  // seconds
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // in time order

  // Reads a clip file; null when it cannot be read or is not JSON. Flaws inside are logged with the place.
  static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& aFile);
  // Builds a clip from its JSON; flaws are reported through the context and skipped.
  static std::shared_ptr<AnimationClip> FromJson(JsonValue aRoot, LoadContext& aContext);
};

}  // namespace engine
