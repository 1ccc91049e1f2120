#include "game/interaction/StoryTimeTouchHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeTouchHandler, "Tarnwick.StoryTime.StoryTimeTouchHandler", engine::Behaviour)
ENGINE_DEFINE_TYPE(StoryTimeTouchHandler::TouchData, "Tarnwick.StoryTime.TouchData", void)

namespace {
// The handler that runs for the whole process. Counting the handlers in the loaded scenes instead would make two
// handlers of one scene both remove themselves, since neither is gone before the end of the frame.
engine::Ref<StoryTimeTouchHandler> runningHandler;
}  // namespace

void StoryTimeTouchHandler::Describe(engine::TypeBuilder<StoryTimeTouchHandler>& t) {
  t.Field("allTouchData", &StoryTimeTouchHandler::allTouchData);
}

void StoryTimeTouchHandler::TouchData::Describe(engine::TypeBuilder<TouchData>& t) {
  t.Field("fingerID", &TouchData::fingerID);
  t.Field("currentInteractable", &TouchData::currentInteractable);
  t.Field("firstTouch", &TouchData::firstTouch);
  t.Field("tempPosition", &TouchData::tempPosition);
}

void StoryTimeTouchHandler::Awake() {
  if (runningHandler && runningHandler.Get() != this) {
    // Destruction waits for the end of the frame; switched off now, this copy cannot answer the touches of the
    // frames in between a second time.
    SetEnabled(false);
    engine::Destroy(gameObject());
    return;
  }
  runningHandler = this;
  allTouchData.clear();
  engine::DontDestroyOnLoad(gameObject());
}

void StoryTimeTouchHandler::Update() {
  if (!StoryTimeInteractable::canInteract) return;
  ReleasePass();
  ContactPass();
}

// A finger missing from this frame's list is lifted at the last position seen for it.
void StoryTimeTouchHandler::ReleasePass() {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  for (size_t i = 0; i < allTouchData.size();) {
    TouchData& record = allTouchData[i];
    const auto touch = std::find_if(touches.begin(), touches.end(),
                                    [&](const engine::Touch& aTouch) { return aTouch.fingerId == record.fingerID; });
    if (touch != touches.end()) {
      record.tempPosition = touch->position;
      ++i;
      continue;
    }
    // Copy what the call needs: it may reach code that changes this list's storage.
    const engine::Ref<StoryTimeInteractable> lifted = record.currentInteractable;
    const engine::Vector2 position = record.tempPosition;
    allTouchData.erase(allTouchData.begin() + static_cast<std::ptrdiff_t>(i));
    if (lifted) lifted->MouseUpAction(position);
  }
}

void StoryTimeTouchHandler::ContactPass() {
  // A copy: a notification may change the platform's list only between frames, but it may load or destroy.
  const std::vector<engine::Touch> touches = engine::Input::touches();
  for (const engine::Touch& touch : touches) {
    auto found = std::find_if(allTouchData.begin(), allTouchData.end(),
                              [&](const TouchData& aRecord) { return aRecord.fingerID == touch.fingerId; });
    if (found == allTouchData.end()) {
      TouchData fresh;
      fresh.fingerID = touch.fingerId;
      fresh.firstTouch = true;
      fresh.tempPosition = touch.position;
      allTouchData.push_back(fresh);
      found = allTouchData.end() - 1;
    }
    const size_t index = static_cast<size_t>(found - allTouchData.begin());

    bool hit = false;
    StoryTimeInteractable* under = HitTest(touch.position, hit);
    const engine::Ref<StoryTimeInteractable> current = allTouchData[index].currentInteractable;
    if (hit) {
      if (allTouchData[index].firstTouch) {
        allTouchData[index].currentInteractable = under;
        if (under != nullptr) under->MouseDownAction(touch.position);
      } else if (!current) {
        if (under != nullptr) {
          allTouchData[index].currentInteractable = under;
          under->MouseEnterAction(touch.position);
        }
      } else if (current.Get() != under) {
        current->MouseExitAction(touch.position, false);
        allTouchData[index].currentInteractable = under;
        if (under != nullptr) under->MouseEnterAction(touch.position);
      }
    } else if (current) {
      current->MouseExitAction(touch.position, false);
      allTouchData[index].currentInteractable = nullptr;
    }
    allTouchData[index].firstTouch = false;
  }
}

StoryTimeInteractable* StoryTimeTouchHandler::HitTest(engine::Vector2 aScreen, bool& aHit) {
  aHit = false;
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(aScreen, 0.0f));
  engine::GameObject* object = nullptr;
  if (camera->orthographic) {
    // A camera looking straight along the depth axis gives a zero 2D direction: the collider under the point.
    const engine::RaycastHit2D hit2D = engine::Physics2D::Raycast(engine::Vector2(ray.origin.x, ray.origin.y),
                                                                  engine::Vector2(ray.direction.x, ray.direction.y));
    if (hit2D.collider != nullptr) object = hit2D.collider->gameObject();
  } else {
    engine::RaycastHit hit3D;
    if (engine::Physics::Raycast(ray, hit3D)) object = hit3D.collider->gameObject();
  }
  if (object == nullptr) return nullptr;
  aHit = true;
  return object->GetComponent<StoryTimeInteractable>();
}

}  // namespace Tarnwick::StoryTime
