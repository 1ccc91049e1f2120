/*
 * Registers the named reference wrappers and reads single stored fields of components whose C++
 * class the story does not link. Both readers go through SavedField, which looks the field up by
 * name in the type registry and returns its value as JSON. They then check the shape of that value
 * before converting it, so an unknown field and one of the wrong kind both come back as false.
 */
#include "game/story/StoryTimeObject.h"

#include "engine/data/FieldAccess.h"
#include "engine/data/TypeRegistry.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeGameObject, "Tarnwick.StoryTime.StoryTimeGameObject", StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeAnimator, "Tarnwick.StoryTime.StoryTimeAnimator", StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeAudioClip, "Tarnwick.StoryTime.StoryTimeAudioClip", StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeAudioSource, "Tarnwick.StoryTime.StoryTimeAudioSource",
                   StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeSlider, "Tarnwick.StoryTime.StoryTimeSlider", StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeBoxCollider2D, "Tarnwick.StoryTime.StoryTimeBoxCollider2D",
                   StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeSpriteRenderer, "Tarnwick.StoryTime.StoryTimeSpriteRenderer",
                   StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeText, "Tarnwick.StoryTime.StoryTimeText", StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeInteractableObject, "Tarnwick.StoryTime.StoryTimeInteractableObject",
                   StoryTimeEvent::StoryTimeObjectParent)
ENGINE_DEFINE_TYPE(StoryTimeCamera, "Tarnwick.StoryTime.StoryTimeCamera", StoryTimeEvent::StoryTimeObjectParent)

namespace {
// An unknown field gives a null JSON value, which the callers' type checks reject; they need no
// separate test for it.
engine::Json SavedField(const engine::Component& aComponent, std::string_view aField) {
  const engine::FieldInfo* field = engine::FieldAccess::Find(aComponent, aField);
  return field ? engine::FieldAccess::Read(aComponent, *field) : engine::Json();
}
}  // namespace

// On false aOut is untouched, so a default the caller put there survives.
bool ReadStoredFloat(const engine::Component& aComponent, std::string_view aField, float& aOut) {
  const engine::Json value = SavedField(aComponent, aField);
  if (!value.is_number()) return false;
  aOut = value.get<float>();
  return true;
}

bool ReadStoredVector2(const engine::Component& aComponent, std::string_view aField, engine::Vector2& aOut) {
  const engine::Json value = SavedField(aComponent, aField);
  // The size test must come before the indexing. Elements past the second are ignored: [1.5, 2, 9]
  // gives (1.5, 2), while [1.5] and [1.5, "2"] give false and leave aOut as it was.
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return false;
  aOut = engine::Vector2(value[0].get<float>(), value[1].get<float>());
  return true;
}

}  // namespace Tarnwick::StoryTime
