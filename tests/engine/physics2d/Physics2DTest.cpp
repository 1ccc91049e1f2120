// 2D colliders: contact begin/end delivery, ray casts, point and box queries, bounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
namespace {

// Writes the contact messages its object receives as "OWN.Kind(OTHER)".
class ContactLog : public Behaviour {
 public:
  // Set by the test before a frame runs, as Note writes through it. The log belongs to the test
  // and can be shared by several receivers, so it also records the order of their messages.
  std::vector<std::string>* log = nullptr;
  void OnCollisionEnter2D(const Collision2D& aCollision) override { Note("CollisionEnter", aCollision); }
  void OnCollisionExit2D(const Collision2D& aCollision) override { Note("CollisionExit", aCollision); }
  void OnTriggerEnter2D(Collider2D* aOther) override { Note("TriggerEnter", aOther->gameObject()->name); }
  void OnTriggerExit2D(Collider2D* aOther) override { Note("TriggerExit", aOther->gameObject()->name); }

 private:
  // A Collision2D is seen from the receiver's side: otherCollider is its own collider, while
  // collider and gameObject are those of the object it met. The two checks hold each message to
  // that before the name is logged.
  void Note(const std::string& aKind, const Collision2D& aCollision) {
    EXPECT_EQ(aCollision.otherCollider->gameObject(), gameObject());
    EXPECT_EQ(aCollision.collider->gameObject(), aCollision.gameObject);
    Note(aKind, aCollision.gameObject->name);
  }
  void Note(const std::string& aKind, const std::string& aOther) {
    log->push_back(gameObject()->name + "." + aKind + "(" + aOther + ")");
  }
};

constexpr double kFrame = 1.0 / 60.0;

class Physics2DTest : public ::testing::Test {
 protected:
  Runtime runtime;

  // The collider keeps its default shape unless the test changes it: the expected numbers below
  // rely on a box of 1 by 1 and a circle of radius 0.5.
  template <class C = BoxCollider2D>
  C* Make(const std::string& aName, Vector3 aPosition) {
    GameObject* object = GameObject::Create(aName);
    object->transform()->localPosition = aPosition;
    return object->AddComponent<C>();
  }
};

// One frame of a contact script: B is placed (and sized, switched) by code, a frame runs, and the messages
// of that frame are compared.
struct ContactStep {
  // B's x for this frame. A stays at 0, so two boxes 1 wide touch while B is within 1 of it.
  float bx;
  std::vector<std::string> expected;
  bool bEnabled = true;
  Vector2 bSize{1.0f, 1.0f};
};
struct ContactCase {
  const char* name;
  bool aTrigger, bTrigger;
  bool aListens;  // A's message receiver is enabled
  std::vector<ContactStep> steps;
};

class ContactCases : public Physics2DTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactCases, DeliverBeginAndEndToBothObjects) {
  const ContactCase& c = GetParam();
  std::vector<std::string> log;
  BoxCollider2D* a = Make("A", {0, 0, 0});
  BoxCollider2D* b = Make("B", {5, 0, 0});
  a->isTrigger = c.aTrigger;
  b->isTrigger = c.bTrigger;
  ContactLog* aLog = a->gameObject()->AddComponent<ContactLog>();
  aLog->log = &log;
  aLog->SetEnabled(c.aListens);
  b->gameObject()->AddComponent<ContactLog>()->log = &log;
  // The order matters: B is changed first, the log is emptied, then one frame runs, so the log
  // holds this frame's messages alone. They are compared in order, A's before B's.
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const ContactStep& step = c.steps[i];
    b->transform()->localPosition.x = step.bx;
    b->size = step.bSize;
    b->SetEnabled(step.bEnabled);
    log.clear();
    runtime.Step(kFrame);
    EXPECT_EQ(log, step.expected) << "frame " << i;
  }
}

const std::vector<std::string> kNone;
const std::vector<std::string> kEnter{"A.CollisionEnter(B)", "B.CollisionEnter(A)"};
const std::vector<std::string> kExit{"A.CollisionExit(B)", "B.CollisionExit(A)"};

INSTANTIATE_TEST_SUITE_P(
    Physics2D, ContactCases,
    ::testing::Values(
        ContactCase{"EnterOncePerContactThenExit", false, false, true,
                    {{5, kNone}, {0.5f, kEnter}, {0.6f, kNone}, {0.2f, kNone}, {5, kExit}, {6, kNone}}},
        ContactCase{"EdgesTouchingCount", false, false, true, {{1.0f, kEnter}, {1.01f, kExit}}},
        ContactCase{"ReEnterAfterLeaving", false, false, true, {{0.5f, kEnter}, {3, kExit}, {0.9f, kEnter}}},
        ContactCase{"DisabledColliderHasNoContacts", false, false, true,
                    {{0.5f, kNone, false}, {0.5f, kEnter, true}, {0.5f, kExit, false}, {0.5f, kNone, false}}},
        ContactCase{"ResizingDuringContactKeepsIt", false, false, true,
                    {{0.5f, kEnter}, {0.5f, kNone, true, {2, 2}}, {0.5f, kNone, true, {0.5f, 3}}, {5, kExit}}},
        ContactCase{"TriggerAgainstSolid", false, true, true,
                    {{0.5f, {"A.TriggerEnter(B)", "B.TriggerEnter(A)"}},
                     {0.4f, kNone},
                     {4, {"A.TriggerExit(B)", "B.TriggerExit(A)"}}}},
        ContactCase{"TwoTriggers", true, true, true, {{0.5f, {"A.TriggerEnter(B)", "B.TriggerEnter(A)"}}}},
        ContactCase{"SwitchedOffReceiverHearsNothing", false, false, false,
                    {{0.5f, {"B.CollisionEnter(A)"}}, {5, {"B.CollisionExit(A)"}}}}),
    [](const ::testing::TestParamInfo<ContactCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(Physics2DTest, ColliderOfTheSameObjectNeverTouchEachOther) {
  std::vector<std::string> log;
  BoxCollider2D* a = Make("A", {0, 0, 0});
  a->gameObject()->AddComponent<CircleCollider2D>();
  a->gameObject()->AddComponent<ContactLog>()->log = &log;
  runtime.Step(kFrame);
  EXPECT_TRUE(log.empty());
}

TEST_F(Physics2DTest, ContactsOfADestroyedColliderEndWithoutMessages) {
  std::vector<std::string> log;
  BoxCollider2D* a = Make("A", {0, 0, 0});
  BoxCollider2D* b = Make("B", {0.5f, 0, 0});
  a->gameObject()->AddComponent<ContactLog>()->log = &log;
  runtime.Step(kFrame);
  ASSERT_EQ(log, std::vector<std::string>{"A.CollisionEnter(B)"});
  Destroy(b->gameObject());
  // Two frames, so that an exit message would be caught whether it came at once or a frame late.
  runtime.Step(kFrame);
  runtime.Step(kFrame);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(runtime.System<Physics2DWorld>().touchingCount(), 0u);
}

// Overlapping colliders pair up quadratically: past the limit the rest are left out with one error, and a place
// frees up for a new one when another goes.
TEST_F(Physics2DTest, CollidersBeyondTheLimitAreLeftOutWithOneError) {
  LogCapture log;
  std::vector<BoxCollider2D*> colliders;
  for (size_t i = 0; i < Physics2DWorld::kMaxColliders + 5; ++i) colliders.push_back(Make("C" + std::to_string(i), {0, 0, 0}));
  runtime.Step(kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // Names count from C0, so C1024 is the 1025th collider and the first past the limit of 1024.
  EXPECT_TRUE(log.Has("more than 1024 active 2D colliders; 'C1024'")) << log.Entries().front().message;
  Physics2DWorld& world = runtime.System<Physics2DWorld>();
  EXPECT_EQ(world.OverlapPointAll({0, 0}).size(), Physics2DWorld::kMaxColliders);
  // Each of n colliders meets the n - 1 others and a pair counts once: 1024 * 1023 / 2 = 523776.
  const size_t pairs = Physics2DWorld::kMaxColliders * (Physics2DWorld::kMaxColliders - 1) / 2;
  EXPECT_EQ(world.touchingCount(), pairs);

  // Immediate, so the object is gone before Late is made. Late must get in although five colliders
  // were left out before it, and those may not log a second error.
  DestroyImmediate(colliders.front()->gameObject());
  BoxCollider2D* late = Make("Late", {0, 0, 0});
  runtime.Step(kFrame);
  const std::vector<Collider2D*> under = world.OverlapPointAll({0, 0});
  EXPECT_NE(std::find(under.begin(), under.end(), late), under.end());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Physics2DTest, ZeroDirectionRayReportsTheColliderUnderThePoint) {
  BoxCollider2D* back = Make("Back", {0, 0, 0});
  back->size = {4, 4};
  // The smaller z lies in front: Front at z = -1 hides Back at z = 0. Front covers x from 0.5 to
  // 1.5, Back from -2 to 2, so the point at x = 1.2 finds Front and the one at x = -1.5 finds
  // Back.
  BoxCollider2D* front = Make("Front", {1, 0, -1});
  // Only the part of Back that Front does not cover answers for Back.
  EXPECT_EQ(Physics2D::Raycast({1.2f, 0.2f}, {0, 0}).collider, front);
  EXPECT_EQ(Physics2D::Raycast({-1.5f, 0}, {0, 0}).collider, back);
  EXPECT_FALSE(Physics2D::Raycast({3, 3}, {0, 0}));
  // Moved by code: the next query sees it at once, without a frame.
  front->transform()->localPosition.x = -1.5f;
  EXPECT_EQ(Physics2D::Raycast({-1.5f, 0}, {0, 0}).collider, front);
  front->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({-1.5f, 0}, {0, 0}).collider, back);
  back->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({-1.5f, 0}, {0, 0}));
}

TEST_F(Physics2DTest, RayWithADirectionHitsTheNearestColliderWithinItsDistance) {
  Make("Far", {6, 0, 0});
  CircleCollider2D* near = Make<CircleCollider2D>("Near", {3, 0, 0});
  // The direction has length 2 but the distance comes back in world units: the circle's near side
  // is at 3 - 0.5 = 2.5. The normal points back towards the ray's start.
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // A cast that starts inside a collider hits it at the origin.
  const RaycastHit2D inside = Physics2D::Raycast({3, 0.1f}, {1, 0});
  EXPECT_EQ(inside.collider, near);
  EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(Physics2DTest, AllCollidersAtAPointTopmostFirst) {
  BoxCollider2D* wide = Make("Wide", {0, 0, 2});
  wide->size = {10, 10};
  CircleCollider2D* circle = Make<CircleCollider2D>("Circle", {1, 0, -3});
  BoxCollider2D* edge = Make("Edge", {1.5f, 0, 0});  // its left edge passes through the point
  Make("Elsewhere", {4, 4, 0});
  // Foremost by z, so it would head the list if inactive objects were not skipped.
  BoxCollider2D* hidden = Make("Hidden", {1, 0, -5});
  hidden->gameObject()->SetActive(false);

  // Sorted by z, smallest first: -3, 0, 2. OverlapPoint gives the head of that list.
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 0}), (std::vector<Collider2D*>{circle, edge, wide}));
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), circle);
  EXPECT_TRUE(edge->OverlapPoint({1, 0}));
  EXPECT_FALSE(hidden->OverlapPoint({1, 0}));
  EXPECT_TRUE(Physics2D::OverlapPointAll({20, 0}).empty());
  // Turned by 45 degrees the box reaches 0.5 * sqrt(2) = 0.71 up from 3.2, to 3.91, past the lower
  // edge of Elsewhere at 3.5. Wide is hit too, but at z = 2 it lies behind.
  EXPECT_EQ(Physics2D::OverlapBox({4, 3.2f}, {1, 1}, 45), Physics2D::OverlapPoint({4, 4}));
  EXPECT_EQ(Physics2D::OverlapBox({8, 8}, {1, 1}, 0), nullptr);
}

TEST_F(Physics2DTest, BoundsAreTheTurnedScaledShapeAtTheObjectsDepth) {
  BoxCollider2D* box = Make("Box", {2, 3, 4});
  box->size = {1, 2};
  box->offset = {0.5f, 0};
  box->transform()->localScale = {2, 2, 1};
  box->transform()->SetLocalEulerAngles({0, 0, 90});
  // The scale makes the size (2, 4) and the offset (1, 0). The quarter turn makes them (4, 2) and
  // (0, 1), so the centre is (2, 3 + 1) = (2, 4). Depth is the object's z with no thickness.
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.center.y, 4, 1e-5f);
  EXPECT_EQ(b.center.z, 4);
  EXPECT_NEAR(b.size().x, 4, 1e-5f);
  EXPECT_NEAR(b.size().y, 2, 1e-5f);
  EXPECT_EQ(b.size().z, 0);

  CircleCollider2D* circle = Make<CircleCollider2D>("Circle", {0, 0, 0});
  circle->transform()->localScale = {1, 3, 1};
  // A circle stays a circle under uneven scale: the larger factor counts, 0.5 * 3 = 1.5, along x
  // as well.
  EXPECT_NEAR(circle->bounds().extents.x, 1.5f, 1e-5f);
  // Switched off colliders still have bounds (used by overlap tests of switched-off parts).
  circle->SetEnabled(false);
  EXPECT_NEAR(circle->bounds().extents.y, 1.5f, 1e-5f);
}

TEST(Physics2DTypes, ContentFindsTheCollidersAndTheirStoredFields) {
  RegisterPhysics2DTypes();
  // Fields are looked up by name, those shared by both colliders as well as the shape's own size
  // or radius, so renaming a registered one fails here.
  const std::vector<std::pair<const char*, std::vector<const char*>>> types{
      {"BoxCollider2D", {"enabled", "offset", "isTrigger", "size"}},
      {"CircleCollider2D", {"enabled", "offset", "isTrigger", "radius"}}};
  for (const auto& [name, fields] : types) {
    const TypeInfo* type = TypeRegistry::Get().Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->IsA(Collider2D::StaticType())) << name;
    for (const char* field : fields) EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
  }
}

}  // namespace
}  // namespace engine
