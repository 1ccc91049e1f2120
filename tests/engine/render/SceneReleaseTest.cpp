// What a scene alone used leaves with it: its pictures and sounds are released when another scene is loaded, so
// that the cache (and memory) comes back to the same size however often scenes change.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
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

}  // namespace
