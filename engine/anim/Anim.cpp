/*
 * Connects animation to the engine: InstallAnim first registers the component type and the two
 * file loaders, chosen by file suffix, then asks the runtime for the system that advances
 * animators.
 */
#include "engine/anim/Anim.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Assets.h"

namespace engine {

void RegisterAnimTypes() {
  (void)Animator::StaticType();
  Assets::RegisterLoader<AnimationClip>({".anim.json"}, &AnimationClip::LoadFile);
  Assets::RegisterLoader<AnimatorController>({".controller.json"}, &AnimatorController::LoadFile);
}

void InstallAnim(Runtime& aRuntime) {
  RegisterAnimTypes();
  aRuntime.System<AnimatorSystem>();
}

}  // namespace engine
