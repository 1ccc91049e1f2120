/*
 * Moves, turns, scales and drops an object held by fingers. A press enters the finger in touchIds,
 * and SetupAnchors records the grab: offset, angle, scale and finger distance. Update then removes
 * lifted fingers, re-anchors or calls DropObject, and while the object is held rebuilds its
 * position, rotation and scale from the current anchors and that record. Receivers join through
 * SetReciever, and the Overlaps test decides which of them count the object in or out. Whenever
 * the set of holding fingers changes, the grab must be recorded again before the next move, or the
 * object jumps.
 */
#include "game/interaction/StoryTimeDraggable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/interaction/StoryTimeDragReceiver.h"
#include "game/sound/StoryTimeSoundManager.h"

namespace Tarnwick::StoryTime {

ENGINE_DEFINE_TYPE(StoryTimeDraggable, "Tarnwick.StoryTime.StoryTimeDraggable", StoryTimeInteractable)
ENGINE_DEFINE_TYPE(StoryTimeDraggable::ReceiverCollider, "Tarnwick.StoryTime.ReceiverCollider", void)

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// The game clock is kept in microseconds but read as float seconds: presses exactly 0.2 s apart may read a few
// millionths over, and still count.
constexpr float kClockSlack = 1e-4f;

// Gives a unit vector, or zero when the points practically coincide; Update reads zero as "no
// direction" and leaves the turn alone.
engine::Vector3 Direction(const engine::Vector3& aFrom, const engine::Vector3& aTo) {
  const engine::Vector3 delta = aTo - aFrom;
  const float length = glm::length(delta);
  return length > 0.00001f ? delta / length : engine::Vector3(0.0f);
}

// The rotation that takes the world's up direction to aUp. Opposite directions turn half a circle about the depth
// axis, so that an object on the screen plane stays on it.
engine::Quaternion UpRotation(const engine::Vector3& aUp) {
  const float length = glm::length(aUp);
  if (length <= 0.00001f) return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  const engine::Vector3 to = aUp / length;
  const engine::Vector3 from(0.0f, 1.0f, 0.0f);
  const float cosine = glm::dot(from, to);
  // Here both the cross product and 1 + cosine approach zero, so the general formula below would
  // have nothing to normalise.
  if (cosine < -0.99999f) return glm::angleAxis(glm::pi<float>(), engine::Vector3(0.0f, 0.0f, 1.0f));
  const engine::Vector3 axis = glm::cross(from, to);
  // Normalising (1 + cosine, cross product) gives the half-angle quaternion without trigonometry.
  // For aUp (1, 0, 0) the cosine is 0 and the axis (0, 0, -1), a turn of -90 degrees about z.
  return glm::normalize(engine::Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void StoryTimeDraggable::Describe(engine::TypeBuilder<StoryTimeDraggable>& t) {
  t.Field("targetAnimator", &StoryTimeDraggable::targetAnimator);
  t.Field("dragAnimation", &StoryTimeDraggable::dragAnimation);
  t.Field("hitAnimation", &StoryTimeDraggable::hitAnimation);
  t.Field("missAnimation", &StoryTimeDraggable::missAnimation);
  t.Field("pickupSound", &StoryTimeDraggable::pickupSound);
  t.Field("hitSound", &StoryTimeDraggable::hitSound);
  t.Field("missSound", &StoryTimeDraggable::missSound);
  t.Field("audioVolume", &StoryTimeDraggable::audioVolume);
  t.Field("receiverDragAnimation", &StoryTimeDraggable::receiverDragAnimation);
  t.Field("receiverMissAnimation", &StoryTimeDraggable::receiverMissAnimation);
  t.Field("snapBackOnMiss", &StoryTimeDraggable::snapBackOnMiss);
  t.Field("scaleMax", &StoryTimeDraggable::scaleMax);
  t.Field("scaleMin", &StoryTimeDraggable::scaleMin);
  t.Field("blockedByUI", &StoryTimeDraggable::blockedByUI);
  t.Field("pickedUp", &StoryTimeDraggable::pickedUp);
  t.Field("flipped", &StoryTimeDraggable::flipped);
  t.Field("startingPosition", &StoryTimeDraggable::startingPosition);
  t.Field("transformOffset", &StoryTimeDraggable::transformOffset);
  t.Field("anchorA", &StoryTimeDraggable::anchorA);
  t.Field("depth", &StoryTimeDraggable::depth);
  t.Field("timeSinceClick", &StoryTimeDraggable::timeSinceClick);
  t.Field("anchorB", &StoryTimeDraggable::anchorB);
  t.Field("initialScale", &StoryTimeDraggable::initialScale);
  t.Field("tempUpVector", &StoryTimeDraggable::tempUpVector);
  t.Field("angle", &StoryTimeDraggable::angle);
  t.Field("initialMagnitude", &StoryTimeDraggable::initialMagnitude);
  t.Field("touchIds", &StoryTimeDraggable::touchIds);
  t.Operation("DropObject", &StoryTimeDraggable::DropObject);
  t.Operation("ResetPosition", &StoryTimeDraggable::ResetPosition);
}

void StoryTimeDraggable::ReceiverCollider::Describe(engine::TypeBuilder<ReceiverCollider>& t) {
  t.Field("collider", &ReceiverCollider::collider);
  t.Field("pairedReceiver", &ReceiverCollider::pairedReceiver);
}

void StoryTimeDraggable::Awake() {
  const engine::Vector3 position = transform()->position();
  startingPosition = position;
  anchorA = position;
  anchorB = position;
  depth = position.z;
  myCollider = GetComponent<engine::BoxCollider2D>();
  touchIds.clear();
}

std::optional<engine::Vector3> StoryTimeDraggable::FingerPoint(int32_t aFingerId) const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  for (const engine::Touch& touch : engine::Input::touches()) {
    // Matched by id, not by index, because places in the touch list can shift when another finger
    // lifts.
    if (touch.fingerId != aFingerId) continue;
    engine::Vector3 point = camera->ScreenToWorldPoint(engine::Vector3(touch.position, 0.0f));
    point.z = depth;
    return point;
  }
  return std::nullopt;
}

bool StoryTimeDraggable::Overlaps(const ReceiverCollider& aReceiver) {
  engine::BoxCollider2D* theirs = aReceiver.collider.Get();
  engine::BoxCollider2D* mine = myCollider.Get();
  if (theirs == nullptr || mine == nullptr) return false;
  engine::Transform* moved = transform();
  const engine::Vector3 at = moved->position();
  // Bounds are boxes with a z extent, so objects at different depths would never intersect. The
  // object is moved to the receiver's z for the test, which relies on bounds() following the
  // transform at once.
  moved->SetPosition(engine::Vector3(at.x, at.y, theirs->transform()->position().z));
  const bool overlapping = theirs->bounds().Intersects(mine->bounds());
  // Goes back to depth, not to at.z, so a z set by other code does not survive the test.
  moved->SetPosition(engine::Vector3(at.x, at.y, depth));
  return overlapping;
}

void StoryTimeDraggable::PlayClip(const std::shared_ptr<engine::AudioClip>& aClip) const {
  if (!aClip) return;
  if (StoryTimeSoundManager* sound = StoryTimeSoundManager::GetInstance()) {
    sound->PlaySound(aClip, kSoundChannel, false, audioVolume, true);
  }
}

void StoryTimeDraggable::MouseDownAction(engine::Vector2 /*aPosition*/) {
  if (blockedByUI) {
    const engine::EventSystem* events = engine::EventSystem::current();
    // Leaves before anything is changed, so a press over the UI does not count as the first half
    // of a double press either.
    if (events != nullptr && events->IsPointerOverGameObject()) return;
  }
  const float now = engine::Time::time();
  // timeSinceClick holds the time of the last press, not a duration. Presses at 3.0 and 3.15
  // mirror the object, and a third at 3.3 mirrors it back. The initial -1 keeps a press at time 0
  // from counting as a second one.
  if (now - timeSinceClick <= kDoubleTapSeconds + kClockSlack && engine::Input::touchCount() == 1) {
    flipped = !flipped;
    engine::Vector3 scale = transform()->localScale;
    scale.x = -scale.x;
    transform()->localScale = scale;
  }
  timeSinceClick = now;
  pickedUp = true;

  if (engine::Camera* camera = engine::Camera::main()) {
    // The position passed in does not say which finger it was, so each touch is cast into the
    // scene and the first one that hits this object and is not yet in the hold is taken. One press
    // adds at most one finger.
    for (const engine::Touch& touch : engine::Input::touches()) {
      const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(touch.position, 0.0f));
      const engine::RaycastHit2D hit = engine::Physics2D::Raycast(engine::Vector2(ray.origin.x, ray.origin.y),
                                                                  engine::Vector2(ray.direction.x, ray.direction.y));
      if (hit.collider == nullptr || hit.collider->gameObject() != gameObject()) continue;
      if (std::find(touchIds.begin(), touchIds.end(), touch.fingerId) != touchIds.end()) continue;
      touchIds.push_back(touch.fingerId);
      break;
    }
  }
  // Must follow the change to touchIds, since the anchors are taken from the fingers listed there.
  SetupAnchors();
  PlayClip(pickupSound);
  if (targetAnimator) {
    // A miss trigger left unused from the last drop would otherwise compete with the drag
    // animation.
    targetAnimator->ResetTrigger(missAnimation);
    targetAnimator->SetTrigger(dragAnimation);
  }
  // SetReciever creates both lists together, so this check covers receiverColliders too.
  if (!allRecievers) return;
  // Lifted out of whatever it lies in.
  for (const ReceiverCollider& receiver : *receiverColliders) {
    if (Overlaps(receiver) && receiver.pairedReceiver) receiver.pairedReceiver->ReduceCount(1);
  }
  // Goes through allRecievers, so receivers without a box collider also play their drag animation.
  for (const engine::Ref<StoryTimeDragReceiver>& receiver : *allRecievers) {
    if (receiver && receiver->targetAnimator) receiver->targetAnimator->SetTrigger(receiverDragAnimation);
  }
}

void StoryTimeDraggable::MouseUpAction(engine::Vector2 /*aPosition*/) {}

void StoryTimeDraggable::MouseExitAction(engine::Vector2 /*aPosition*/, bool aInteractChange) {
  if (!aInteractChange || !pickedUp) return;
  // The fingers still down no longer hold it: their later lift must not drop it a second time.
  touchIds.clear();
  DropObject();
}

void StoryTimeDraggable::SetupAnchors() {
  engine::Transform* moved = transform();
  // Only the first two fingers steer. Later ones wait in the list and move up when an earlier one
  // lifts.
  if (touchIds.size() >= 2) {
    const std::optional<engine::Vector3> first = FingerPoint(touchIds[0]);
    const std::optional<engine::Vector3> second = FingerPoint(touchIds[1]);
    // A finger that cannot be located leaves its anchor where it was.
    if (first) anchorA = *first;
    if (second) anchorB = *second;
    anchorA.z = depth;
    anchorB.z = depth;
    const engine::Vector3 position = moved->position();
    // With fingers at x 2 and 6 and the object at x 3, the midpoint is 4 and the offset 1. When
    // the fingers reach 4 and 8, Update puts the object at 6 - 1 = 5.
    transformOffset = (anchorA + anchorB) * 0.5f - position;
    transformOffset.z = depth - position.z;
    tempUpVector = moved->up();
    const engine::Vector3 dir = Direction(anchorB, anchorA);
    const engine::Vector3 delta = anchorA - anchorB;
    if (glm::dot(delta, delta) < 1e-10f) {
      angle = 0.0f;
    } else {
      const engine::Vector3 up = moved->up();
      const engine::Vector3 back(0.0f, 0.0f, -1.0f);
      // Measured against the back axis, so clockwise is positive. An upright object held by a pair
      // pointing right gets 90; Update turns up to the right, which is -90 about z, adds the 90
      // and so starts from the rotation the object had.
      angle = std::atan2(glm::dot(back, glm::cross(up, dir)), glm::dot(up, dir)) * kRadiansToDegrees;
    }
    initialScale = moved->localScale;
    initialMagnitude = glm::length(delta);
  } else if (touchIds.size() == 1) {
    // Both anchors land on the one finger, so their distance is zero and Update neither follows a
    // pair nor pinches.
    if (const std::optional<engine::Vector3> point = FingerPoint(touchIds[0])) {
      anchorA = engine::Vector3(point->x, point->y, anchorA.z);
      anchorB = engine::Vector3(point->x, point->y, anchorB.z);
    }
    anchorA.z = depth;
    anchorB.z = depth;
    const engine::Vector3 position = moved->position();
    transformOffset = engine::Vector3(anchorA.x - position.x, anchorA.y - position.y, depth - position.z);
  }
}

// Refreshes the anchors only. Offset, angle and initial scale stay as SetupAnchors recorded them,
// because the movement is measured against that record. With no finger held the anchors stay put.
void StoryTimeDraggable::TakeAnchorsFromFingers() {
  if (touchIds.size() >= 2) {
    if (const std::optional<engine::Vector3> first = FingerPoint(touchIds[0])) anchorA = *first;
    if (const std::optional<engine::Vector3> second = FingerPoint(touchIds[1])) anchorB = *second;
  } else if (touchIds.size() == 1) {
    if (const std::optional<engine::Vector3> point = FingerPoint(touchIds[0])) {
      anchorA = engine::Vector3(point->x, point->y, depth);
      anchorB = anchorA;
    }
  } else {
    return;
  }
  anchorA.z = depth;
  anchorB.z = depth;
}

void StoryTimeDraggable::Update() {
  InteractCheck();
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  const size_t before = touchIds.size();
  std::erase_if(touchIds, [&](int32_t aId) {
    return std::none_of(touches.begin(), touches.end(),
                        [aId](const engine::Touch& aTouch) { return aTouch.fingerId == aId; });
  });
  // Acts only when a finger was removed just now, so a list already emptied by MouseExitAction
  // does not cause a second drop.
  if (touchIds.size() != before) {
    if (touchIds.empty()) {
      DropObject();
    } else {
      // When one of two fingers lifts, the midpoint jumps to the remaining one; a fresh offset
      // keeps the object in place.
      SetupAnchors();
    }
  }
  // Also stops here right after a drop, so an object that snapped back is not pulled to the old
  // anchors.
  if (!pickedUp) return;

  engine::Transform* moved = transform();
  TakeAnchorsFromFingers();
  const engine::Vector3 midpoint = (anchorA + anchorB) * 0.5f;
  moved->SetPosition(midpoint - transformOffset);

  // Turn: the up direction follows the finger pair (with one finger it stays), then the turn the object had
  // relative to the pair when the pair took hold is put back.
  const engine::Vector3 eulerBefore = moved->eulerAngles();
  // An object that no pair has held yet keeps its own up direction.
  if (glm::length(tempUpVector) <= 0.00001f) tempUpVector = moved->up();
  const engine::Vector3 dir = Direction(anchorB, anchorA);
  // Only the direction comes from the pair; the vector keeps its length.
  if (glm::length(dir) > 0.0f) tempUpVector = dir * glm::length(tempUpVector);
  moved->SetRotation(UpRotation(tempUpVector));
  engine::Vector3 euler = moved->eulerAngles();
  // After a pair is reduced to one finger, angle and tempUpVector keep their last values, so the
  // same rotation is rebuilt each frame.
  euler.z += angle;
  moved->SetEulerAngles(euler);
  const engine::Vector3 eulerAfter = moved->eulerAngles();
  // The offset turns with the object, so the fingers stay over the same part of it. It takes
  // effect with the next frame's position.
  transformOffset = engine::EulerToQuaternion(eulerAfter - eulerBefore) * transformOffset;

  // Pinch, with two fingers apart only.
  const float distance = glm::distance(anchorA, anchorB);
  // One finger ends here, already moved and turned; this also keeps the division below from having
  // a zero divisor.
  if (distance <= 0.0f || initialMagnitude <= 0.0f) return;
  const engine::Vector3 scaleBefore = moved->localScale;
  // Scaled from the size at the grab, not the current one, so the factor does not build up frame
  // by frame: a pair that goes from 2 apart to 3 gives 1.5 times the initial scale.
  engine::Vector3 scale = initialScale * (distance / initialMagnitude);
  // A mirrored object has a negative x scale and needs the negated range: with limits 0.5 and 2,
  // an x of -3 becomes -2, while the plain range would make it 0.5 and undo the mirroring.
  // scaleMin must not exceed scaleMax, as std::clamp requires.
  scale.x = flipped ? std::clamp(scale.x, -scaleMax, -scaleMin) : std::clamp(scale.x, scaleMin, scaleMax);
  scale.y = std::clamp(scale.y, scaleMin, scaleMax);
  scale.z = scaleBefore.z;
  moved->localScale = scale;
  const engine::Vector3 position = moved->position();
  // Within 0.1 of the midpoint the direction between the two says little, so the offset is left as
  // it is.
  if (glm::distance(position, midpoint) >= 0.1f && scale.x < scaleMax && scale.y < scaleMax) {
    // The direction used below runs from the midpoint to the object, against the offset. Growing
    // from length 1.4 to 1.5 gives -0.1 along it, which makes an offset of 1 into 1.1 when there
    // is no turn.
    const float lengthBefore = glm::length(scaleBefore);
    const float lengthAfter = glm::length(scale);
    // The grab offset grows and shrinks with the object.
    if (lengthBefore != lengthAfter) transformOffset += Direction(midpoint, position) * (lengthBefore - lengthAfter);
  }
}

void StoryTimeDraggable::DropObject() {
  // Cleared before the receivers are told, so a story reaction that switches interaction off finds
  // nothing held and does not drop it again.
  pickedUp = false;
  // Tested before the snap back, which would move the object away from the place it was dropped
  // on.
  const bool hit = TestCollision();
  std::shared_ptr<engine::AudioClip> sound;
  if (hit) {
    if (targetAnimator) targetAnimator->SetTrigger(hitAnimation);
    sound = hitSound;
  } else {
    if (snapBackOnMiss) transform()->SetPosition(startingPosition);
    if (targetAnimator) targetAnimator->SetTrigger(missAnimation);
    sound = missSound;
  }
  PlayClip(sound);
}

void StoryTimeDraggable::SetReciever(StoryTimeDragReceiver* aReceiver) {
  if (!allRecievers) {
    allRecievers.emplace();
    receiverColliders.emplace();
  }
  allRecievers->emplace_back(aReceiver);
  // A receiver without a box collider stays out of the hit tests and can never be landed on.
  if (auto* collider = aReceiver->GetComponent<engine::BoxCollider2D>()) {
    ReceiverCollider paired;
    paired.collider = collider;
    paired.pairedReceiver = aReceiver;
    receiverColliders->push_back(paired);
  }
}

bool StoryTimeDraggable::TestCollision() {
  if (!receiverColliders) return false;
  bool hit = false;
  // A copy: a receiver's trigger string may reach code that registers another receiver.
  const std::vector<ReceiverCollider> receivers = *receiverColliders;
  for (const ReceiverCollider& receiver : receivers) {
    StoryTimeDragReceiver* paired = receiver.pairedReceiver.Get();
    // The receiver may have been destroyed since it registered.
    if (paired == nullptr) continue;
    if (Overlaps(receiver)) {
      // The loop goes on after a hit, so overlapping receivers all count the object and the others
      // still play their miss animation.
      paired->ReceiveObject(this);
      hit = true;
    } else if (paired->targetAnimator) {
      paired->targetAnimator->SetTrigger(receiverMissAnimation);
    }
  }
  return hit;
}

void StoryTimeDraggable::ResetPosition() {
  if (receiverColliders) {
    for (const ReceiverCollider& receiver : *receiverColliders) {
      // Done before the move, while the object still overlaps the receivers it has to be taken out
      // of.
      if (Overlaps(receiver) && receiver.pairedReceiver) receiver.pairedReceiver->ReduceCount(1);
    }
  }
  // Only the position is restored; rotation, scale and mirroring stay as the child left them.
  transform()->SetPosition(startingPosition);
}

}  // namespace Tarnwick::StoryTime
