// 2D contacts: one frame of 1,000 colliders moved by code, with contact begin/end delivered to a listener.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"

using namespace engine;

namespace {

// Every collider's object carries one, and all of them add to the same counter, which belongs to
// the benchmark. The pointer is used unchecked, so it must be set before the first step.
class ContactCounter : public Behaviour {
 public:
  int64_t* messages = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override { ++*messages; }
  void OnCollisionExit2D(const Collision2D&) override { ++*messages; }
  void OnTriggerEnter2D(Collider2D*) override { ++*messages; }
  void OnTriggerExit2D(Collider2D*) override { ++*messages; }
};

// Colliders of size 1 scattered over a 40 × 40 field, each drifting sideways by its own speed and wrapping
// around, so that every frame some contacts begin and some end.
void BM_Contacts2D(benchmark::State& aState) {
  Log::SetStderrEnabled(false);
  Runtime runtime;
  // A fixed seed gives the same field and the same speeds on every run, so results can be
  // compared.
  Random::InitState(7);
  int64_t messages = 0;
  struct Mover {
    Transform* transform;
    float speed;
  };
  std::vector<Mover> movers;
  for (int64_t i = 0; i < aState.range(0); ++i) {
    GameObject* object = GameObject::Create("Collider");
    object->transform()->localPosition = Vector3(Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), 0.0f);
    Collider2D* collider = i % 2 == 0 ? static_cast<Collider2D*>(object->AddComponent<BoxCollider2D>())
                                      : static_cast<Collider2D*>(object->AddComponent<CircleCollider2D>());
    // Every fifth collider is a trigger. Multiples of five alternate between even and odd, so
    // there are trigger boxes (0, 10) and trigger circles (5, 15).
    collider->isTrigger = i % 5 == 0;
    object->AddComponent<ContactCounter>()->messages = &messages;
    movers.push_back({object->transform(), Random::Range(-3.0f, 3.0f)});
  }
  // The contacts of the starting layout begin in this untimed step, and the counter is cleared
  // afterwards, so only changes made by the movement are reported.
  runtime.Step(1.0 / 60.0);
  const Physics2DWorld& world = runtime.System<Physics2DWorld>();
  int64_t frames = 0, touching = 0;
  messages = 0;
  for (auto _ : aState) {
    for (Mover& mover : movers) {
      float& x = mover.transform->localPosition.x;
      x += mover.speed / 60.0f;
      // A collider moves at most 3 / 60 = 0.05 in a frame, so one wrap is enough: 20.03 becomes
      // -19.97.
      if (x > 20.0f) x -= 40.0f;
      if (x < -20.0f) x += 40.0f;
    }
    runtime.Step(1.0 / 60.0);
    ++frames;
    touching += static_cast<int64_t>(world.touchingCount());
  }
  // Both counters are averages per frame, which keeps them independent of how many iterations the
  // library chooses to run.
  aState.counters["touching"] = static_cast<double>(touching) / static_cast<double>(frames);
  aState.counters["messages"] = static_cast<double>(messages) / static_cast<double>(frames);
}
BENCHMARK(BM_Contacts2D)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
