/*
 * Keeps the list of enabled 3D colliders, casts rays against it and reports trigger overlaps. Each
 * physics step tests the pairs afresh, sorts them by id and compares them with overlapping_ from
 * the previous step, which sorts them into ended, begun and stayed. Messages go out only after the
 * new list is stored.
 */
#include "engine/physics3d/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics2d/ComponentMessages.h"
#include "engine/physics2d/PairDiff.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {

namespace {
bool SphereOverlaps(const SphereCollider& aSphere, const Collider& aOther) {
  const Vector3 c = aSphere.worldCenter();
  const Vector3 nearest = aOther.ClosestPoint(c);
  const float r = aSphere.worldRadius();
  // Compares squared lengths, which spares a root. With radius 2 and the nearest point exactly 2
  // away, 4 <= 4 counts as touching; a centre inside the other shape gives distance 0.
  return glm::dot(nearest - c, nearest - c) <= r * r;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime&) {}

PhysicsWorld::~PhysicsWorld() {
  // Clears the back pointers so that a collider which outlives the world does not call Unregister
  // on it.
  for (Collider* collider : colliders_) collider->world_ = nullptr;
}

void PhysicsWorld::Register(Collider* aCollider) {
  if (aCollider->world_ != nullptr) return;
  aCollider->world_ = this;
  aCollider->slot_ = colliders_.size();
  colliders_.push_back(aCollider);
}

void PhysicsWorld::Unregister(Collider* aCollider) {
  if (aCollider->world_ != this) return;
  Collider* last = colliders_.back();
  // The last collider fills the freed slot and takes over its number, so the order of the list is
  // not stable.
  colliders_[aCollider->slot_] = last;
  last->slot_ = aCollider->slot_;
  colliders_.pop_back();
  aCollider->world_ = nullptr;
}

bool PhysicsWorld::Overlap(const Collider& aFirst, const Collider& aSecond) {
  // The cheap bounds test comes first and settles most of the work for pairs that are far apart.
  if (!aFirst.bounds().Intersects(aSecond.bounds())) return false;
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&aFirst)) return SphereOverlaps(*sphere, aSecond);
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&aSecond)) return SphereOverlaps(*sphere, aFirst);
  return true;  // two boxes: their bounds overlap
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& aRay, float aMaxDistance) const {
  std::vector<RaycastHit> hits;
  for (const Collider* collider : colliders_) {
    RaycastHit hit;
    if (collider->Raycast(aRay, hit, aMaxDistance)) hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance < y.distance ||
           (x.distance == y.distance && x.collider->GetInstanceID() < y.collider->GetInstanceID());
  });
  return hits;
}

void PhysicsWorld::OnPhysics() {
  std::vector<Pair> now;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    // Starting after i visits each unordered pair once and never pairs a collider with itself.
    for (size_t j = i + 1; j < colliders_.size(); ++j) {
      Collider* a = colliders_[i];
      Collider* b = colliders_[j];
      // The costly Overlap test stands last, so it runs only for pairs with a trigger and two
      // different objects.
      if (!(a->isTrigger || b->isTrigger) || a->gameObject() == b->gameObject() || !Overlap(*a, *b)) continue;
      // The smaller id goes first, so a pair keeps the same key even when removals reorder
      // colliders_.
      if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
      now.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b});
    }
  }
  SortPairs(now);

  // Messages run game code afterwards, on copies, so it may change colliders freely.
  std::vector<Pair> ended, begun, stayed;
  DiffPairs(
      overlapping_, now, [&](const Pair& aOld) { ended.push_back(aOld); },
      [&](const Pair& aNew) { begun.push_back(aNew); }, [&](const Pair&, const Pair& aNew) { stayed.push_back(aNew); });
  // Must follow the comparison, which reads both lists, and precede the messages.
  overlapping_ = std::move(now);
  for (const Pair& pair : ended) Deliver(pair, Phase::Exit);
  for (const Pair& pair : begun) Deliver(pair, Phase::Enter);
  for (const Pair& pair : stayed) Deliver(pair, Phase::Stay);
}

void PhysicsWorld::Deliver(const Pair& aPair, Phase aPhase) {
  Collider* a = aPair.a.Get();
  Collider* b = aPair.b.Get();
  if (a == nullptr || b == nullptr) return;  // a destroyed side has nobody to report
  const auto sendTo = [aPhase](Collider* aOwn, Collider* aOther) {
    // The first side's receivers may have destroyed a collider, so this is checked again before
    // the second side is told.
    if (aOwn->IsDestroyed() || aOther->IsDestroyed()) return;
    SendToComponents(aOwn->gameObject(), [&](Component& aReceiver) {
      switch (aPhase) {
        case Phase::Enter: aReceiver.OnTriggerEnter(aOther); break;
        case Phase::Stay: aReceiver.OnTriggerStay(aOther); break;
        case Phase::Exit: aReceiver.OnTriggerExit(aOther); break;
      }
    });
  };
  sendTo(a, b);
  sendTo(b, a);
}

}  // namespace engine
