/*
 * Decides at each check whether a waiting story may go on: after a frame, a span of game time, a
 * string, a release or an overlap of two boxes. Triggers that need progress keep it in run-time
 * fields between checks, and Describe leaves those out, so only authored settings are registered.
 * ColliderBounds turns a collider into a flat world box for WaitForIntersection.
 */
#include "game/story/GenericTriggers.h"

#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(WaitForNextFrame, "Tarnwick.StoryTime.WaitForNextFrame", StoryTimeTrigger)
ENGINE_DEFINE_TYPE(WaitForSeconds, "Tarnwick.StoryTime.WaitForSeconds", StoryTimeTrigger)
ENGINE_DEFINE_TYPE(WaitForString, "Tarnwick.StoryTime.WaitForString", StoryTimeTrigger)
ENGINE_DEFINE_TYPE(WaitForStringOrClick, "Tarnwick.StoryTime.WaitForStringOrClick", WaitForString)
ENGINE_DEFINE_TYPE(WaitForTrigger, "Tarnwick.StoryTime.WaitForTrigger", StoryTimeTrigger)

// The first check only arms it, so it passes on the check of the next frame.
bool WaitForNextFrame::CheckConditions() {
  if (goodToGo) return true;
  goodToGo = true;
  return false;
}

void WaitForSeconds::Describe(engine::TypeBuilder<WaitForSeconds>& t) {
  t.Field("secondsToWait", &WaitForSeconds::secondsToWait);
}

bool WaitForSeconds::CheckConditions() {
  // Summing frame times ends the wait on the first check at or past the limit: 0.05 seconds at
  // 0.02 per frame passes on the third check, at 0.06.
  elapsedTime += engine::Time::deltaTime();
  return elapsedTime >= secondsToWait;
}

void WaitForString::Describe(engine::TypeBuilder<WaitForString>& t) {
  t.Field("stringToWaitFor", &WaitForString::stringToWaitFor);
}

bool WaitForStringOrClick::CheckConditions() {
  return WaitForString::CheckConditions() || engine::Input::GetMouseButtonUp(0) ||
         engine::Input::GetKeyUp(engine::KeyCode::JoystickButton14);
}

}  // namespace Tarnwick::StoryTime

ENGINE_DEFINE_TYPE(WaitForIntersection, "WaitForIntersection", Tarnwick::StoryTime::StoryTimeTrigger)
ENGINE_DEFINE_TYPE(WaitForTriggerCount, "WaitForTriggerCount", Tarnwick::StoryTime::StoryTimeTrigger)

void WaitForIntersection::Describe(engine::TypeBuilder<WaitForIntersection>& t) {
  t.Field("colliderA", &WaitForIntersection::colliderA);
  t.Field("colliderB", &WaitForIntersection::colliderB);
}

void WaitForTriggerCount::Describe(engine::TypeBuilder<WaitForTriggerCount>& t) {
  t.Field("count", &WaitForTriggerCount::count);
}

namespace {

// The world axis-aligned box around a box collider: its offset box of its size, through its transform. Flat at
// z 0, so that only x and y decide an overlap.
engine::Bounds ColliderBounds(const engine::Component& aCollider) {
  // Nothing below checks whether the two reads found a value, so both start with usable numbers: a
  // unit box centred on the object.
  engine::Vector2 size(1.0f, 1.0f);
  engine::Vector2 offset(0.0f, 0.0f);
  Tarnwick::StoryTime::ReadStoredVector2(aCollider, "size", size);
  Tarnwick::StoryTime::ReadStoredVector2(aCollider, "offset", offset);
  const engine::Matrix4 toWorld = aCollider.transform()->localToWorldMatrix();
  const engine::Vector2 half = size * 0.5f;
  // Size (2, 4) with offset (1, 0) gives corners from (0, -2) to (2, 2). All four are needed,
  // since under a rotation any of them can become the outermost.
  const std::array<engine::Vector2, 4> corners = {offset + engine::Vector2(-half.x, -half.y),
                                                  offset + engine::Vector2(half.x, -half.y),
                                                  offset + engine::Vector2(-half.x, half.y),
                                                  offset + engine::Vector2(half.x, half.y)};
  engine::Vector2 min(0.0f);
  engine::Vector2 max(0.0f);
  for (size_t i = 0; i < corners.size(); ++i) {
    const engine::Vector4 world = toWorld * engine::Vector4(corners[i].x, corners[i].y, 0.0f, 1.0f);
    const engine::Vector2 point(world.x, world.y);
    // The first corner seeds both limits. Starting from zero would stretch a box lying between (5,
    // 5) and (7, 7) back to the origin.
    min = i == 0 ? point : glm::min(min, point);
    max = i == 0 ? point : glm::max(max, point);
  }
  return engine::Bounds::FromMinMax(engine::Vector3(min, 0.0f), engine::Vector3(max, 0.0f));
}

}  // namespace

bool WaitForIntersection::CheckConditions() {
  engine::Component* a = colliderA.GetData();
  engine::Component* b = colliderB.GetData();
  // Either collider may be missing for a while, so this keeps waiting and looks both up again at
  // the next check.
  if (a == nullptr || b == nullptr) return false;
  return ColliderBounds(*a).Intersects(ColliderBounds(*b));
}
