/*
 * Mirrors the registered colliders into a Box2D world, answers spatial queries from it and turns
 * its contacts into enter and exit messages. Register gives a collider one body with one fixture,
 * and Sync later copies changes of transform or shape into them. The queries sync before they read
 * the world, so they see moves made earlier in the same frame. OnPhysics syncs too, refreshes the
 * contacts, compares them with touching_ from the step before and delivers the differences last,
 * because receivers may change the set of colliders.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Box2DShape.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ComponentMessages.h"
#include "engine/physics2d/PairDiff.h"

namespace engine {

namespace {

// Rays of unlimited length are cast this far: Box2D needs a finite segment.
constexpr float kLongestRay = 100000.0f;

// Reads back the pointer that CreateFixture stores in the user data, which is how contacts and
// query callbacks find their collider.
Collider2D* ColliderOf(b2Fixture* aFixture) {
  return reinterpret_cast<Collider2D*>(aFixture->GetUserData().pointer);
}

b2Fixture* CreateFixture(b2Body* aBody, const Shape2D& aShape, Collider2D* aCollider) {
  // A local shape is enough here, because Box2D clones the shape into the fixture.
  const Box2DShape shape(aShape);
  b2FixtureDef def;
  def.shape = &shape.Get();
  def.isSensor = true;
  def.density = 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(aCollider);
  return aBody->CreateFixture(&def);
}

// Topmost first: smallest z, then the oldest collider.
bool Above(const Collider2D* aFirst, float aFirstZ, const Collider2D* aSecond, float aSecondZ) {
  return aFirstZ < aSecondZ || (aFirstZ == aSecondZ && aFirst->GetInstanceID() < aSecond->GetInstanceID());
}

// Collects each collider whose exact shape contains the point. The results come in tree order, so
// the caller has to sort them.
class PointQuery final : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 aPoint) : point_(aPoint) {}
  bool ReportFixture(b2Fixture* aFixture) override {
    // The broad phase answers with fattened boxes: test the shape itself.
    if (aFixture->TestPoint(point_)) found.push_back(ColliderOf(aFixture));
    // Returning true asks Box2D to go on; false would end the query at the first candidate.
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  b2Vec2 point_;
};

// Collects the colliders whose exact shape overlaps a probe shape placed at a given transform. The
// probe is held by reference and must outlive the query.
class ShapeQuery final : public b2QueryCallback {
 public:
  ShapeQuery(const b2Shape& aShape, const b2Transform& aTransform) : shape_(aShape), transform_(aTransform) {}
  bool ReportFixture(b2Fixture* aFixture) override {
    if (b2TestOverlap(&shape_, 0, aFixture->GetShape(), 0, transform_, aFixture->GetBody()->GetTransform())) {
      found.push_back(ColliderOf(aFixture));
    }
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  const b2Shape& shape_;
  b2Transform transform_;
};

// Keeps the best hit seen so far while Box2D reports fixtures in no particular order. With a hit
// held at fraction 0.5, one at 0.3 replaces it, and another at 0.5 replaces it only if its
// collider lies above the held one.
class NearestRay final : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* aFixture, const b2Vec2& aPoint, const b2Vec2& aNormal, float aFraction) override {
    Collider2D* collider = ColliderOf(aFixture);
    // Equal fractions keep the topmost collider, so the answer does not depend on the tree's order.
    if (hit.collider == nullptr || aFraction < hit.fraction ||
        (aFraction == hit.fraction && Above(collider, collider->WorldShape().z, hit.collider,
                                            hit.collider->WorldShape().z))) {
      hit.collider = collider;
      hit.point = Vector2(aPoint.x, aPoint.y);
      hit.normal = Vector2(aNormal.x, aNormal.y);
      hit.fraction = aFraction;
    }
    return aFraction;  // clip the ray: only nearer hits are of interest now
  }
  RaycastHit2D hit;
};

}  // namespace

// Colliders of one object never touch each other.
class SameObjectFilter final : public b2ContactFilter {
 public:
  // Rejecting the pair here means that no contact is made at all, so no later stage has to filter
  // out colliders of the same object.
  bool ShouldCollide(b2Fixture* aFixtureA, b2Fixture* aFixtureB) override {
    return ColliderOf(aFixtureA)->gameObject() != ColliderOf(aFixtureB)->gameObject();
  }
};

Physics2DWorld::Physics2DWorld(Runtime&)
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      filter_(std::make_unique<SameObjectFilter>()) {
  world_->SetAllowSleeping(false);
  // Box2D keeps the bare pointer without owning the filter, which is why filter_ holds it.
  world_->SetContactFilter(filter_.get());
}

Physics2DWorld::~Physics2DWorld() {
  // Colliders can outlive the world, so their links are cleared before b2World frees the bodies
  // they point to.
  for (Collider2D* collider : colliders_) {
    collider->world_ = nullptr;
    collider->body_ = nullptr;
  }
}

void Physics2DWorld::Register(Collider2D* aCollider) {
  // A second call for a registered collider does nothing, which keeps it to one body and one slot.
  if (aCollider->world_ != nullptr) return;
  if (colliders_.size() >= kMaxColliders) {
    if (!reportedFull_) {
      reportedFull_ = true;
      Log::Error("Scene '" + SceneManager::GetActiveScene().name + "': more than " + std::to_string(kMaxColliders) +
                 " active 2D colliders; '" + aCollider->gameObject()->name +
                 "' and any further ones take no part in physics or touches");
    }
    return;
  }
  const Shape2D shape = aCollider->WorldShape();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(shape.position.x, shape.position.y);
  def.angle = shape.angle;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.fixedRotation = true;
  aCollider->body_ = world_->CreateBody(&def);
  CreateFixture(aCollider->body_, shape, aCollider);
  // Records the shape that the body was built from, so the next Sync acts only on later changes.
  aCollider->synced_ = shape;
  aCollider->world_ = this;
  aCollider->slot_ = colliders_.size();
  colliders_.push_back(aCollider);
}

// Removes in constant time by moving the last collider into the freed slot: with five registered,
// removing slot 1 puts the one from slot 4 there. Removing the last one just assigns it to itself.
// A collider that was turned away by the limit has a null world_ and leaves at the first check.
void Physics2DWorld::Unregister(Collider2D* aCollider) {
  if (aCollider->world_ != this) return;
  // Box2D destroys the body's fixture and contacts with it. The pair stays in touching_, so the
  // next OnPhysics finds it ended.
  world_->DestroyBody(aCollider->body_);
  Collider2D* last = colliders_.back();
  colliders_[aCollider->slot_] = last;
  last->slot_ = aCollider->slot_;
  colliders_.pop_back();
  aCollider->body_ = nullptr;
  aCollider->world_ = nullptr;
  // Dropping below the limit arms the error again, so a later overflow is reported once more.
  if (colliders_.size() < kMaxColliders) reportedFull_ = false;
}

// Compares each collider's present shape with the one last copied. A change of form needs a new
// fixture, while a change of position or angle only moves the body. A change of z touches neither,
// as Box2D has no depth, and is just recorded for ordering.
void Physics2DWorld::Sync() {
  for (Collider2D* collider : colliders_) {
    const Shape2D shape = collider->WorldShape();
    // This refers to synced_ itself, so synced_ may be overwritten only after both comparisons are
    // done.
    const Shape2D& old = collider->synced_;
    if (shape.kind != old.kind || shape.center != old.center || shape.halfExtents != old.halfExtents ||
        shape.radius != old.radius) {
      // Each body carries exactly one fixture, so the head of the list is the one to replace.
      collider->body_->DestroyFixture(collider->body_->GetFixtureList());
      CreateFixture(collider->body_, shape, collider);
    }
    if (shape.position != old.position || shape.angle != old.angle) {
      collider->body_->SetTransform(b2Vec2(shape.position.x, shape.position.y), shape.angle);
    }
    collider->synced_ = shape;
  }
}

void Physics2DWorld::CollectTouching(std::vector<Touch>& aOut) const {
  for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    // A contact exists as soon as the fattened boxes overlap; IsTouching tells whether the shapes
    // themselves meet.
    if (!contact->IsTouching()) continue;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    // Ordering by id gives a pair one key whichever way round Box2D holds it: ids 7 and 3 always
    // become (3, 7). Without this, one pair could look like an exit plus an enter.
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    aOut.push_back({a->GetInstanceID(), b->GetInstanceID(), a, b});
  }
  SortPairs(aOut);
}

void Physics2DWorld::OnPhysics() {
  Sync();
  // Only the contact stages of b2World::Step: the broad phase pairs moved proxies, then every contact is
  // tested at the bodies' current transforms. Integration, islands and time of impact would only move
  // bodies that the next Sync puts back where their objects are.
  b2ContactManager& contacts = const_cast<b2ContactManager&>(world_->GetContactManager());
  // Pairs must be found before they are tested, so that colliders which have just met are reported
  // in this same step.
  contacts.FindNewContacts();
  contacts.Collide();

  std::vector<Touch> now;
  CollectTouching(now);
  // A continuing pair keeps the kind (trigger or collision) it began with, so its exit matches its enter.
  std::vector<Pair> ended, begun, touching;
  // Each current touch ends up in this list once, either as begun or as continuing, so its final
  // size is known.
  touching.reserve(now.size());
  DiffPairs(
      touching_, now, [&](Pair& aOld) { ended.push_back(std::move(aOld)); },
      [&](const Touch& aNew) {
        begun.push_back({aNew.idA, aNew.idB, aNew.a, aNew.b, aNew.a->isTrigger || aNew.b->isTrigger});
        touching.push_back(begun.back());
      },
      [&](Pair& aOld, const Touch&) { touching.push_back(std::move(aOld)); });
  // Stored before any message goes out, so game code that asks for touchingCount sees the result
  // of this step.
  touching_ = std::move(touching);

  // Messages run game code, which may move, switch off or destroy colliders: the world is not touched again
  // until the next query or frame, and every message checks that both sides still exist.
  for (const Pair& pair : ended) Deliver(pair, false);
  for (const Pair& pair : begun) Deliver(pair, true);
}

void Physics2DWorld::Deliver(const Pair& aPair, bool aBegin) {
  Collider2D* a = aPair.a.Get();
  Collider2D* b = aPair.b.Get();
  if (a == nullptr || b == nullptr) return;  // a destroyed side has nobody to report
  const auto sendTo = [&](Collider2D* aOwn, Collider2D* aOther) {
    // Checked again for each direction, because a receiver on the first side may have destroyed
    // either collider before the second side is told.
    if (aOwn->IsDestroyed() || aOther->IsDestroyed()) return;
    if (aPair.trigger) {
      SendToComponents(aOwn->gameObject(), [&](Component& aReceiver) {
        aBegin ? aReceiver.OnTriggerEnter2D(aOther) : aReceiver.OnTriggerExit2D(aOther);
      });
    } else {
      // The other side comes first, so each receiver is told what it touched, then its own
      // collider and the other's object.
      const Collision2D collision{aOther, aOwn, aOther->gameObject()};
      SendToComponents(aOwn->gameObject(), [&](Component& aReceiver) {
        aBegin ? aReceiver.OnCollisionEnter2D(collision) : aReceiver.OnCollisionExit2D(collision);
      });
    }
  };
  sendTo(a, b);
  sendTo(b, a);
}

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(const Vector2& aPoint) {
  Sync();
  PointQuery query(b2Vec2(aPoint.x, aPoint.y));
  b2AABB box;
  // A box of zero size is enough, since the tree returns every fixture whose fattened box contains
  // the point and the callback then tests the shape.
  box.lowerBound.Set(aPoint.x, aPoint.y);
  box.upperBound.Set(aPoint.x, aPoint.y);
  world_->QueryAABB(&query, box);
  std::sort(query.found.begin(), query.found.end(), [](const Collider2D* x, const Collider2D* y) {
    return Above(x, x->synced_.z, y, y->synced_.z);
  });
  return std::move(query.found);
}

Collider2D* Physics2DWorld::OverlapBox(const Vector2& aPoint, const Vector2& aSize, float aAngleDegrees) {
  Sync();
  Shape2D probe;
  probe.position = aPoint;
  probe.angle = glm::radians(aAngleDegrees);
  // A negative size describes the same box as a positive one: (-2, 4) gives half extents of (1,
  // 2).
  probe.halfExtents = glm::abs(aSize) * 0.5f;
  const Box2DShape shape(probe);
  const b2Transform xf = BodyTransform(probe);
  ShapeQuery query(shape.Get(), xf);
  b2AABB box;
  // The tree takes only upright boxes, so a turned probe is looked up by the upright box around it
  // and ShapeQuery then tests the real shape.
  shape.Get().ComputeAABB(&box, xf, 0);
  world_->QueryAABB(&query, box);
  Collider2D* top = nullptr;
  for (Collider2D* found : query.found) {
    if (top == nullptr || Above(found, found->synced_.z, top, top->synced_.z)) top = found;
  }
  return top;
}

// Asks first what lies under the origin and casts a segment only if nothing does. The point query
// also runs Sync, which the cast relies on, so it has to stay ahead of it.
RaycastHit2D Physics2DWorld::Raycast(const Vector2& aOrigin, const Vector2& aDirection, float aDistance) {
  if (std::isnan(aDistance) || aDistance < 0.0f) {
    Log::Warning("Physics2D.Raycast: the distance must be zero or more");
    return {};
  }
  // A collider that contains the origin is hit at once (this is also the whole answer for a zero direction).
  const std::vector<Collider2D*> under = OverlapPointAll(aOrigin);
  const float length = glm::length(aDirection);
  if (!under.empty()) {
    RaycastHit2D hit;
    hit.collider = under.front();
    hit.point = aOrigin;
    // There is no surface to take a normal from, so it points straight back along the ray, or is
    // zero when there is no direction.
    hit.normal = length > 0.0f ? -aDirection / length : Vector2(0.0f);
    return hit;
  }
  // Written as a negated comparison so that a NaN length is turned away together with zero.
  if (!(length > 0.0f) || !std::isfinite(length)) return {};
  const float reach = std::min(aDistance, kLongestRay);
  // Box2D asserts on a segment of zero length, and the origin itself has already been checked.
  if (reach == 0.0f) return {};
  const Vector2 end = aOrigin + aDirection / length * reach;
  NearestRay cast;
  world_->RayCast(&cast, b2Vec2(aOrigin.x, aOrigin.y), b2Vec2(end.x, end.y));
  // Box2D reports a fraction of the segment cast: 0.25 of a reach of 20 is a distance of 5. On a
  // miss the fraction is still 0, and so is the distance.
  cast.hit.distance = cast.hit.fraction * reach;
  return cast.hit;
}

// Visits every registered collider instead of using the tree, because each may lie at its own z
// and so meet the ray at a different x and y.
RaycastHit2D Physics2DWorld::GetRayIntersection(const Ray& aRay, float aDistance) {
  Sync();
  RaycastHit2D best;
  const float length = glm::length(aRay.direction);
  if (!(length > 0.0f) || !std::isfinite(length)) return best;
  const Vector3 direction = aRay.direction / length;
  if (direction.z == 0.0f) return best;  // parallel to every collider's plane
  for (Collider2D* collider : colliders_) {
    // The direction has unit length, so t is a world distance: from z -10 straight along +z, a
    // collider at z 5 is met at t = 15.
    const float t = (collider->synced_.z - aRay.origin.z) / direction.z;
    if (t < 0.0f || t > aDistance) continue;
    const Vector3 at = aRay.origin + direction * t;
    if (!collider->body_->GetFixtureList()->TestPoint(b2Vec2(at.x, at.y))) continue;
    if (best.collider == nullptr || t < best.distance ||
        (t == best.distance && collider->GetInstanceID() < best.collider->GetInstanceID())) {
      best.collider = collider;
      best.point = Vector2(at.x, at.y);
      best.normal = Vector2(0.0f);
      best.distance = t;
      // An unlimited cast has no length to take a fraction of and reports 0; with a distance of
      // 60, a hit at 15 reports 0.25.
      best.fraction = std::isfinite(aDistance) && aDistance > 0.0f ? t / aDistance : 0.0f;
    }
  }
  return best;
}

}  // namespace engine
