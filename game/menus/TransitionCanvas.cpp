/*
 * Shuts a scene down behind a dark screen: pointer input is blocked first, then the sound channels
 * are stopped, then the sound manager's coroutines.
 */
#include "game/menus/TransitionCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/menus/SceneTransition.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(TransitionCanvas, "TransitionCanvas", engine::Behaviour)

void TransitionCanvas::Describe(engine::TypeBuilder<TransitionCanvas>& t) {
  t.Operation("BlockRaycast", &TransitionCanvas::BlockRaycast);
}

void TransitionCanvas::BlockRaycast() {
  // Without a panel group on this object, only the blocking is skipped; the sound still stops.
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  scenetransition::SilenceChannels(true);
  Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()->StopAllCoroutines();
}
