#pragma once
// Typed by-name references of story events (StoryTimeObject<T>) and the named wrappers that events declare
// their reference fields with. GetData resolves in the paired event's own table (Reference) or in the
// sequence's run-time table (Dictionary).
//
// Wrappers whose engine type lives in a module the story does not link (animators, audio, UI, physics,
// rendering, interaction) resolve to the component or asset whose registered type has that name; events that
// need more than the object reach its stored fields through the type registry.

#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/story/StoryTimeEvent.h"

namespace Tarnwick::StoryTime {

template <class T>
class StoryTimeObject : public StoryTimeEvent::StoryTimeObjectParent {
 public:
  using StoryTimeObjectParent::StoryTimeObjectParent;

  // The referenced object as a T, or null (a missing entry or an entry of another kind is logged).
  T* GetData() const {
    engine::Object* found = Lookup();
    if (found == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(found);
    const std::string_view required = RequiredTypeName();
    const engine::TypeInfo* type = found->GetType();
    if (typed == nullptr || (!required.empty() && (type == nullptr || !type->IsA(required)))) {
      ReportWrongKind(*found, required.empty() ? KindName() : required);
      return nullptr;
    }
    return typed;
  }
  // Records aData under the reference's key (the event's table for Reference, and the run-time table).
  void SetData(T* aData) { Store(aData); }

 protected:
  // The registered type the object must be, when the C++ type T does not say enough.
  virtual std::string_view RequiredTypeName() const { return {}; }

 private:
  static std::string_view KindName() {
    if constexpr (requires { T::StaticType(); }) {
      return T::StaticType().name;
    } else {
      return "object";
    }
  }
};

#define STORYTIME_WRAPPER(Wrapper, Target, TypeName)                                \
  class Wrapper : public StoryTimeObject<Target> {                                  \
   public:                                                                          \
    ENGINE_TYPE(Wrapper)                                                            \
    using StoryTimeObject::StoryTimeObject;                                         \
                                                                                    \
   protected:                                                                       \
    std::string_view RequiredTypeName() const override { return TypeName; }         \
  };

STORYTIME_WRAPPER(StoryTimeGameObject, engine::GameObject, "")
STORYTIME_WRAPPER(StoryTimeAnimator, engine::Component, "Animator")
STORYTIME_WRAPPER(StoryTimeAudioClip, engine::Asset, "AudioClip")
STORYTIME_WRAPPER(StoryTimeAudioSource, engine::Component, "AudioSource")
STORYTIME_WRAPPER(StoryTimeSlider, engine::Component, "Slider")
STORYTIME_WRAPPER(StoryTimeBoxCollider2D, engine::Component, "BoxCollider2D")
STORYTIME_WRAPPER(StoryTimeSpriteRenderer, engine::Component, "SpriteRenderer")
STORYTIME_WRAPPER(StoryTimeText, engine::Component, "Text")
STORYTIME_WRAPPER(StoryTimeInteractableObject, engine::Component, "StoryTimeInteractable")
STORYTIME_WRAPPER(StoryTimeCamera, engine::Component, "Camera")

#undef STORYTIME_WRAPPER

// A stored float field of a component, read through the type registry (the slider's value, a collider's size);
// false when the component's type has no such numeric field.
bool ReadStoredFloat(const engine::Component& aComponent, std::string_view aField, float& aOut);
// The same for a two-number field such as a size or offset.
bool ReadStoredVector2(const engine::Component& aComponent, std::string_view aField, engine::Vector2& aOut);

}  // namespace Tarnwick::StoryTime
