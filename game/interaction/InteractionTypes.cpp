/*
 * Makes the interaction components known to the type registry through one explicit call: the story
 * and engine groups go first, then StaticType is called on each component for its effect alone.
 */
#include "game/interaction/InteractionTypes.h"

#include "engine/anim/Anim.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/RenderSystem.h"
#include "game/interaction/StoryTimeButton.h"
#include "game/interaction/StoryTimeDragReceiver.h"
#include "game/interaction/StoryTimeDraggable.h"
#include "game/interaction/StoryTimeTouchHandler.h"
#include "game/interaction/StoryTimeTriggerOnClick.h"
#include "game/interaction/StoryTimeTriggerOnShake.h"
#include "game/interaction/TouchSimulator.h"
#include "game/story/StoryTimeTypes.h"

namespace Tarnwick::StoryTime {

// A new interaction component needs its own line here, and so does a nested type such as TouchData
// or ReceiverCollider. The groups registered first supply types that the components' fields use,
// such as the animator and the story actor.
void RegisterInteractionTypes() {
  RegisterStoryTimeTypes();
  engine::RegisterInputTypes();
  engine::RegisterPhysics2DTypes();
  engine::RegisterPhysics3DTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAnimTypes();
  (void)StoryTimeInteractable::StaticType();
  (void)StoryTimeTouchHandler::StaticType();
  (void)StoryTimeTouchHandler::TouchData::StaticType();
  (void)StoryTimeButton::StaticType();
  (void)StoryTimeDraggable::StaticType();
  (void)StoryTimeDraggable::ReceiverCollider::StaticType();
  (void)StoryTimeDragReceiver::StaticType();
  (void)StoryTimeTriggerOnClick::StaticType();
  (void)StoryTimeTriggerOnShake::StaticType();
  (void)TouchSimulator::StaticType();
}

}  // namespace Tarnwick::StoryTime
