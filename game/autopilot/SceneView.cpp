/*
 * Reads the running scene for the plays: which triggers hold the story, and where an object lies
 * on the screen. WaitingTriggers walks from controller to sequence to current event and hands out
 * records that Describe turns into message text. ScreenPointOf passes world positions through
 * WorldToScreen and then checks the screen's edges, which WorldToScreen does not. Seed, scene time
 * and screen size are fixed when the view is built.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/autopilot/AutopilotPlay.h"
#include "game/story/GenericTriggers.h"
#include "game/story/StoryTimeController.h"

namespace autopilot {

namespace Story = Tarnwick::StoryTime;

std::string WaitingTrigger::Describe() const {
  const std::string type = trigger != nullptr ? trigger->GetType()->name : std::string("nothing");
  std::string text = type;
  if (const auto* byString = dynamic_cast<const Story::WaitForString*>(trigger)) {
    text += " \"" + byString->stringToWaitFor + "\"";
  }
  const std::string controllerName = controller != nullptr ? controller->gameObject()->name : std::string("?");
  const std::string sequenceName = sequence != nullptr ? sequence->gameObject()->name : std::string("?");
  return "controller '" + controllerName + "', sequence '" + sequenceName + "' waits on " + text;
}

// The cast to WaitForString also matches types derived from it; a null trigger fails both casts
// and gives no value.
std::optional<std::string> WaitingTrigger::AwaitedString() const {
  if (const auto* byString = dynamic_cast<const Story::WaitForString*>(trigger)) return byString->stringToWaitFor;
  if (dynamic_cast<const Story::WaitForTrigger*>(trigger) != nullptr) return std::string();
  return std::nullopt;
}

SceneView::SceneView(engine::Runtime& aRuntime, uint64_t aSeed, double aSceneSeconds, engine::Vector2 aScreenSize)
    : runtime_(aRuntime), seed_(aSeed), sceneSeconds_(aSceneSeconds), screenSize_(aScreenSize) {}

const std::string& SceneView::name() const { return runtime_.activeScene().name; }

std::optional<engine::Vector2> SceneView::WorldToScreen(engine::Vector3 aWorld) const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(aWorld);
  return engine::Vector2(screen.x, screen.y);
}

std::optional<engine::Vector2> SceneView::ScreenPointOf(engine::GameObject* aObject) const {
  if (aObject == nullptr || aObject->IsDestroyed() || !aObject->activeInHierarchy()) return std::nullopt;
  std::optional<engine::Vector2> point;
  // The first kind present decides: a user-interface rectangle wins over a collider, and a
  // disabled collider is passed over for the next choice.
  if (const auto* element = aObject->GetComponent<engine::RectTransform>()) {
    point = element->GetScreenRect().center();
  } else if (const auto* collider = aObject->GetComponent<engine::Collider2D>(); collider && collider->enabled()) {
    point = WorldToScreen(collider->bounds().center);
  } else if (const auto* solid = aObject->GetComponent<engine::Collider>(); solid && solid->enabled()) {
    point = WorldToScreen(solid->bounds().center);
  } else {
    point = WorldToScreen(aObject->transform()->position());
  }
  // The far edges count as outside: on a screen 800 wide, x 799.5 passes and 800 does not.
  if (!point || point->x < 0.0f || point->y < 0.0f || point->x >= screenSize_.x || point->y >= screenSize_.y) {
    return std::nullopt;
  }
  return point;
}

std::vector<WaitingTrigger> SceneView::WaitingTriggers() const {
  std::vector<WaitingTrigger> waits;
  for (Story::StoryTimeController* controller : All<Story::StoryTimeController>()) {
    if (!controller->enabled()) continue;
    const auto index = static_cast<size_t>(controller->sequenceIndex);
    // An index of -1 becomes a huge size_t, but the sign test rejects it first; an index equal to
    // the size is skipped too.
    if (controller->sequenceIndex < 0 || index >= controller->allSequences.size()) continue;
    Story::StoryTimeSequence* sequence = controller->allSequences[index].sequence.Get();
    if (sequence == nullptr || !sequence->allActions) continue;
    const auto event = static_cast<size_t>(sequence->eventIndex);
    if (sequence->eventIndex < 0 || event >= sequence->allActions->size()) continue;
    // Events that are not triggers fail the cast and are left out, so a controller adds at most
    // one record, for its current event.
    auto* trigger = dynamic_cast<Story::StoryTimeTrigger*>((*sequence->allActions)[event].get());
    if (trigger != nullptr) waits.push_back({controller, sequence, trigger});
  }
  return waits;
}

void PlayContext::Decide(std::string_view aText) {
  engine::Log::Info("autopilot: " + std::string(play_) + ": " + std::string(aText));
  // Stays set for the life of this context, so one decision is enough.
  progressed_ = true;
}

}  // namespace autopilot
