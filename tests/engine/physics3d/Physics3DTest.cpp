// 3D colliders: ray casts (nearest, all within a distance), bounds, trigger enter/stay/exit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The position is set before the collider is added, so the collider starts out where the test
// wants it. The returned pointer is borrowed: the tests never delete it, and each of them has a
// Runtime alive before calling this.
template <class C>
C* Make(const std::string& aName, Vector3 aPosition) {
  GameObject* object = GameObject::Create(aName);
  object->transform()->localPosition = aPosition;
  return object->template AddComponent<C>();
}

// The colliders are created out of distance order, so the expected list can only come from
// sorting.
TEST(Physics3D, RaycastAllIsSortedByDistanceAndLimited) {
  Runtime runtime;
  Make<SphereCollider>("S150", {0, 0, 150});
  Make<SphereCollider>("S10", {0, 0, 10});
  Make<SphereCollider>("S250", {0, 0, 250});  // beyond 200 units
  BoxCollider* box = Make<BoxCollider>("B100", {0, 0, 100});
  box->size = {4, 4, 4};
  // The quarter-right-angle turn makes the result depend on rotation: unturned, the box would be
  // entered at 98 instead of about 97.17.
  box->transform()->SetLocalEulerAngles({0, 45, 0});
  // The small offset keeps the ray off the sphere's centre but within its radius of 0.5, so it
  // still counts as a hit.
  Make<SphereCollider>("S50", {0, 0.2f, 50})->isTrigger = true;  // triggers are hit too
  // This one and the next two must be missing from the hits, each for its own reason: too far to
  // the side, behind the origin, switched off.
  Make<SphereCollider>("Aside", {5, 0, 60});
  Make<SphereCollider>("Behind", {0, 0, -20});
  Make<SphereCollider>("Off", {0, 0, 70})->SetEnabled(false);

  // The direction has length 2 on purpose. Distances must still come out in world units: 9.5 for
  // S10, not the 4.75 that counting in direction lengths would give.
  const Ray ray{{0, 0, 0}, {0, 0, 2}};
  const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, 200);
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"S10", "S50", "B100", "S150"}));
  // This has to stop the test, because the checks below index into hits.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.z, 9.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-4f);
  // The turned box is entered at its corner edge, 2·√2 before its centre.
  EXPECT_NEAR(hits[2].distance, 100.0f - 2.0f * std::sqrt(2.0f), 1e-3f);

  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast(ray, nearest));
  EXPECT_EQ(nearest.collider->gameObject()->name, "S10");
  // The limit is measured to the surface entered: S10 begins at 9.5, so 9 falls short and nothing
  // else is nearer.
  EXPECT_FALSE(Physics::Raycast(ray, nearest, 9.0f));
  // A ray that starts inside a collider does not hit it.
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, 1}}, nearest));
  EXPECT_EQ(nearest.collider->gameObject()->name, "S50");
}

TEST(Physics3D, BoundsFollowTheTransform) {
  Runtime runtime;
  SphereCollider* sphere = Make<SphereCollider>("S", {1, 2, 3});
  sphere->center = {1, 0, 0};
  // The largest scale factor applies to the radius in all directions, so the sphere stays a
  // sphere: 0.5 times 4 gives extents of 2 on each axis. The local centre offset of 1 moves x from
  // 1 to 2.
  sphere->transform()->localScale = {1, 4, 2};
  EXPECT_EQ(sphere->bounds(), (Bounds{{2, 2, 3}, {2, 2, 2}}));
  BoxCollider* box = Make<BoxCollider>("B", {0, 0, 0});
  box->size = {2, 4, 6};
  // A quarter turn about z swaps the x and y half sizes, {1, 2, 3} becoming {2, 1, 3}. The turn
  // involves rounding, hence the tolerances below.
  box->transform()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(box->bounds().extents.x, 2, 1e-5f);
  EXPECT_NEAR(box->bounds().extents.y, 1, 1e-5f);
  EXPECT_NEAR(box->bounds().extents.z, 3, 1e-5f);
}

// Writes the trigger messages its object receives as "OWN.Kind(OTHER)".
class TriggerLog : public Behaviour {
 public:
  // Has to be set before the first step, since Note writes through it. The vector belongs to the
  // test.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* aOther) override { Note("Enter", aOther); }
  void OnTriggerStay(Collider* aOther) override { Note("Stay", aOther); }
  void OnTriggerExit(Collider* aOther) override { Note("Exit", aOther); }

 private:
  void Note(const char* aKind, Collider* aOther) {
    log->push_back(gameObject()->name + "." + aKind + "(" + aOther->gameObject()->name + ")");
  }
};

// Only the zone is a trigger, yet both objects carry a log, and each contact must be reported to
// both, with the zone's message first.
TEST(Physics3D, TriggerVolumeReportsEnterStayAndExitToBothSides) {
  Runtime runtime;
  std::vector<std::string> log;
  SphereCollider* zone = Make<SphereCollider>("Zone", {0, 0, 0});
  zone->isTrigger = true;
  zone->gameObject()->AddComponent<TriggerLog>()->log = &log;
  BoxCollider* robot = Make<BoxCollider>("Robot", {5, 0, 0});
  robot->gameObject()->AddComponent<TriggerLog>()->log = &log;
  BoxCollider* bystander = Make<BoxCollider>("Bystander", {0, 0, 0.2f});  // solid, but overlaps the zone
  // Switched off before the first step. Left on, it would add an enter message to the first frame,
  // which expects none.
  bystander->SetEnabled(false);

  struct Frame {
    float robotX;
    bool robotEnabled;
    std::vector<std::string> expected;
  };
  // The rows run in order and depend on each other, as stay and exit need the overlap of the row
  // before. robotX moves the box along x and y alike: at 0.9 its nearest corner is (0.4, 0.4),
  // about 0.57 from the centre and outside the radius of 0.5; at 0.8 the corner is (0.3, 0.3),
  // about 0.42 away and inside.
  const std::vector<Frame> frames{
      {5, true, {}},
      // The box's corner region: the sphere test is exact, so a near miss of the corner is no contact.
      {0.9f, true, {}},
      {0.8f, true, {"Zone.Enter(Robot)", "Robot.Enter(Zone)"}},
      {0.1f, true, {"Zone.Stay(Robot)", "Robot.Stay(Zone)"}},
      {0.1f, true, {"Zone.Stay(Robot)", "Robot.Stay(Zone)"}},
      {3, true, {"Zone.Exit(Robot)", "Robot.Exit(Zone)"}},
      {0, true, {"Zone.Enter(Robot)", "Robot.Enter(Zone)"}},
      // Switching the collider off is leaving the volume.
      {0, false, {"Zone.Exit(Robot)", "Robot.Exit(Zone)"}},
      {0, false, {}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    robot->transform()->localPosition = {frames[i].robotX, frames[i].robotX, 0};
    robot->SetEnabled(frames[i].robotEnabled);
    // Emptied before each step, so a row is compared with the messages of its own step alone.
    log.clear();
    runtime.Step(kFrame);
    EXPECT_EQ(log, frames[i].expected) << "frame " << i;
  }
}

// Types and fields are looked up by their text names, so renaming one in the registration without
// changing it here fails the test.
TEST(Physics3DTypes, ContentFindsTheCollidersAndTheirStoredFields) {
  RegisterPhysics3DTypes();
  const std::vector<std::pair<const char*, std::vector<const char*>>> types{
      {"SphereCollider", {"enabled", "center", "isTrigger", "radius"}},
      {"BoxCollider", {"enabled", "center", "isTrigger", "size"}}};
  for (const auto& [name, fields] : types) {
    const TypeInfo* type = TypeRegistry::Get().Find(name);
    // Stops the whole test on an unknown name, because the pointer is used right after.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->IsA(Collider::StaticType())) << name;
    for (const char* field : fields) EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
  }
}

}  // namespace
}  // namespace engine
