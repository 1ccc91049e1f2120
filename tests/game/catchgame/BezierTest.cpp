// The Bezier formulas and paths: the formulas against worked values, positions on whole curves and straight lines,
// the nodes' handles (made, eased, reset, lengthened), the text form and the neighbour lookup.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/catchgame/Bezier.h"
#include "game/catchgame/BezierCurve.h"
#include "game/catchgame/BezierPoint.h"
#include "game/catchgame/CatchGameTypes.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Compares each axis on its own, so the tolerance bounds the error per component and not the
// distance between the points.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-5f) {
  EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
  EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
  EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

TEST(BezierFormulas, QuadraticAndCubicGiveTheWorkedValues) {
  struct Case {
    float t;
    Vector2 quadratic;  // start (0, 0), control (1, 2), end (2, 0)
    Vector3 cubic;      // (0,0,0), (0,1,0), (1,1,0), (1,0,0)
  };
  // At t = 0.25 the quadratic weights of the control and end points are 0.375 and 0.0625, giving
  // (0.375 + 0.125, 0.75) = (0.5, 0.75). The case t = 2 requires that t is not clamped: the cubic
  // weights become -1, 6, -12 and 8, so x = -12 + 8 = -4 and y = 6 - 12 = -6.
  for (const Case& c :
       {Case{0.0f, {0, 0}, {0, 0, 0}}, Case{0.5f, {1, 1}, {0.5f, 0.75f, 0}}, Case{1.0f, {2, 0}, {1, 0, 0}},
        Case{0.25f, {0.5f, 0.75f}, {0.15625f, 0.5625f, 0}}, Case{2.0f, {4, -8}, {-4, -6, 0}}}) {
    SCOPED_TRACE(c.t);
    const Vector2 q = Bezier::QuadraticCurve(Vector2(0, 0), Vector2(1, 2), Vector2(2, 0), c.t);
    EXPECT_NEAR(q.x, c.quadratic.x, 1e-5f);
    EXPECT_NEAR(q.y, c.quadratic.y, 1e-5f);
    ExpectNear(Bezier::CubicCurve(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0), c.t),
               c.cubic);
  }
}

class BezierPaths : public ::testing::Test {
 protected:
  // The runtime member is constructed before SetUp runs, so the types are registered while a
  // runtime exists and before a test creates its first node.
  void SetUp() override { RegisterCatchGameTypes(); }

  // A node at aPosition with its handles at the given offsets (none: made by AddTangents when it starts).
  BezierPoint* Node(const Vector3& aPosition, const Vector3* aUp = nullptr, const Vector3* aDown = nullptr) {
    GameObject* object = GameObject::Create("Node");
    object->transform()->SetPosition(aPosition);
    auto* node = object->AddComponent<BezierPoint>();
    if (aUp) {
      // The handle is a child of the node but is placed in scene coordinates, which is why the
      // offset is added to the node's position.
      node->upTangent = GameObject::Create("Up", object);
      node->upTangent->transform()->SetPosition(aPosition + *aUp);
    }
    if (aDown) {
      node->downTangent = GameObject::Create("Down", object);
      node->downTangent->transform()->SetPosition(aPosition + *aDown);
    }
    return node;
  }
  // The order of aNodes is the order along the path. Nodes must exist before this call, because
  // its single step is what starts them, and tests read handles and local offsets only afterwards.
  BezierCurve* Curve(const std::vector<BezierPoint*>& aNodes) {
    auto* curve = GameObject::Create("Curve")->AddComponent<BezierCurve>();
    for (BezierPoint* node : aNodes) curve->allPoints.emplace_back(node);
    runtime.Step(1.0 / 60);  // the nodes start
    return curve;
  }

  engine::Runtime runtime;
};

TEST_F(BezierPaths, PositionsOnTheCurveAndAlongItsLines) {
  const Vector3 up(0, 1, 0), down(0, -1, 0);
  BezierPoint* a = Node({0, 0, 0}, &up, &down);
  BezierPoint* b = Node({4, 0, 0}, &up, &down);
  BezierPoint* c = Node({8, 4, 0}, &up, &down);
  BezierCurve* curve = Curve({a, b, c});
  ExpectNear(curve->CalculatePositionOnCurve(0.0f), {0, 0, 0});
  {
    SCOPED_TRACE("segment 1 at its start");
    // Three nodes make two segments, so 0.5 is scaled to 1.0: segment 1 at its local t = 0, which
    // is node b.
    ExpectNear(curve->CalculatePositionOnCurve(0.5f), {4, 0, 0});
  }
  // Segment 0 at t = 0.5: P0 (0,0), P1 (0,1), P2 (4,-1), P3 (4,0).
  ExpectNear(curve->CalculatePositionOnCurve(0.25f),
             Bezier::CubicCurve(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(4, -1, 0), Vector3(4, 0, 0), 0.5f));
  // 0.9999 falls at local t = 0.9998 of the last segment, about 0.0006 short of the end in y, so
  // the default tolerance would be too tight.
  ExpectNear(curve->CalculatePositionOnCurve(0.9999f), {8, 4, 0}, 1e-2f);
  {
    SCOPED_TRACE("the end rather than past the list");
    ExpectNear(curve->CalculatePositionOnCurve(1.0f), {8, 4, 0});
  }
  int index = -1;
  // 0.75 of two segments is 1.5, so the point lies half way from (4, 0) to (8, 4), and index
  // receives the segment number 1.
  ExpectNear(curve->CalculatePositionAlongLine(0.75f, index), {6, 2, 0});
  EXPECT_EQ(index, 1);
  ExpectNear(curve->CalculatePositionAlongLine(0.0f, index), {0, 0, 0});
  EXPECT_EQ(index, 0);
}

TEST_F(BezierPaths, HandlesOnTheirMainPointsMakeAStraightSegmentAndFewNodesStayInTheList) {
  BezierPoint* a = Node({0, 0, 0});
  BezierPoint* b = Node({10, 0, 0});
  BezierCurve* curve = Curve({a, b});
  ASSERT_TRUE(a->upTangent && a->downTangent) << "made by AddTangents on the main point";
  ExpectNear(a->upTangent->transform()->position(), {0, 0, 0});
  // With the handles on the end points, x = 10(3t² - 2t³), which is not linear in t: t = 0.25
  // gives 1.5625, not 2.5. The loop therefore checks only that the points stay on the line and
  // between its ends.
  for (float t : {0.0f, 0.25f, 0.5f, 0.8f}) {
    const Vector3 p = curve->CalculatePositionOnCurve(t);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 10.0f);
  }
  int index = 0;
  // The list is replaced without another step, so the position has to be worked out from the nodes
  // in the list at the time of the call.
  curve->allPoints = {a};
  {
    SCOPED_TRACE("one node: its main point");
    ExpectNear(curve->CalculatePositionOnCurve(0.5f), {0, 0, 0});
  }
  ExpectNear(curve->CalculatePositionAlongLine(0.5f, index), {0, 0, 0});
  curve->allPoints.clear();
  {
    SCOPED_TRACE("no node: the origin");
    ExpectNear(curve->CalculatePositionOnCurve(0.5f), {0, 0, 0});
  }
  EXPECT_EQ(curve->ToString(), "BezierCurve()");
}

TEST_F(BezierPaths, TextFormHasFiveSignificantDigits) {
  BezierCurve* curve = Curve({Node({1.5f, -2.0f, 0.0f}), Node({3.14159265f, 100000.0f, 0.000123456f})});
  // 100000 has more than five digits before the point and switches to an exponent, while
  // 0.000123456 stays in decimal form and is rounded to 0.00012346.
  EXPECT_EQ(curve->ToString(), "BezierCurve((1.5, -2, 0), (3.1416, 1E+05, 0.00012346))");
}

TEST_F(BezierPaths, HandlesEaseTowardsTheirOffsetResetAndLengthen) {
  const Vector3 up(2, 0, 0), down(-2, 0, 0);
  BezierPoint* node = Node({1, 1, 0}, &up, &down);
  node->fluidityScaler = 30.0f;  // half way per frame of 1/60 s
  // The curve itself is not needed; the call is made for its step, which starts the nodes so that
  // they record their handle offsets.
  Curve({node, Node({5, 1, 0})});
  ExpectNear(node->permanentUpTangentLocal, up);
  ExpectNear(node->initialDownTangentLocal, down);
  node->OffsetTangents({0, 2, 0});
  // The target is the permanent offset (2, 0, 0) plus (0, 2, 0). Half way there is (2, 1, 0), and
  // adding the node's position (1, 1, 0) puts the handle at (3, 2, 0).
  ExpectNear(node->upTangentLocal, {2, 1, 0});
  ExpectNear(node->UpTangent()->position(), {3, 2, 0});
  {
    SCOPED_TRACE("relative to the node's parent (none: the origin)");
    ExpectNear(node->UpTangentVector(), {3, 2, 0});
  }
  node->ResetTangents();
  // The reset takes effect at once, without easing: (1, 1, 0) + (2, 0, 0) = (3, 1, 0).
  ExpectNear(node->UpTangent()->position(), {3, 1, 0});
  ExpectNear(node->upTangentLocal, up);

  // (3, 4, 0) has length 5 and direction (0.6, 0.8). Scaling by 1 in x and 0 in y adds 0.6 to x
  // alone, giving (3.6, 4, 0).
  node->permanentUpTangentLocal = {3, 4, 0};
  // A zero offset cannot be normalised without dividing by zero, so it has to come through
  // unchanged.
  node->permanentDownTangentLocal = {0, 0, 0};
  node->ScalePoints(1.0f, 0.0f);
  ExpectNear(node->permanentUpTangentLocal, {3.6f, 4, 0});
  {
    SCOPED_TRACE("too short to have a direction");
    ExpectNear(node->permanentDownTangentLocal, {0, 0, 0});
  }
}

TEST_F(BezierPaths, AMissingNeighbourIsNoneAndSaidSo) {
  // The capture has to exist before the lookup, or the message checked at the end would not be in
  // it.
  engine::LogCapture log;
  // Only rightNode is assigned below, so the left lookup meets an empty reference.
  auto* accessor = GameObject::Create("Node")->AddComponent<BezierPointAccessor>();
  accessor->rightNode = Node({1, 0, 0});
  EXPECT_EQ(accessor->GetRightNode(), accessor->rightNode.Get());
  EXPECT_EQ(accessor->GetLeftNode(), nullptr);
  EXPECT_TRUE(log.Has("NODE DOESNT EXIST"));
}

}  // namespace
