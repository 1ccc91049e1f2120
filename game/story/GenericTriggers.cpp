#include "game/story/GenericTriggers.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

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

struct Bounds2D {
  engine::Vector2 min;
  engine::Vector2 max;
};

// The world axis-aligned box around a box collider: its offset box of its size, through its transform.
Bounds2D ColliderBounds(const engine::Component& aCollider) {
  Bounds2D out;
  engine::Vector2 size(1.0f, 1.0f);
  engine::Vector2 offset(0.0f, 0.0f);
  Tarnwick::StoryTime::ReadStoredVector2(aCollider, "size", size);
  Tarnwick::StoryTime::ReadStoredVector2(aCollider, "offset", offset);
  const engine::Matrix4 toWorld = aCollider.transform()->localToWorldMatrix();
  const engine::Vector2 half = size * 0.5f;
  const std::array<engine::Vector2, 4> corners = {offset + engine::Vector2(-half.x, -half.y),
                                                  offset + engine::Vector2(half.x, -half.y),
                                                  offset + engine::Vector2(-half.x, half.y),
                                                  offset + engine::Vector2(half.x, half.y)};
  for (size_t i = 0; i < corners.size(); ++i) {
    const engine::Vector4 world = toWorld * engine::Vector4(corners[i].x, corners[i].y, 0.0f, 1.0f);
    const engine::Vector2 point(world.x, world.y);
    out.min = i == 0 ? point : glm::min(out.min, point);
    out.max = i == 0 ? point : glm::max(out.max, point);
  }
  return out;
}

}  // namespace

bool WaitForIntersection::CheckConditions() {
  engine::Component* a = colliderA.GetData();
  engine::Component* b = colliderB.GetData();
  if (a == nullptr || b == nullptr) return false;
  const Bounds2D boxA = ColliderBounds(*a);
  const Bounds2D boxB = ColliderBounds(*b);
  return boxA.min.x <= boxB.max.x && boxB.min.x <= boxA.max.x && boxA.min.y <= boxB.max.y && boxB.min.y <= boxA.max.y;
}
