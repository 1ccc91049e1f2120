// Pointer presses on colliders reach the topmost collider's object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PointerColliderSystem.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {
namespace {

class PressLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void OnMouseDown() override { log->push_back(gameObject()->name + ".Down"); }
  void OnMouseUp() override { log->push_back(gameObject()->name + ".Up"); }
};

struct PointerCase {
  const char* name;
  bool orthographic;
  float sphereZ;  // a 3D sphere on the same line of sight
  std::string expected;
};

class PointerCases : public ::testing::TestWithParam<PointerCase> {};

// Two overlapping 2D boxes (the front one at z -1) and a sphere; the camera sits at z -10 looking along +z,
// 100 pixels to a unit, either orthographic (parallel rays) or perspective (rays from one eye point).
TEST_P(PointerCases, PressReachesTheTopmostCollider) {
  const PointerCase& c = GetParam();
  Runtime runtime;
  InstallPhysics3D(runtime);
  std::vector<std::string> log;
  const auto make = [&](const std::string& aName, Vector3 aPosition) {
    GameObject* object = GameObject::Create(aName);
    object->transform()->localPosition = aPosition;
    object->AddComponent<PressLog>()->log = &log;
    return object;
  };
  make("Back", {0, 0, 0})->AddComponent<BoxCollider2D>()->size = {4, 4};
  make("Front", {0.5f, 0, -1})->AddComponent<BoxCollider2D>();
  make("Ball", {0.5f, 0, c.sphereZ})->AddComponent<SphereCollider>();
  make("Bystander", {5, 5, 0});

  std::vector<PointerSample> script{{true, false, {50, 0}}, {}, {false, true, {300, 300}}, {true, true, {300, 300}}};
  size_t frame = 0;
  PointerColliderSystem& pointer = runtime.System<PointerColliderSystem>();
  pointer.SetPointerSource([&] { return script[frame]; });
  pointer.SetCameraRayProvider(
      [&](Vector2 aScreen) -> std::optional<Ray> {
        const Vector3 onPlane(aScreen / 100.0f, 0.0f);
        if (c.orthographic) return Ray{{onPlane.x, onPlane.y, -10}, {0, 0, 1}};
        return Ray{{0, 0, -10}, onPlane - Vector3(0, 0, -10)};
      },
      c.orthographic);

  // Down on the boxes; a frame without change; up far away (the pressed object still hears it); a press and
  // release on empty space.
  const std::vector<std::vector<std::string>> expected{{c.expected + ".Down"}, {}, {c.expected + ".Up"}, {}};
  for (frame = 0; frame < script.size(); ++frame) {
    log.clear();
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(log, expected[frame]) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Physics3D, PointerCases,
                         ::testing::Values(PointerCase{"OrthographicFront2D", true, 5, "Front"},
                                           PointerCase{"OrthographicNearer3D", true, -3, "Ball"},
                                           PointerCase{"PerspectiveFront2D", false, 5, "Front"},
                                           PointerCase{"PerspectiveNearer3D", false, -3, "Ball"}),
                         [](const ::testing::TestParamInfo<PointerCase>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

TEST(Pointer, SwitchedOffColliderIsNotPicked) {
  Runtime runtime;
  GameObject* back = GameObject::Create("Back");
  back->AddComponent<BoxCollider2D>();
  GameObject* front = GameObject::Create("Front");
  front->transform()->localPosition.z = -1;
  BoxCollider2D* frontCollider = front->AddComponent<BoxCollider2D>();
  PointerColliderSystem& pointer = runtime.System<PointerColliderSystem>();
  EXPECT_EQ(pointer.Pick({0, 0}), nullptr);  // no camera connected yet
  pointer.SetCameraRayProvider([](Vector2 aScreen) { return std::optional<Ray>(Ray{{aScreen, -10}, {0, 0, 1}}); },
                               true);
  EXPECT_EQ(pointer.Pick({0, 0}), front);
  frontCollider->SetEnabled(false);
  EXPECT_EQ(pointer.Pick({0, 0}), back);
}

}  // namespace
}  // namespace engine
