/*
 * Turns a clip's JSON into curves and events, and samples the curves. FromJson appends an empty
 * curve or event for each list item and lets LoadCurve or LoadEvent fill it in place, reporting
 * flaws with their position and reading on. It then drops unusable entries, sorts the events and
 * settles the length, in that order. Evaluate and KeyAt search the keys by halves, so they rely on
 * the sorting done at load.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

void LoadKey(AnimationKey& aKey, JsonValue aJson, LoadContext& aContext) {
  // The kind is tested first because the conversion to an array is valid only for a list.
  if (!aJson.is_array() || simdjson::dom::array(aJson).size() != 2) {
    aContext.Error(std::string("expected a key [time, value], found ") + JsonTypeName(aJson));
    return;
  }
  simdjson::dom::array pair(aJson);
  const JsonValue time = pair.at(0).value();
  const JsonValue value = pair.at(1).value();
  if (auto seconds = anim::ReadDouble(time, aContext)) aKey.time = static_cast<float>(*seconds);
  double number = 0.0;
  if (ReadNumber(value, number)) {
    aKey.value = static_cast<float>(number);
  } else if (value.is_bool()) {
    aKey.value = bool(value) ? 1.0f : 0.0f;
  } else {
    // Kept as text because the parsed document belongs to the parser in LoadJsonAsset and is gone
    // once loading ends. The numeric value stays 0, and null also lands here, as the text null.
    aKey.json = simdjson::minify(value);
  }
}

void LoadCurve(AnimationCurve& aCurve, JsonValue aJson, LoadContext& aContext) {
  if (!anim::ExpectObject(aJson, aContext)) return;
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "path") {
      if (auto path = anim::ReadString(value, aContext)) aCurve.path = *path;
    } else if (key == "type") {
      if (auto type = anim::ReadString(value, aContext)) aCurve.type = *type;
    } else if (key == "property") {
      if (auto property = anim::ReadString(value, aContext)) aCurve.property = *property;
    } else if (key == "keys") {
      anim::ForEachInList(value, aContext,
                          [&](JsonValue aItem) { LoadKey(aCurve.keys.emplace_back(), aItem, aContext); });
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of a curve");
    }
  }
  if (aCurve.property.empty()) aContext.Error("curve without a property");
  // Keys at the same time keep their file order, which allows a jump: with [0, 0], [1, 2], [1, 5],
  // [2, 5] the curve climbs towards 2 and reads 5 from exactly 1 on.
  std::stable_sort(aCurve.keys.begin(), aCurve.keys.end(),
                   [](const AnimationKey& aA, const AnimationKey& aB) { return aA.time < aB.time; });
}

void LoadEvent(AnimationEvent& aEvent, JsonValue aJson, LoadContext& aContext) {
  if (!anim::ExpectObject(aJson, aContext)) return;
  for (auto [key, value] : simdjson::dom::object(aJson)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "time") {
      if (auto time = anim::ReadDouble(value, aContext)) aEvent.time = static_cast<float>(*time);
    } else if (key == "function") {
      if (auto function = anim::ReadString(value, aContext)) aEvent.functionName = *function;
    } else if (key == "string") {
      if (value.is_null()) continue;
      if (auto text = anim::ReadString(value, aContext)) aEvent.stringParameter = *text;
    } else if (key == "int") {
      ValueTraits<int>::Load(aEvent.intParameter, value, aContext);
    } else if (key == "float") {
      ValueTraits<float>::Load(aEvent.floatParameter, value, aContext);
    } else if (key == "object") {
      if (value.is_null()) continue;
      auto path = anim::ReadAssetPath(value, aContext);
      if (!path) continue;
      std::string whyNot;
      // The asset is fetched while the clip loads, so firing the event needs no lookup. A null
      // result without a reason leaves the parameter null and reports nothing.
      aEvent.objectReferenceParameter = Assets::LoadAny(*path, &whyNot);
      if (!aEvent.objectReferenceParameter && !whyNot.empty()) aContext.Error(whyNot);
    } else {
      aContext.Error("unknown field '" + std::string(key) + "' of an event");
    }
  }
  if (aEvent.functionName.empty()) aContext.Error("event without a function");
}

}  // namespace

// With keys [0, 1] and [1.5, 0], time 0.5 gives t = 1/3 and so a value of about 0.67. The two
// early returns for the ends also guarantee that the search finds a key after aTime.
float AnimationCurve::Evaluate(float aTime) const {
  if (keys.empty()) return 0.0f;
  if (aTime <= keys.front().time) return keys.front().value;
  if (aTime >= keys.back().time) return keys.back().value;
  // First key after aTime; the one before it exists because aTime is past the first key.
  auto next = std::upper_bound(keys.begin(), keys.end(), aTime,
                               [](float aT, const AnimationKey& aKey) { return aT < aKey.time; });
  auto previous = next - 1;
  const float span = next->time - previous->time;
  if (span <= 0.0f) return next->value;
  const float t = (aTime - previous->time) / span;
  return previous->value + (next->value - previous->value) * t;
}

// Steps instead of blending: with keys at 0 and 2, time 1.9 gives the first key and time 2 the
// second. The pointer refers into keys and lasts only while that vector is unchanged.
const AnimationKey* AnimationCurve::KeyAt(float aTime) const {
  if (keys.empty()) return nullptr;
  auto next = std::upper_bound(keys.begin(), keys.end(), aTime,
                               [](float aT, const AnimationKey& aKey) { return aT < aKey.time; });
  return next == keys.begin() ? &keys.front() : &*(next - 1);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& aFile) {
  return anim::LoadJsonAsset<AnimationClip>(aFile);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(JsonValue aRoot, LoadContext& aContext) {
  auto clip = std::make_shared<AnimationClip>();
  // A root of the wrong kind gives an empty clip, not null.
  if (!anim::ExpectObject(aRoot, aContext)) return clip;
  bool hasLength = false;
  for (auto [key, value] : simdjson::dom::object(aRoot)) {
    ScopedPlace place(aContext, std::string(key));
    if (key == "length") {
      if (auto length = anim::ReadDouble(value, aContext)) {
        if (*length < 0.0) {
          // hasLength stays false here, so the length is derived from the keys and events instead.
          aContext.Error("negative length");
        } else {
          clip->length = static_cast<float>(*length);
          hasLength = true;
        }
      }
    } else if (key == "curves") {
      anim::ForEachInList(value, aContext,
                          [&](JsonValue aItem) { LoadCurve(clip->curves.emplace_back(), aItem, aContext); });
    } else if (key == "events") {
      anim::ForEachInList(value, aContext,
                          [&](JsonValue aItem) { LoadEvent(clip->events.emplace_back(), aItem, aContext); });
    } else {
      aContext.Error("unknown field '" + std::string(key) + "'");
    }
  }
  // Done before the length is derived, so that a dropped curve or event cannot lengthen the clip.
  std::erase_if(clip->curves, [](const AnimationCurve& aCurve) { return aCurve.property.empty(); });
  std::erase_if(clip->events, [](const AnimationEvent& aEvent) { return aEvent.functionName.empty(); });
  // Events at the same time keep their file order, which is the order the animator fires them in.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& aA, const AnimationEvent& aB) { return aA.time < aB.time; });
  // Without a stated length the clip lasts until its last key or event.
  if (!hasLength) {
    // The keys are sorted, so the last one is the latest. A last key at 1.5 and an event at 2 give
    // a length of 2.
    for (const AnimationCurve& curve : clip->curves) {
      if (!curve.keys.empty()) clip->length = std::max(clip->length, curve.keys.back().time);
    }
    for (const AnimationEvent& event : clip->events) clip->length = std::max(clip->length, event.time);
  }
  // Looping divides by the length: a vanishing one would make the pass count overflow.
  if (clip->length > 0.0f && clip->length < kMinLength) {
    ScopedPlace place(aContext, "length");
    aContext.Error("shorter than a millisecond (0.001 s); the clip counts as having no length");
    // With length 0 the animator samples the curves at time 0 and counts one second per pass for
    // exit times.
    clip->length = 0.0f;
  }
  return clip;
}

}  // namespace engine
