/*
 * Sends the action's stored message to the engine's log each time a running sequence passes it,
 * and holds nothing up.
 */
#include "game/story/DebugLog.h"

#include "engine/core/Log.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeAction, "Tarnwick.StoryTime.StoryTimeAction", StoryTimeEvent)
ENGINE_DEFINE_TYPE(DebugLog, "Tarnwick.StoryTime.DebugLog", StoryTimeAction)

void DebugLog::Describe(engine::TypeBuilder<DebugLog>& t) { t.Field("message", &DebugLog::message); }

void DebugLog::DoEnable(StoryTimeSequence& /*aParentSequence*/) { engine::Log::Info(message); }

}  // namespace Tarnwick::StoryTime
