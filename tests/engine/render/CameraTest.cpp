/*
 * Checks that a camera's conversions between screen, viewport and world agree with each other, and
 * that the camera lookups follow tags, activation and destruction. The parameterized tests build
 * one camera per projection case on an 800 × 600 screen and convert points there and back, so they
 * need no expected world coordinates. The later tests use fixed numbers and a sequence of scene
 * changes. Each test has its own Runtime, made before the objects it creates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct ProjectionCase {
  // Used as the test name's suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool orthographic;
  Vector3 cameraPosition;
  Vector3 cameraEuler;
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {
 protected:
  void SetUp() override {
    // The pixel coordinates in the tests assume this size: x = 799 is the last column and (400,
    // 300) the centre.
    Screen::SetSize(800, 600);
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition(GetParam().cameraPosition);
    object->transform()->SetRotation(EulerToQuaternion(GetParam().cameraEuler));
    camera = object->AddComponent<Camera>();
    camera->orthographic = GetParam().orthographic;
  }
  Runtime runtime;
  // Not owned: SetUp() points it at the component on the new object, and the fixture never deletes
  // it.
  Camera* camera = nullptr;
};

TEST_P(CameraProjection, ScreenAndWorldRoundTrip) {
  // z is the distance in front of the camera in world units, not a 0..1 depth, so it must survive
  // the round trip too.
  for (const Vector3 screen : {Vector3(0, 0, 10), Vector3(400, 300, 5), Vector3(799, 12, 25), Vector3(123, 456, 1)}) {
    const Vector3 world = camera->ScreenToWorldPoint(screen);
    const Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    EXPECT_NEAR(back.z, screen.z, 1e-3f);
  }
}

TEST_P(CameraProjection, RayThroughScreenPointHitsItsWorldPoints) {
  const Vector3 screen(600, 150, 0);
  const Ray ray = camera->ScreenPointToRay(screen);
  // Unit length makes the factor 42 below a distance in world units.
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // The ray was asked for with z = 0 yet must start on the near plane, so the matching world point
  // takes nearClipPlane as its depth.
  const Vector3 nearWorld = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
  EXPECT_NEAR(glm::distance(ray.origin, nearWorld), 0.0f, 1e-3f);
  // A point deeper along the ray projects back onto the same pixel.
  const Vector3 deeper = camera->WorldToScreenPoint(ray.origin + ray.direction * 42.0f);
  EXPECT_NEAR(deeper.x, screen.x, 1e-2f);
  EXPECT_NEAR(deeper.y, screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraProjection,
                         ::testing::Values(ProjectionCase{"Orthographic", true, {0, 0, -10}, {0, 0, 0}},
                                           ProjectionCase{"OrthographicTurned", true, {3, -2, 1}, {10, 30, 5}},
                                           ProjectionCase{"Perspective", false, {0, 0, -10}, {0, 0, 0}},
                                           ProjectionCase{"PerspectiveTurned", false, {1, 2, 3}, {-15, 40, 0}}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The projection is left at its default, which has to be orthographic for these numbers to hold.
TEST(Camera, OrthographicViewSpansTwiceTheSizeVertically) {
  Runtime runtime;
  Screen::SetSize(800, 600);
  GameObject* object = GameObject::Create("Camera");
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->orthographicSize = 5;
  EXPECT_NEAR(camera->ViewportToWorldPoint({0, 0, 10}).y, -5.0f, 1e-4f);
  // Half the width is half the height times the aspect: 5 × 800 / 600 ≈ 6.67. The leading float
  // keeps the division from truncating.
  EXPECT_NEAR(camera->ViewportToWorldPoint({1, 1, 10}).x, 5.0f * 800 / 600, 1e-4f);
  const Vector3 center = camera->ScreenToWorldPoint({400, 300, 10});
  EXPECT_NEAR(glm::length(center), 0.0f, 1e-4f);
  // Screen y grows upwards, so (0, 600) is the top-left corner: x ≈ -6.67, y = 5. Even there an
  // orthographic ray runs straight along +z.
  const Ray ray = camera->ScreenPointToRay({0, 600, 0});
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
  EXPECT_NEAR(ray.origin.x, -5.0f * 800 / 600, 1e-4f);
  EXPECT_NEAR(ray.origin.y, 5.0f, 1e-4f);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
  Runtime runtime;
  GameObject::Create("Other")->AddComponent<Camera>();
  // An enabled camera without the tag is no fallback: the result is null.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* tagged = GameObject::Create("Main");
  tagged->tag = "MainCamera";
  auto* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// The cameras come from a list that cameras join when made and leave when destroyed: every change shows at once.
TEST(Camera, MainAndAllCamerasFollowTagsActivationAndDestruction) {
  Runtime runtime;
  GameObject* first = GameObject::Create("First");
  first->tag = "MainCamera";
  auto* firstCamera = first->AddComponent<Camera>();
  // The camera made first gets the greater depth, so a list left in creation order would fail.
  firstCamera->depth = 2;
  GameObject* second = GameObject::Create("Second");
  auto* secondCamera = second->AddComponent<Camera>();
  secondCamera->depth = -1;
  // The rows build on each other and can't be reordered: the fourth expects no main camera only
  // because the third untagged the first object.
  const struct {
    const char* step;
    std::function<void()> change;
    Camera* main;
    std::vector<Camera*> all;  // in increasing depth
  } steps[] = {
      {"both on", [] {}, firstCamera, {secondCamera, firstCamera}},
      {"the second tagged too: the older one stays main", [&] { second->tag = "MainCamera"; }, firstCamera,
       {secondCamera, firstCamera}},
      {"the first untagged", [&] { first->tag = "Untagged"; }, secondCamera, {secondCamera, firstCamera}},
      {"the second's object inactive", [&] { second->SetActive(false); }, nullptr, {firstCamera}},
      {"active again, the first destroyed", [&] { second->SetActive(true), DestroyImmediate(first); }, secondCamera,
       {secondCamera}},
      {"the second camera destroyed", [&] { DestroyImmediate(secondCamera); }, nullptr, {}},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(Camera::main(), step.main) << step.step;
    EXPECT_EQ(Camera::allCameras(), step.all) << step.step;
  }
  // Both cameras had already left the list before this step; freeing them must not change it.
  runtime.Step(1.0 / 60.0);  // the destroyed ones are freed
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{});
}

}  // namespace
}  // namespace engine
