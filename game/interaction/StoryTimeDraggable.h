#pragma once
// An object the child picks up and puts somewhere. One finger drags it; a second finger on it turns and pinches it
// with the pair, keeping the orientation and scale it had relative to the pair when the pair took hold; a quick
// second press (0.2 s at most, one finger on the screen) mirrors it. On the frame its last finger is gone it is
// dropped: every receiver it overlaps counts it (hit), or it snaps back to where it started (miss).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/interaction/StoryTimeInteractable.h"

namespace Tarnwick::StoryTime {

class StoryTimeDragReceiver;

class StoryTimeDraggable : public StoryTimeInteractable {
 public:
  ENGINE_TYPE(StoryTimeDraggable)
  static void Describe(engine::TypeBuilder<StoryTimeDraggable>& t);

  // A receiver with a 2D box collider, as the draggable tests it.
  class ReceiverCollider : public engine::Reflectable {
   public:
    ENGINE_TYPE(ReceiverCollider)
    static void Describe(engine::TypeBuilder<ReceiverCollider>& t);
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Ref<StoryTimeDragReceiver> pairedReceiver;
  };

  // Presses closer together than this (game time, seconds) with one finger on the screen mirror the object.
  static constexpr float kDoubleTapSeconds = 0.2f;
  // The sound channel of pick-up, hit and miss sounds.
  static constexpr const char* kSoundChannel = "DraggableSoundEffect";

  engine::Ref<engine::Animator> targetAnimator;
  std::string dragAnimation;
  std::string hitAnimation;
  std::string missAnimation;
  std::shared_ptr<engine::AudioClip> pickupSound;
  std::shared_ptr<engine::AudioClip> hitSound;
  std::shared_ptr<engine::AudioClip> missSound;
  float audioVolume = 1.0f;
  std::string receiverDragAnimation;
  std::string receiverMissAnimation;
  bool snapBackOnMiss = true;
  float scaleMax = 100.0f;
  float scaleMin = 0.0f;
  bool blockedByUI = false;

  // Run-time state. The receiver lists are none until the first receiver registers.
  std::optional<std::vector<engine::Ref<StoryTimeDragReceiver>>> allRecievers;
  bool pickedUp = false;
  bool flipped = false;
  engine::Vector3 startingPosition{0.0f};
  // From the object's position to the midpoint of the anchors.
  engine::Vector3 transformOffset{0.0f};
  engine::Vector3 anchorA{0.0f};
  engine::Ref<engine::BoxCollider2D> myCollider;
  std::optional<std::vector<ReceiverCollider>> receiverColliders;
  // The z the object was created at: the anchors take it, and the overlap test puts the object back to it.
  float depth = 0.0f;
  float timeSinceClick = -1.0f;
  engine::Vector3 anchorB{0.0f};
  engine::Vector3 initialScale{1.0f};
  engine::Vector3 tempUpVector{0.0f};
  // Degrees, clockwise on the screen, from the object's up direction to the finger pair when the pair took hold.
  float angle = 0.0f;
  float initialMagnitude = 0.0f;
  // The fingers holding the object, in the order they took hold.
  std::vector<int32_t> touchIds;

  void Awake() override;
  // Forgets lifted fingers (dropping the object when none is left), then follows the holding fingers.
  void Update() override;
  // A finger came down on the object: mirror on a double press, pick it up, take that finger into the hold.
  void MouseDownAction(engine::Vector2 aPosition) override;
  // The release is handled in the per-frame step, on the frame the finger is missing from the touches.
  void MouseUpAction(engine::Vector2 aPosition) override;
  // Story interaction switched off while held drops the object at once; a finger sliding off does nothing.
  void MouseExitAction(engine::Vector2 aPosition, bool aInteractChange) override;

  // Lets go: a hit on any receiver it overlaps, or a miss (snapping back when snapBackOnMiss).
  void DropObject();
  // Called by each receiver that lists this draggable, when the receiver is created.
  void SetReciever(StoryTimeDragReceiver* aReceiver);
  // Hands the object to every receiver it overlaps; true when there was at least one.
  bool TestCollision();
  // Takes the object out of the receivers it overlaps and back to its starting position.
  void ResetPosition();
  // Re-anchors the hold at the holding fingers (on a press, and when one of several fingers lets go).
  void SetupAnchors();

 private:
  // The overlap of the object's collider with a receiver's, measured at the receiver's depth.
  bool Overlaps(const ReceiverCollider& aReceiver);
  // The world point under a finger, at the object's depth; none when that finger is not on the screen.
  std::optional<engine::Vector3> FingerPoint(int32_t aFingerId) const;
  void TakeAnchorsFromFingers();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& aClip) const;
};

}  // namespace Tarnwick::StoryTime
