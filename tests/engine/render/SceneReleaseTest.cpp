// What a scene alone used leaves with it: its pictures and sounds are released when another scene is loaded, so
// that the cache (and memory) comes back to the same size however often scenes change. And a scene whose assets
// were decoded ahead loads exactly as one that was not.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class SceneReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallContent(runtime, GEARLINGS_FIXTURES "/release");
    InstallRender(runtime, RenderSettings{64, 48, true, "test", false});
    InstallAudio(runtime, AudioSettings{});
  }
  // Loads the scene as a story does (at the end of a frame) and plays a few frames of it.
  void Switch(const char* aScene) {
    SceneManager::LoadScene(aScene);
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
  }
  template <class T>
  std::weak_ptr<T> Cached(const std::string& aPath) {
    return Assets::Load<T>(aPath);
  }
  Runtime runtime;
};

TEST_F(SceneReleaseTest, LeavingAndReloadingScenesBringsTheCacheBackToTheSameAssets) {
  ASSERT_TRUE(runtime.LoadSceneNow("Left"));
  runtime.Step(1.0 / 60.0);
  const size_t inLeft = Assets::CachedCount();
  EXPECT_EQ(inLeft, 3u);  // red, white, tone
  const std::weak_ptr<Sprite> shared = Cached<Sprite>("Sprites/white");
  Switch("Right");
  const size_t inRight = Assets::CachedCount();
  EXPECT_EQ(inRight, 2u);  // blue, white
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Switch("Left");
    EXPECT_EQ(Assets::CachedCount(), inLeft);
    const std::weak_ptr<Sprite> red = Cached<Sprite>("Sprites/red");
    const std::weak_ptr<AudioClip> tone = Cached<AudioClip>("Audio/tone");
    const std::weak_ptr<Texture2D> redPixels = red.lock()->texture;
    Switch("Right");
    EXPECT_EQ(Assets::CachedCount(), inRight);
    // What Left alone used is gone, pixels and all; what both use is the same asset, never loaded again.
    EXPECT_TRUE(red.expired());
    EXPECT_TRUE(redPixels.expired());
    EXPECT_TRUE(tone.expired());
    EXPECT_FALSE(shared.expired());
  }
}

TEST_F(SceneReleaseTest, WhatASurvivingObjectStillUsesStays) {
  ASSERT_TRUE(runtime.LoadSceneNow("Left"));
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  keeper->AddComponent<SpriteRenderer>()->sprite = Assets::Load<Sprite>("Sprites/red");
  auto* speaker = keeper->AddComponent<AudioSource>();
  speaker->clip = Assets::Load<AudioClip>("Audio/tone");
  runtime.Step(1.0 / 60.0);
  const std::weak_ptr<Sprite> red = Cached<Sprite>("Sprites/red");
  Switch("Right");
  EXPECT_FALSE(red.expired());
  EXPECT_EQ(Assets::CachedCount(), 4u);  // blue, white, and the keeper's red and tone
  Destroy(keeper);
  Switch("Left");
  Switch("Right");
  EXPECT_TRUE(red.expired());
  EXPECT_EQ(Assets::CachedCount(), 2u);
}

TEST_F(SceneReleaseTest, APrefabsPicturesGoWithTheSceneThatMadeIt) {
  ASSERT_TRUE(runtime.LoadSceneNow("Right"));
  ASSERT_NE(InstantiatePrefab("Prefabs/Marker"), nullptr);
  runtime.Step(1.0 / 60.0);
  std::weak_ptr<Sprite> red = Cached<Sprite>("Sprites/red");
  EXPECT_EQ(Assets::CachedCount(), 3u);  // blue, white, and the marker's red
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Switch("Right");
    // The prefab's template went with the scene that made it, and so did the picture only they used.
    EXPECT_TRUE(red.expired());
    EXPECT_EQ(Assets::CachedCount(), 2u);
    // The next scene makes the prefab again as it was.
    GameObject* marker = InstantiatePrefab("Prefabs/Marker");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(marker->GetComponent<SpriteRenderer>()->sprite, Assets::Load<Sprite>("Sprites/red"));
    red = Cached<Sprite>("Sprites/red");
  }
}

// What a run saw: its log with frames, and then the frame's pixels and the cached assets.
struct Seen {
  std::vector<std::string> log;
  std::vector<uint8_t> pixels;
  size_t cached = 0;
  size_t preloading = 0;
  size_t preloadedLeft = 0;
};

// Plays Right, then loads Flawed (a picture that does not decode among good ones) at the end of frame 3; with
// aPreload, Flawed was announced on frame 1 and its files decoded on the loading threads meanwhile.
Seen PlayFlawed(bool aPreload) {
  Seen seen;
  LogCapture log;
  {
    Runtime runtime;
    InstallContent(runtime, GEARLINGS_FIXTURES "/release");
    RenderSystem& render = InstallRender(runtime, RenderSettings{64, 48, true, "test", false});
    InstallAudio(runtime, AudioSettings{});
    EXPECT_TRUE(runtime.LoadSceneNow("Right"));
    runtime.Step(1.0 / 60.0);
    if (aPreload) SceneManager::PreloadScene("Flawed");
    seen.preloading = Assets::PreloadedCount();
    runtime.Step(1.0 / 60.0);
    SceneManager::LoadScene("Flawed");
    runtime.Step(1.0 / 60.0);
    seen.preloadedLeft = Assets::PreloadedCount();
    runtime.Step(1.0 / 60.0);
    seen.pixels = render.ReadScreenPixels();
    seen.cached = Assets::CachedCount();
  }
  for (const LogEntry& entry : log.Entries()) {
    seen.log.push_back(std::to_string(entry.frame) + " " + entry.message);
  }
  return seen;
}

TEST(ScenePreload, APreloadedSceneLoadsOnTheSameFrameWithTheSameAssetsPixelsAndLog) {
  const Seen cold = PlayFlawed(false);
  const Seen warm = PlayFlawed(true);
  EXPECT_EQ(warm.log, cold.log);
  EXPECT_EQ(warm.pixels, cold.pixels);
  EXPECT_EQ(warm.cached, cold.cached);
  EXPECT_EQ(warm.preloading, 3u);     // red, broken, tone; white is cached already
  EXPECT_EQ(warm.preloadedLeft, 0u);  // what the load took, and nothing kept beyond it
  // The broken picture is reported once, naming its file, at the load.
  size_t broken = 0;
  for (const std::string& line : warm.log) broken += line.starts_with("3 ") && line.find("broken.png") != std::string::npos;
  EXPECT_EQ(broken, 1u);
}

}  // namespace
