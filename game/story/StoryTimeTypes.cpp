/*
 * Makes the story engine's types known to the type registry, so that stored data can refer to them
 * by name. RegisterStoryTimeTypes registers the core types first, then the story enums and
 * classes, and last the script loaders that depend on them. The type definitions of the trigger
 * base class and the two dictionaries are placed here as well.
 */
#include "game/story/StoryTimeTypes.h"

#include "engine/data/CoreTypes.h"
#include "game/story/DebugLog.h"
#include "game/story/GenericBranches.h"
#include "game/story/GenericTriggers.h"
#include "game/story/StoryTimeActor.h"
#include "game/story/StoryTimeController.h"
#include "game/story/StoryTimeObject.h"
#include "game/story/StoryTimeScriptData.h"

namespace Tarnwick::StoryTime {

// StoryTimeTrigger's methods are all inline in its header; its type definition must exist in
// exactly one source file, which is this one.
ENGINE_DEFINE_TYPE(StoryTimeTrigger, "Tarnwick.StoryTime.StoryTimeTrigger", StoryTimeEvent)

}  // namespace Tarnwick::StoryTime

// The dictionaries are global types, so their definitions sit outside the story namespace and
// their registered names carry no prefix.
ENGINE_DEFINE_TYPE(StringObjectDictionary, "StringObjectDictionary", void)
ENGINE_DEFINE_TYPE(ObjectReferenceDictionary, "ObjectReferenceDictionary", void)

namespace Tarnwick::StoryTime {

// The StaticType results are discarded because the calls are made for their effect of registering
// the type. A new story type needs its own line in this list.
void RegisterStoryTimeTypes() {
  engine::RegisterCoreTypes();
  engine::TypeRegistry& registry = engine::TypeRegistry::Get();
  // The numbers repeat the enumerator values in the class by hand, so a changed or added
  // enumerator must be changed here too; otherwise its name in stored data maps to the wrong
  // value.
  registry.RegisterEnum<StoryTimeEvent::EventType>("EventType", {{"Action", 0}, {"Trigger", 1}, {"Branch", 2}});
  registry.RegisterEnum<StoryTimeEvent::ReferenceType>("ReferenceType", {{"Reference", 0}, {"Dictionary", 1}});
  registry.RegisterEnum<StoryTimeController::SequenceBehavior>("SequenceBehavior",
                                                               {{"DontDestroy", 0}, {"Destroy", 1}});

  (void)StringObjectDictionary::StaticType();
  (void)ObjectReferenceDictionary::StaticType();
  (void)StoryTimeEvent::StaticType();
  (void)StoryTimeEvent::StoryTimeObjectParent::StaticType();
  (void)StoryTimeGameObject::StaticType();
  (void)StoryTimeAnimator::StaticType();
  (void)StoryTimeAudioClip::StaticType();
  (void)StoryTimeAudioSource::StaticType();
  (void)StoryTimeSlider::StaticType();
  (void)StoryTimeBoxCollider2D::StaticType();
  (void)StoryTimeSpriteRenderer::StaticType();
  (void)StoryTimeText::StaticType();
  (void)StoryTimeInteractableObject::StaticType();
  (void)StoryTimeCamera::StaticType();
  (void)StoryTimeScriptData::StaticType();
  (void)StoryTimeSequenceEditorSaveData::StaticType();

  (void)StoryTimeAction::StaticType();
  (void)StoryTimeTrigger::StaticType();
  (void)StoryTimeBranch::StaticType();
  (void)StoryTimeBranch::BranchTo::StaticType();
  (void)StoryTimeSequence::StaticType();
  (void)StoryTimeController::StaticType();
  (void)StoryTimeController::SequenceContainer::StaticType();
  (void)StoryTimeActor::StaticType();

  (void)WaitForNextFrame::StaticType();
  (void)WaitForSeconds::StaticType();
  (void)WaitForString::StaticType();
  (void)WaitForStringOrClick::StaticType();
  (void)WaitForTrigger::StaticType();
  (void)::WaitForIntersection::StaticType();
  (void)::WaitForTriggerCount::StaticType();
  (void)Jump::StaticType();
  (void)PlayerPrefsJump::StaticType();
  (void)::BranchOnRandomChance::StaticType();
  (void)::BranchOnSliderMaxValue::StaticType();
  (void)DebugLog::StaticType();

  // Comes last because a load fills its asset through the types registered above.
  RegisterStoryTimeScriptLoaders();
}

}  // namespace Tarnwick::StoryTime
