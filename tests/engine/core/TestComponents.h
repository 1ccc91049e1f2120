#pragma once
// Small components shared by the core and data tests.

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine::testing {

// Records its lifecycle calls into a shared journal as "NAME.Call".
class Recorder : public Behaviour {
 public:
  ENGINE_TYPE(Recorder)
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Field("speed", &Recorder::speed);
    t.Field("target", &Recorder::target);
    t.Field("buddy", &Recorder::buddy);
    t.Operation("Poke", &Recorder::Poke);
  }
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::string label = "r";
  float speed = 1.0f;
  Ref<GameObject> target;
  Ref<Recorder> buddy;
  int runtimeCounter = 7;  // not stored: copies start from the constructor's value
  std::string poked;

  void Poke(std::string aText) { poked = aText; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* aCall) { Journal().push_back(label + "." + aCall); }
};

inline ENGINE_DEFINE_TYPE(Recorder, "Recorder", Behaviour)

}  // namespace engine::testing
