// The story play: in every scene with story controllers, answers what each running sequence's current trigger
// waits for. For an awaited string it looks for what on screen sends it: a click trigger or a story button (its
// release animation's TriggerString event) to tap, a user-interface button whose click hands the string to the
// story, a drop receiver to drag the parts it lacks onto, a shake trigger to shake the device for. A child takes
// a moment to react, so each answer comes half a second after its sender shows, and a tap is not repeated for a
// second and a half while the story takes it in.

#include <algorithm>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Selectable.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/interaction/StoryTimeButton.h"
#include "game/interaction/StoryTimeDragReceiver.h"
#include "game/interaction/StoryTimeDraggable.h"
#include "game/interaction/StoryTimeTriggerOnClick.h"
#include "game/interaction/StoryTimeTriggerOnShake.h"
#include "game/story/GenericTriggers.h"
#include "game/story/StoryTimeActor.h"
#include "game/story/StoryTimeController.h"

namespace autopilot {

namespace {

namespace Story = Tarnwick::StoryTime;

constexpr double kReactionSeconds = 0.5;
constexpr double kRepeatSeconds = 1.5;
constexpr int kDragFrames = 30;

// What answers an awaited string.
struct Answer {
  enum class Kind { Tap, Drag, Shake } kind = Kind::Tap;
  engine::GameObject* object = nullptr;  // what is tapped or dragged (the shake trigger's object for a shake)
  engine::Vector2 from{0.0f}, to{0.0f};  // a drag's ends
  std::string what;                      // for the log
};

// The string an actor call sends: its argument, or "NOTHING" for a call without one.
std::optional<std::string> SentString(std::string_view aFunction, const std::string& aArgument) {
  if (aFunction == "TriggerString" || aFunction == "TriggerStringID") return aArgument;
  if (aFunction == "Trigger" || aFunction == "TriggerID") return std::string(Story::StoryTimeActor::kNothing);
  return std::nullopt;
}

bool Matches(const std::string& aAwaited, const std::optional<std::string>& aSent) {
  return aSent && (aAwaited.empty() || *aSent == aAwaited);
}

// A story button sends what its animations' actor events send.
bool ButtonSends(const Story::StoryTimeButton& aButton, const std::string& aAwaited) {
  const engine::Animator* animator = aButton.myAnimator.Get();
  if (animator == nullptr || animator->controller == nullptr) return false;
  for (const auto& clip : animator->controller->animationClips()) {
    if (clip == nullptr) continue;
    for (const engine::AnimationEvent& event : clip->events) {
      if (Matches(aAwaited, SentString(event.functionName, event.stringParameter))) return true;
    }
  }
  return false;
}

// A user-interface button hands a string to the story through an actor, or straight to a controller's Trigger.
bool UiButtonSends(const engine::Button& aButton, const std::string& aAwaited) {
  for (const engine::PersistentCall& call : aButton.onClick.calls) {
    const auto* argument = std::get_if<std::string>(&call.arg);
    const std::string text = argument != nullptr ? *argument : std::string();
    engine::Object* target = call.target.Get();
    std::optional<std::string> sent;
    if (dynamic_cast<Story::StoryTimeActor*>(target) != nullptr) sent = SentString(call.method, text);
    if (dynamic_cast<Story::StoryTimeController*>(target) != nullptr && call.method == "Trigger") sent = text;
    if (Matches(aAwaited, sent)) return true;
  }
  return false;
}

bool Overlap(const engine::Collider2D& aFirst, const engine::Collider2D& aSecond) {
  const engine::Bounds a = aFirst.bounds();
  const engine::Bounds b = aSecond.bounds();
  return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y && b.min().y <= a.max().y;
}

// A part for the receiver: one of its draggables that can be picked up and does not lie on it yet.
std::optional<Answer> DragFor(const SceneView& aScene, Story::StoryTimeDragReceiver& aReceiver) {
  const auto* socket = aReceiver.GetComponent<engine::Collider2D>();
  if (socket == nullptr || !socket->enabled()) return std::nullopt;
  const std::optional<engine::Vector2> to = aScene.WorldToScreen(socket->bounds().center);
  if (!to) return std::nullopt;
  for (const engine::Ref<Story::StoryTimeDraggable>& part : aReceiver.allDraggableObjects) {
    if (!part || !part->isActiveAndEnabled()) continue;
    const auto* collider = part->GetComponent<engine::Collider2D>();
    if (collider == nullptr || !collider->enabled() || Overlap(*collider, *socket)) continue;
    const std::optional<engine::Vector2> from = aScene.ScreenPointOf(part->gameObject());
    if (!from) continue;
    return Answer{Answer::Kind::Drag, part->gameObject(), *from, *to,
                  "drags " + part->gameObject()->name + " onto " + aReceiver.gameObject()->name};
  }
  return std::nullopt;
}

// What on screen sends aAwaited ("" for any string), if anything.
std::optional<Answer> FindAnswer(const SceneView& aScene, const std::string& aAwaited) {
  auto tap = [&aScene](engine::GameObject* aObject, std::string aWhat) -> std::optional<Answer> {
    const std::optional<engine::Vector2> point = aScene.ScreenPointOf(aObject);
    if (!point) return std::nullopt;
    return Answer{Answer::Kind::Tap, aObject, *point, *point, std::move(aWhat)};
  };
  for (auto* click : aScene.All<Story::StoryTimeTriggerOnClick>()) {
    if (!click->enabled() || !Matches(aAwaited, click->aValue)) continue;
    if (auto answer = tap(click->gameObject(), "taps " + click->gameObject()->name)) return answer;
  }
  for (auto* button : aScene.All<Story::StoryTimeButton>()) {
    if (!button->enabled() || !ButtonSends(*button, aAwaited)) continue;
    if (auto answer = tap(button->gameObject(), "taps the button " + button->gameObject()->name)) return answer;
  }
  for (auto* button : aScene.All<engine::Button>()) {
    if (!button->IsInteractable() || !UiButtonSends(*button, aAwaited)) continue;
    if (auto answer = tap(button->gameObject(), "taps the button " + button->gameObject()->name)) return answer;
  }
  for (auto* receiver : aScene.All<Story::StoryTimeDragReceiver>()) {
    if (!receiver->enabled() || !Matches(aAwaited, receiver->storyTimeTrigger)) continue;
    if (auto answer = DragFor(aScene, *receiver)) return answer;
  }
  for (auto* shake : aScene.All<Story::StoryTimeTriggerOnShake>()) {
    if (!shake->enabled() || !Matches(aAwaited, shake->trigger)) continue;
    return Answer{
        Answer::Kind::Shake, shake->gameObject(), {}, {}, "shakes the device for " + shake->gameObject()->name};
  }
  return std::nullopt;
}

class StoryPlay final : public AutopilotPlay {
 public:
  std::string_view Name() const override { return "story"; }
  bool Recognises(const SceneView& aScene) const override {
    return aScene.First<Story::StoryTimeController>() != nullptr;
  }
  void Reset() override {
    firstSeen_.clear();
    lastAnswer_ = -1.0;
  }
  void Step(PlayContext& aContext) override;

 private:
  // When each sender was first seen answering (object and string), for the reaction time.
  std::map<std::pair<const engine::GameObject*, std::string>, double> firstSeen_;
  double lastAnswer_ = -1.0;
};

void StoryPlay::Step(PlayContext& aContext) {
  const SceneView& scene = aContext.scene;
  const double now = scene.sceneSeconds();
  if (aContext.hands.busy() || (lastAnswer_ >= 0.0 && now - lastAnswer_ < kRepeatSeconds)) return;
  if (!Story::StoryTimeInteractable::canInteract) {
    aContext.Waiting("story interaction is switched off");
    return;
  }
  std::string unanswered;
  for (const WaitingTrigger& wait : scene.WaitingTriggers()) {
    const std::optional<std::string> awaited = wait.AwaitedString();
    if (!awaited) continue;
    const std::optional<Answer> answer = FindAnswer(scene, *awaited);
    if (!answer) {
      const std::string what = awaited->empty() ? std::string("any string") : "\"" + *awaited + "\"";
      unanswered += (unanswered.empty() ? "nothing on screen sends " : ", nor ") + what;
      continue;
    }
    const auto key = std::make_pair(static_cast<const engine::GameObject*>(answer->object), *awaited);
    const double seen = firstSeen_.try_emplace(key, now).first->second;
    if (now - seen < kReactionSeconds) return;
    const std::string why = awaited->empty()
                                ? std::string(", as ") + wait.Describe()
                                : ", which sends \"" + *awaited + "\" awaited by " + wait.sequence->gameObject()->name;
    switch (answer->kind) {
      case Answer::Kind::Tap:
        aContext.hands.Tap(answer->from);
        break;
      case Answer::Kind::Drag:
        aContext.hands.Drag(answer->from, answer->to, kDragFrames);
        break;
      case Answer::Kind::Shake:
        aContext.hands.Shake();
        break;
    }
    aContext.Decide(answer->what + why);
    lastAnswer_ = now;
    return;
  }
  if (!unanswered.empty()) aContext.Waiting(unanswered);
}

}  // namespace

std::unique_ptr<AutopilotPlay> MakeStoryPlay() { return std::make_unique<StoryPlay>(); }

}  // namespace autopilot
