/*
 * Checks rotation, parent and child spaces, sibling order and the random generator against values
 * worked out by hand. The transform cases construct a Runtime before creating objects. Random
 * keeps its state between static calls, so its case seeds it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Compares each component by absolute difference with no wrap-around for angles: 359.9999 would
// not match 0.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-4f) {
  EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
  EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
  EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}
}  // namespace

TEST(TransformTest, EulerAnglesRoundTripInZxyOrderAndNormalise) {
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{0, 90, 0}, {0, 90, 0}}, {{-90, 0, 0}, {270, 0, 0}}, {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, -45}, {0, 0, 315}}, {{0, 450, 0}, {0, 90, 0}},
  };
  // Angles come back in the range from 0 up to 360, so -90 reads as 270 and 450 as 90. Degrees
  // that have been through trigonometry get a looser tolerance.
  for (const auto& c : cases) ExpectNear(QuaternionToEuler(EulerToQuaternion(c.in)), c.out, 1e-3f);
  // A turn of 90 degrees about y takes forward (+z) to right (+x), as on the devices' engine.
  ExpectNear(EulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, WorldAndLocalSpacesAgreeThroughParents) {
  Runtime runtime;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->localPosition = {10, 0, 0};
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->localScale = {2, 2, 2};
  GameObject* child = GameObject::Create("Child", parent);
  child->transform()->localPosition = {1, 0, 0};
  // Scale, then rotation, then offset: (1,0,0) doubles to (2,0,0), turns 90 degrees about z to
  // (0,2,0), and moves by the parent's (10,0,0) to (10,2,0). The inverse undoes these in the
  // opposite order.
  ExpectNear(child->transform()->position(), {10, 2, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  // Directions take the parent's rotation but not its scale, so the length stays 1, not 2.
  ExpectNear(child->transform()->right(), {0, 1, 0});

  // Re-parenting keeps the world position unless told otherwise.
  child->transform()->SetParent(nullptr, true);
  ExpectNear(child->transform()->position(), {10, 2, 0});
  // With the parent gone, its scale of 2 has to move into the child's own.
  ExpectNear(child->transform()->localScale, {2, 2, 2});
  // Passing false keeps the local numbers instead, so the child's place in the world changes.
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->localPosition, {10, 2, 0});

  child->transform()->SetParent(nullptr);
  child->transform()->SetPosition({0, 0, 0});
  child->transform()->LookAt(Vector3(5, 0, 0));
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  // The turn that takes +z to +x takes +x on to -z.
  child->transform()->Rotate({0, 90, 0}, Space::World);
  ExpectNear(child->transform()->forward(), {0, 0, -1});
}

TEST(TransformTest, SiblingOrderFollowsCreationAndCanBeChanged) {
  Runtime runtime;
  GameObject* parent = GameObject::Create("P");
  GameObject* a = GameObject::Create("A", parent);
  GameObject* b = GameObject::Create("B", parent);
  GameObject* c = GameObject::Create("C", parent);
  // The order becomes C, A, B, which pushes A to index 1 and B to 2; index 3 is past the end and
  // gives null.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), c->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(parent->transform()->GetChild(3), nullptr);
}

TEST(RandomTest, SeedReplaysAndRangesHoldTheirEnds) {
  Random::InitState(42);
  const int first = Random::Range(0, 1000);
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000), first);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    // Range leaves out its upper end and RangeInclusive keeps it. With four possible values, 2000
    // draws without a single 3 are as good as impossible.
    sawTop |= Random::RangeInclusive(0, 3) == 3;
    const float f = Random::value();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawTop);
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}
