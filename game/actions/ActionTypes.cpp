/*
 * Asks the story action classes and the fade trigger for their StaticType and discards the
 * results, since the call itself is what matters.
 */
#include "game/actions/ActionTypes.h"

#include "engine/ui/EventSystem.h"
#include "game/actions/ColorFades.h"
#include "game/actions/GenericActions.h"
#include "game/actions/SceneActions.h"
#include "game/interaction/InteractionTypes.h"

namespace Tarnwick::StoryTime {

void RegisterActionTypes() {
  // The interaction and UI types have registration functions of their own, called before the list
  // below, where a leading :: picks a class from the global namespace.
  RegisterInteractionTypes();
  engine::RegisterUiTypes();
  (void)AnimatorTrigger::StaticType();
  (void)ResetAnimatorTrigger::StaticType();
  (void)FindGameObject::StaticType();
  (void)GetComponent::StaticType();
  (void)Instantiate::StaticType();
  (void)ToggleComponent::StaticType();
  (void)ToggleGameObject::StaticType();
  (void)SetTextUI::StaticType();
  (void)SetPlayerPrefInt::StaticType();
  (void)ForceMouseUp::StaticType();
  (void)::SetPosition::StaticType();
  (void)::SetColor::StaticType();
  (void)::LogFlurryEvent::StaticType();
  (void)::LerpColor::StaticType();
  (void)::LerpFlash::StaticType();
  (void)::WaitForColorLerp::StaticType();
}

}  // namespace Tarnwick::StoryTime
