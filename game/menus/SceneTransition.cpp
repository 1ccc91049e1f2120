/*
 * Holds the steps shared by the ways out of a scene: finding the fade's animator by tag, stopping
 * sound channels by name, and loading the next scene after a wait. Stopping a sound and stopping
 * its looping are separate calls to the sound manager, and only the first depends on the channel
 * being there.
 */
#include "game/menus/SceneTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/sound/StoryTimeSoundManager.h"

namespace scenetransition {

using Tarnwick::StoryTime::StoryTimeSoundManager;

namespace {
// Stops a channel that exists; a channel never made has nothing to stop.
void StopIfThere(StoryTimeSoundManager& aManager, const std::string& aChannel) {
  if (aManager.audioChannels.contains(aChannel)) aManager.StopSoundEffect(aChannel);
}
}  // namespace

engine::Animator* FindTransitionAnimator() {
  engine::GameObject* canvas = engine::GameObject::FindWithTag(kTransitionTag);
  return canvas ? canvas->GetComponent<engine::Animator>() : nullptr;
}

void SilenceChannels(bool aWithoutSfx) {
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  for (const char* channel :
       {"mus", "VO", "vo", "sfxgas", "sfx", "sfxlaugh", "musspecial", "music", "MUS", "sfxloop"}) {
    const std::string name = channel;
    // Only the exact name "sfx" is spared; "sfxgas", "sfxlaugh" and "sfxloop" are stopped either
    // way.
    if (aWithoutSfx && name == "sfx") continue;
    StopIfThere(*manager, name);
    if (name != "VO" && name != "vo") manager->StopLooping(name);
  }
}

// The scene name is taken by value because the coroutine outlives the call that starts it: a
// reference to the caller's string could dangle after the wait.
engine::Routine TransitionGo(std::string aScene) {
  co_await engine::WaitForSeconds(1.0f);
  StoryTimeSoundManager* manager = StoryTimeSoundManager::GetInstance();
  manager->StopLooping("mus");
  StopIfThere(*manager, "mus");
  engine::SceneManager::LoadScene(aScene);
}

}  // namespace scenetransition
