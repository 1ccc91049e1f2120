// The generic actions on fixture scenes and story scripts: what the dump shows after one story frame of actions,
// and the fades frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Dump.h"
#include "engine/data/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "InteractionTestSupport.h"

namespace {

using interactiontest::ProbeInteractable;

engine::Json& ObjectAt(engine::Json& aObjects, const std::string& aPath, size_t aNth = 0) {
  for (engine::Json& object : aObjects) {
    if (object["path"] == aPath && aNth-- == 0) return object;
  }
  ADD_FAILURE() << "no object " << aPath;
  static engine::Json none;
  return none;
}

engine::Json& ComponentOf(engine::Json& aObject, const std::string& aType) {
  for (engine::Json& component : aObject["components"]) {
    if (component["type"] == aType) return component;
  }
  ADD_FAILURE() << "no component " << aType << " on " << aObject["path"];
  static engine::Json none;
  return none;
}

// One frame of the actions script against the scene as loaded: the dump must differ exactly by what each action
// does. The first entry under a key wins (Hero's renderer is tinted, not Other's; the first copy is moved), both
// copies are made, the collider and the 2D collider are switched off, the door is hidden, and the lamp animator,
// given "ButtonUp" then its reset then "ButtonDown", plays Pressed (its face drops by 0.25).
TEST(GenericActions, OneStoryFrameChangesTheDumpExactly) {
  engine::LogCapture log;
  engine::Runtime runtime;
  interactiontest::Install(runtime);
  ASSERT_TRUE(runtime.LoadSceneNow("Actions"));
  engine::Json before = engine::DumpObjects(runtime)["objects"];
  runtime.Step(interactiontest::kDt);
  const engine::Json after = engine::DumpObjects(runtime)["objects"];

  engine::Json expected = before;
  ObjectAt(expected, "Lamp/Face")["position"] = {0.0, -3.25, 0.0};
  ComponentOf(ObjectAt(expected, "Lamp/Face"), "Transform")["localPosition"] = {0.0, -0.25, 0.0};
  ComponentOf(ObjectAt(expected, "Hero"), "SpriteRenderer")["color"] = {1.0, 0.0, 0.0, 1.0};
  ComponentOf(ObjectAt(expected, "Hero"), "BoxCollider")["enabled"] = false;
  ComponentOf(ObjectAt(expected, "Other"), "BoxCollider2D")["enabled"] = false;
  ObjectAt(expected, "Door")["active"] = false;
  ObjectAt(expected, "Door")["activeInHierarchy"] = false;
  ComponentOf(ObjectAt(expected, "Label"), "Text")["text"] = "Hello";
  engine::Json copy = ObjectAt(before, "Blueprint");
  copy["path"] = copy["name"] = "Blueprint(Clone)";
  engine::Json moved = copy;
  moved["position"] = {5.0, 5.0, 0.0};
  ComponentOf(moved, "Transform")["localPosition"] = {5.0, 5.0, 0.0};
  expected.push_back(moved);
  expected.push_back(copy);
  EXPECT_TRUE(after == expected) << "changes beyond the expected ones: " << engine::Json::diff(expected, after).dump();

  // Copies stand where the blueprint stands, turned as it is.
  const engine::GameObject* blueprint = engine::GameObject::Find("Blueprint");
  for (engine::GameObject* object : runtime.AllGameObjects()) {
    if (object->name != "Blueprint(Clone)" || object->transform()->position().x == 5.0f) continue;
    EXPECT_EQ(object->transform()->rotation(), blueprint->transform()->rotation());
  }

  EXPECT_EQ(engine::Prefs::Instance().GetInt("ActionsTestKey"), 7);
  EXPECT_EQ(ProbeInteractable::Log(), std::vector<std::string>{"1:Probe.Up(10,20)"});
  EXPECT_TRUE(log.Has("actions done"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "targetGameObject on ToggleGameObject event is null"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Transform is not a behaviour and cannot be enabled or disabled"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AudioSource is not a behaviour and cannot be enabled or disabled"),
            1);
}

// A quarter of a second per frame. LerpColor (speed 2) blends at t 0.5 in the frame it runs, at 1 a frame later,
// then sets exactly its end colour and ends, while its story goes on at once. WaitForColorLerp (speed 2) holds its
// story until the frame that sets the end colour; with speed 0 it holds for good. LerpFlash starts from 0 on the
// renderer's own material, whatever the flash showed.
TEST(GenericActions, FadesFrameByFrame) {
  engine::LogCapture log;
  engine::Runtime runtime;
  interactiontest::Install(runtime);
  ASSERT_TRUE(runtime.LoadSceneNow("Fades"));
  const auto renderer = [](const char* aName) {
    return engine::GameObject::Find(aName)->GetComponent<engine::SpriteRenderer>();
  };
  renderer("Flashed")->material()->SetFloat("_FlashAmount", 0.8f);
  struct Frame {
    engine::Color tinted;
    engine::Color waited;
    float flash;
  };
  const std::vector<Frame> frames{
      {{0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 0, 1}, 0.5f},
      {{0, 0, 1, 1}, {0, 1, 0, 1}, 1.0f},
      {{0, 0, 1, 1}, {0, 1, 0, 1}, 1.0f},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    runtime.Step(0.25);
    EXPECT_EQ(renderer("Tinted")->color, frames[i].tinted) << "frame " << i + 1;
    EXPECT_EQ(renderer("Waited")->color, frames[i].waited) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(renderer("Flashed")->material()->GetFloat("_FlashAmount"), frames[i].flash) << "frame " << i + 1;
  }
  // Both fade routines have ended: nothing overwrites the colour or the flash any more.
  renderer("Tinted")->color = engine::Color::white();
  renderer("Flashed")->material()->SetFloat("_FlashAmount", 0.3f);
  runtime.Step(0.25);
  EXPECT_EQ(renderer("Tinted")->color, engine::Color::white());
  EXPECT_FLOAT_EQ(renderer("Flashed")->material()->GetFloat("_FlashAmount"), 0.3f);

  EXPECT_EQ(renderer("Tinted")->sharedMaterial()->GetFloat("_FlashAmount"), 0.0f);
  EXPECT_EQ(renderer("Frozen")->color, engine::Color(1, 0, 0, 1));
  std::vector<std::pair<uint64_t, std::string>> story;
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.level == engine::LogLevel::Info) story.emplace_back(entry.frame, entry.message);
  }
  EXPECT_EQ(story, (std::vector<std::pair<uint64_t, std::string>>{{0, "Loaded scene 'Fades'"}, {1, "lerp started"}, {2, "fade waited"}}));
}

}  // namespace
