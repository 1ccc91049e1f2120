#pragma once
// The animation module: Animator (component), AnimatorController and AnimationClip (assets under
// content/Animations) and the system that advances animators each frame.

namespace engine {

class Runtime;

// Makes Animator known by name and the clip and controller files loadable (idempotent).
void RegisterAnimTypes();
// Registers the types and puts the animator system on the runtime.
void InstallAnim(Runtime& aRuntime);

}  // namespace engine
