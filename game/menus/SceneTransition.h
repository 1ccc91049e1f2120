#pragma once
// What every way out of a story scene shares: the fade canvas (tagged "TransitionCanvas"), silencing the sound
// channels, and the wait that loads the next scene once the fade is over.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"

namespace scenetransition {

inline constexpr const char* kTransitionTag = "TransitionCanvas";
inline constexpr const char* kSelectionCanvasTag = "SelectionCanvas";

// The animation controller of the fade canvas, or null.
engine::Animator* FindTransitionAnimator();
// Stops the channels "mus", "VO", "vo", "sfxgas", "sfx" (unless aWithoutSfx), "sfxlaugh", "musspecial",
// "music", "MUS", "sfxloop" that exist, and stops their looping (except "VO" and "vo").
void SilenceChannels(bool aWithoutSfx);
// After 1 second of game time: stops the looping of "mus", stops "mus" and loads aScene.
engine::Routine TransitionGo(std::string aScene);

}  // namespace scenetransition
