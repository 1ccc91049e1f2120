/*
 * Applies a position or a tint to a target resolved when the action runs, and does nothing if that
 * target is missing.
 */
#include "game/actions/SceneActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(SetPosition, "SetPosition", Tarnwick::StoryTime::StoryTimeAction)
ENGINE_DEFINE_TYPE(SetColor, "SetColor", Tarnwick::StoryTime::StoryTimeAction)
ENGINE_DEFINE_TYPE(LogFlurryEvent, "LogFlurryEvent", Tarnwick::StoryTime::StoryTimeAction)

void SetPosition::Describe(engine::TypeBuilder<SetPosition>& t) {
  t.Field("target", &SetPosition::target);
  t.Field("position", &SetPosition::position);
}

void SetPosition::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& /*aParentSequence*/) {
  if (engine::GameObject* object = target.GetData()) object->transform()->SetPosition(position);
}

void SetColor::Describe(engine::TypeBuilder<SetColor>& t) {
  t.Field("spriteRenderer", &SetColor::spriteRenderer);
  t.Field("color", &SetColor::color);
}

void SetColor::DoEnable(Tarnwick::StoryTime::StoryTimeSequence& /*aParentSequence*/) {
  // Replaces the whole colour in one step; a fade already running on the same sprite would write
  // over it at its next step.
  if (auto* renderer = dynamic_cast<engine::SpriteRenderer*>(spriteRenderer.GetData())) renderer->color = color;
}

// Only the field is described and DoEnable is not overridden, so the event name is held as data
// and no code here reads it.
void LogFlurryEvent::Describe(engine::TypeBuilder<LogFlurryEvent>& t) { t.Field("fEvent", &LogFlurryEvent::fEvent); }
