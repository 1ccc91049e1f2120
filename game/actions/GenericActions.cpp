/*
 * Carries out the generic story actions. Each DoEnable resolves its target through GetData when it
 * runs, acts on it and returns, so no resolved pointer is kept for a later run. Animators, labels
 * and interactables come out of dynamic_cast, so an absent target and one of another class both
 * end as null and are skipped by the same test. FindGameObject, GetComponent and Instantiate hand
 * their result to RecordOnce, which files it in the sequence's runtimeObjects.
 */
#include "game/actions/GenericActions.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/StoryTimeInteractable.h"
#include "game/story/StoryTimeSequence.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(AnimatorTrigger, "Tarnwick.StoryTime.AnimatorTrigger", StoryTimeAction)
ENGINE_DEFINE_TYPE(ResetAnimatorTrigger, "Tarnwick.StoryTime.ResetAnimatorTrigger", StoryTimeAction)
ENGINE_DEFINE_TYPE(FindGameObject, "Tarnwick.StoryTime.FindGameObject", StoryTimeAction)
ENGINE_DEFINE_TYPE(GetComponent, "Tarnwick.StoryTime.GetComponent", StoryTimeAction)
ENGINE_DEFINE_TYPE(Instantiate, "Tarnwick.StoryTime.Instantiate", StoryTimeAction)
ENGINE_DEFINE_TYPE(ToggleComponent, "Tarnwick.StoryTime.ToggleComponent", StoryTimeAction)
ENGINE_DEFINE_TYPE(ToggleGameObject, "Tarnwick.StoryTime.ToggleGameObject", StoryTimeAction)
ENGINE_DEFINE_TYPE(SetTextUI, "Tarnwick.StoryTime.SetTextUI", StoryTimeAction)
ENGINE_DEFINE_TYPE(SetPlayerPrefInt, "Tarnwick.StoryTime.SetPlayerPrefInt", StoryTimeAction)
ENGINE_DEFINE_TYPE(ForceMouseUp, "Tarnwick.StoryTime.ForceMouseUp", StoryTimeAction)

namespace {

// Adds aObject to the sequence's run-time table under aKey unless the key is taken: the first entry wins.
void RecordOnce(StoryTimeSequence& aSequence, const std::string& aKey, engine::Object* aObject) {
  // A failed lookup leaves the key free, so a later action can still fill it. If a search for key
  // "door" misses and a second one hits, the second is recorded, and a third changes nothing. The
  // test looks at the key alone, not at what its entry refers to.
  if (aObject == nullptr || aSequence.runtimeObjects.contains(aKey)) return;
  engine::AnyObject entry;
  entry.ref = aObject;
  aSequence.runtimeObjects.emplace(aKey, std::move(entry));
}

}  // namespace

void AnimatorTrigger::Describe(engine::TypeBuilder<AnimatorTrigger>& t) {
  t.Field("targetAnimator", &AnimatorTrigger::targetAnimator);
  t.Field("triggerName", &AnimatorTrigger::triggerName);
}

void AnimatorTrigger::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (auto* animator = dynamic_cast<engine::Animator*>(targetAnimator.GetData())) animator->SetTrigger(triggerName);
}

void ResetAnimatorTrigger::Describe(engine::TypeBuilder<ResetAnimatorTrigger>& t) {
  t.Field("targetAnimator", &ResetAnimatorTrigger::targetAnimator);
  t.Field("triggerName", &ResetAnimatorTrigger::triggerName);
}

void ResetAnimatorTrigger::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (auto* animator = dynamic_cast<engine::Animator*>(targetAnimator.GetData())) animator->ResetTrigger(triggerName);
}

void FindGameObject::Describe(engine::TypeBuilder<FindGameObject>& t) {
  t.Field("gameObjectName", &FindGameObject::gameObjectName);
  t.Field("key", &FindGameObject::key);
}

void FindGameObject::DoEnable(StoryTimeSequence& aParentSequence) {
  // The search runs before RecordOnce looks at the key, so it is made even when its result is then
  // dropped. A miss arrives there as null and records nothing.
  RecordOnce(aParentSequence, key, engine::GameObject::Find(gameObjectName));
}

void GetComponent::Describe(engine::TypeBuilder<GetComponent>& t) {
  t.Field("targetGameObject", &GetComponent::targetGameObject);
  t.Field("componentName", &GetComponent::componentName);
  t.Field("key", &GetComponent::key);
}

void GetComponent::DoEnable(StoryTimeSequence& aParentSequence) {
  if (engine::GameObject* object = targetGameObject.GetData()) {
    // An object without such a component gives null, which RecordOnce ignores, so this ends as
    // quietly as a missing object does.
    RecordOnce(aParentSequence, key, object->GetComponent(componentName));
  }
}

void Instantiate::Describe(engine::TypeBuilder<Instantiate>& t) {
  t.Field("blueprint", &Instantiate::blueprint);
  t.Field("key", &Instantiate::key);
}

void Instantiate::DoEnable(StoryTimeSequence& aParentSequence) {
  if (engine::GameObject* original = blueprint.GetData()) {
    // The copy is an argument, so it is made before the key is checked: two runs with one key
    // leave two copies, and the table keeps the first. The engine:: prefix is needed because plain
    // Instantiate means this class here.
    RecordOnce(aParentSequence, key, engine::Instantiate(original));
  }
}

void ToggleComponent::Describe(engine::TypeBuilder<ToggleComponent>& t) {
  t.Field("targetGameObject", &ToggleComponent::targetGameObject);
  t.Field("componentName", &ToggleComponent::componentName);
  t.Field("value", &ToggleComponent::value);
}

// Colliders are behaviours here, so one switch covers them and every other component that has one.
void ToggleComponent::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  engine::GameObject* object = targetGameObject.GetData();
  // Returns without a log line; the warning below is for an object that exists but whose component
  // is absent or has no switch.
  if (object == nullptr) return;
  engine::Component* component = object->GetComponent(componentName);
  // The null test must come first, as HasEnabledSwitch is called on the component.
  if (component == nullptr || !component->HasEnabledSwitch()) {
    engine::Log::Warning(componentName + " is not a behaviour and cannot be enabled or disabled");
    return;
  }
  // Sets the given state rather than flipping the present one, so running the action twice with
  // true leaves the component on.
  component->SetEnabled(value);
}

void ToggleGameObject::Describe(engine::TypeBuilder<ToggleGameObject>& t) {
  t.Field("targetGameObject", &ToggleGameObject::targetGameObject);
  t.Field("value", &ToggleGameObject::value);
}

void ToggleGameObject::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  engine::GameObject* object = targetGameObject.GetData();
  if (object == nullptr) {
    engine::Log::Warning("targetGameObject on ToggleGameObject event is null");
    return;
  }
  // As with components, value is the state to end in, not a flip.
  object->SetActive(value);
}

void SetTextUI::Describe(engine::TypeBuilder<SetTextUI>& t) {
  t.Field("text", &SetTextUI::text);
  t.Field("value", &SetTextUI::value);
}

void SetTextUI::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  // The whole text is replaced by value as it stands; nothing is appended or looked up.
  if (auto* label = dynamic_cast<engine::Text*>(text.GetData())) label->text = value;
}

void SetPlayerPrefInt::Describe(engine::TypeBuilder<SetPlayerPrefInt>& t) {
  t.Field("playerPrefKey", &SetPlayerPrefInt::playerPrefKey);
  t.Field("value", &SetPlayerPrefInt::value);
}

void SetPlayerPrefInt::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  // Needs no object from the scene, so there is no case in which the write is skipped.
  engine::Prefs::Instance().SetInt(playerPrefKey, value);
}

void ForceMouseUp::Describe(engine::TypeBuilder<ForceMouseUp>& t) {
  t.Field("target", &ForceMouseUp::target);
  t.Field("mousePosition", &ForceMouseUp::mousePosition);
}

void ForceMouseUp::DoEnable(StoryTimeSequence& /*aParentSequence*/) {
  if (auto* interactable = dynamic_cast<StoryTimeInteractable*>(target.GetData())) {
    // Calls the interactable directly instead of going through the input device. Only x and y are
    // passed on, so (120, 80, 5) arrives as (120, 80).
    interactable->MouseUpAction(engine::Vector2(mousePosition.x, mousePosition.y));
  }
}

}  // namespace Tarnwick::StoryTime
