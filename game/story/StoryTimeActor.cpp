/*
 * Passes calls from scene objects, buttons and animation events on to the story dispatch, the
 * sound hooks or the log. The type of the dispatch's second argument picks the route: a bool
 * addresses the registered controllers in turn, a string just the one with that identifier. The
 * hooks are static, so one installation serves every actor.
 */
#include "game/story/StoryTimeActor.h"

#include "engine/core/Log.h"
#include "game/story/StoryTimeDispatch.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeActor, "Tarnwick.StoryTime.StoryTimeActor", engine::Behaviour)

std::function<void(engine::Asset&, const std::string&, bool, float, bool)> StoryTimeActor::playSoundHook;
std::function<void(const std::string&)> StoryTimeActor::stopSoundEffectHook;

// Operations with one argument can be bound to button clicks and animation events by name.
void StoryTimeActor::Describe(engine::TypeBuilder<StoryTimeActor>& t) {
  t.Operation("Trigger", static_cast<void (StoryTimeActor::*)()>(&StoryTimeActor::Trigger));
  t.Operation("TriggerID", &StoryTimeActor::TriggerID);
  t.Operation("TriggerString", &StoryTimeActor::TriggerString);
  t.Operation("StopSoundEffect", &StoryTimeActor::StopSoundEffect);
  t.Operation("DebugLog", &StoryTimeActor::DebugLog);
  t.Operation("PlaySound", &StoryTimeActor::PlaySound);
}

void StoryTimeActor::Trigger() { StoryTimeDispatch::GetInstance().Trigger(kNothing, false); }

// aIdentifier has to stay a std::string: a plain char pointer would convert to bool and choose the
// overload that addresses all controllers.
void StoryTimeActor::TriggerID(const std::string& aIdentifier) {
  StoryTimeDispatch::GetInstance().Trigger(kNothing, aIdentifier);
}

void StoryTimeActor::TriggerString(const std::string& aValue) { StoryTimeDispatch::GetInstance().Trigger(aValue, false); }

void StoryTimeActor::TriggerStringID(const std::string& aValue, const std::string& aIdentifier) {
  StoryTimeDispatch::GetInstance().Trigger(aValue, aIdentifier);
}

void StoryTimeActor::PlaySound(const AnimationEventData& aData) {
  auto* clip = dynamic_cast<engine::Asset*>(aData.objectReferenceParameter);
  const engine::TypeInfo* type = clip ? clip->GetType() : nullptr;
  // A missing object or one that is no asset leaves type null too, so clip can be used below
  // without a further test.
  if (type == nullptr || !type->IsA("AudioClip")) return;
  if (!playSoundHook) {
    engine::Log::Warning("StoryTimeActor.PlaySound: no sound manager is installed; '" + clip->name + "' is not played");
    return;
  }
  // Animation events carry no caption setting, so captions are always requested here.
  playSoundHook(*clip, aData.stringParameter, aData.intParameter != 0, aData.floatParameter, true);
}

void StoryTimeActor::StopSoundEffect(const std::string& aChannel) {
  if (stopSoundEffectHook) stopSoundEffectHook(aChannel);
}

void StoryTimeActor::DebugLog(const std::string& aLog) { engine::Log::Info(aLog); }

}  // namespace Tarnwick::StoryTime
