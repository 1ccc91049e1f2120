#pragma once
// Components and assets that stand in, in these tests, for the renderers and receivers a clip drives.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"

namespace engine::test {

class TestSprite : public Asset {};

// A colour and a sprite, as a sprite renderer or an image has them.
class TestTint : public Behaviour {
 public:
  ENGINE_TYPE(TestTint)
  static void Describe(TypeBuilder<TestTint>& t);
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<TestSprite> sprite;
};

// Records the operations animation events call on it.
class EventProbe : public Behaviour {
 public:
  ENGINE_TYPE(EventProbe)
  static void Describe(TypeBuilder<EventProbe>& t);
  std::vector<std::string> calls;
  void Record(const std::string& aText) { calls.push_back("Record:" + aText); }
  void Count(int aCount) { calls.push_back("Count:" + std::to_string(aCount)); }
  void Scale(float aScale) { calls.push_back("Scale:" + std::to_string(aScale)); }
  void Take(Object* aObject) { calls.push_back("Take:" + (aObject ? aObject->name : std::string("none"))); }
  void Ping() { calls.push_back("Ping"); }
  void Whole(const EventArguments& aEvent) {
    calls.push_back("Whole:" + aEvent.stringParameter + "," + std::to_string(aEvent.intParameter) + "," +
                    std::to_string(aEvent.floatParameter) + "," +
                    (aEvent.objectReferenceParameter ? aEvent.objectReferenceParameter->name : "none"));
  }
};

// A second receiver of "Ping", to see that every component that has the operation gets the call.
class PingProbe : public Behaviour {
 public:
  ENGINE_TYPE(PingProbe)
  static void Describe(TypeBuilder<PingProbe>& t);
  int pings = 0;
  void Ping() { ++pings; }
};

void RegisterTestTypes();

}  // namespace engine::test
