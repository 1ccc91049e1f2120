#pragma once
// The frame loop and everything that lives for one run: objects, scenes, routines, the clock and the engine
// systems (input, physics, animation, rendering, audio). One thread; one runtime is current at a time.
//
// Step(dt) runs one frame in this order, which every subsystem relies on:
//   1 input  2 physics  3 Start  4 Update  5 routines  6 animation  7 LateUpdate  8 render (+ after-render)
//   9 end-of-frame routines  10 deferred destruction, then a requested scene load.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

// An engine service stepped at fixed points of the frame. Systems are created on first use and live until the
// runtime ends, after every object is gone.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void OnInput() {}
  virtual void OnPhysics() {}
  virtual void OnAnimate() {}
  virtual void OnRender() {}
  virtual void OnAfterRender() {}
  // After deferred destruction and scene loads, last thing in the frame.
  virtual void OnFrameEnd() {}
  virtual void OnSceneLoaded(Scene& /*aScene*/) {}
  // The application gained or lost the focus; systems hear it before the components.
  virtual void OnApplicationFocus(bool /*aHasFocus*/) {}
  // The application was paused (its window minimised or hidden) or goes on again.
  virtual void OnApplicationPause(bool /*aPaused*/) {}
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime being run; it must exist.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // Runs one frame of aDeltaSeconds of real time (scaled by the time scale for game time).
  void Step(double aDeltaSeconds);
  // Ends the run: OnApplicationQuit to every component, then everything is destroyed.
  void Shutdown();

  Clock& clock() { return clock_; }
  // Source of Time::realtimeSinceStartup; by default the sum of frame times, so headless runs repeat exactly.
  void SetRealtimeSource(std::function<double()> aSource) { realtimeSource_ = std::move(aSource); }
  double RealtimeSinceStartup() const;

  Scene& activeScene() { return *activeScene_; }
  Scene& dontDestroyScene() { return *dontDestroyScene_; }
  // Holds prefab templates: never searched, never updated (its root holder is inactive).
  Scene& templateScene() { return *templateScene_; }
  void SetSceneLoader(SceneLoader aLoader) { sceneLoader_ = std::move(aLoader); }
  const SceneLoader& sceneLoader() const { return sceneLoader_; }
  void RequestSceneLoad(const std::string& aName);
  // Moves a root object, with everything below it, into another scene.
  void MoveRootToScene(GameObject* aRoot, Scene& aScene);
  // Loads a scene now (outside a frame: start-up and tests). False if no such scene exists.
  bool LoadSceneNow(const std::string& aName);

  // The system of type T, created on first use with a Runtime& constructor.
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // Application events, delivered to every system, then to every active component.
  void SendApplicationFocus(bool aHasFocus);
  // While paused (the window minimised or hidden) a step only polls input, so that the window can come back: no
  // frame is counted, no game time passes, no component or routine runs and nothing is drawn.
  // Every system hears a change (the audio output pauses with it).
  void SetApplicationPaused(bool aPaused);
  bool applicationPaused() const { return applicationPaused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Objects made while this counts above zero get no lifecycle calls until ActivateConstructed (loaders).
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction() { --constructionDepth_; }
  bool constructing() const { return constructionDepth_ > 0; }
  // Awake/OnEnable for every component below aRoot that is active in the hierarchy, in hierarchy order.
  void ActivateConstructed(GameObject* aRoot);

  const std::vector<Component*>& components() const { return components_; }
  // All live objects of both scenes, roots first in sibling order, each followed by its children.
  std::vector<GameObject*> AllGameObjects() const;

  RoutineScheduler& routines() { return *routines_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);
  friend void DontDestroyOnLoad(Object*);

  GameObject* AddGameObject(std::unique_ptr<GameObject> aObject, Transform* aParent);
  void RegisterComponent(Component* aComponent);
  void Activate(GameObject* aObject);
  void Deactivate(GameObject* aObject);
  void NotifyEnable(Component* aComponent);
  void NotifyDisable(Component* aComponent);
  void DestroyNow(GameObject* aObject);
  // Destroys an object's hierarchy but leaves its root listed among its siblings (as destroyed) until
  // DetachDestroyed, so that destroying many siblings at once takes one sweep of their list, not one each.
  void DestroyTree(GameObject* aObject);
  void DetachDestroyed();
  void DestroyNow(Component* aComponent);
  void RequestDestroy(Object* aObject, float aDelay);
  void RunStart();
  void RunUpdate(bool aLate);
  void FlushDestroyed();
  bool PerformSceneLoad(const std::string& aName);
  void DestroySceneObjects(Scene& aScene);
  void ForEachSystem(void (RuntimeSystem::*aStage)());

  Clock clock_;
  std::function<double()> realtimeSource_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> dontDestroyScene_;
  std::unique_ptr<Scene> templateScene_;
  SceneLoader sceneLoader_;
  std::string pendingScene_;
  bool scenePending_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;  // ownership; order irrelevant
  std::vector<Component*> components_;                // creation order, null where destroyed
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyedRoots_;  // destroyed, still listed among their siblings
  std::vector<Ref<Object>> destroyQueue_;
  struct DelayedDestroy {
    Ref<Object> target;
    int64_t atMicros;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed objects kept until the frame ends
  std::vector<GameObject*> objectsWithDeadComponents_;

  std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeSystem>>> systems_;
  std::unique_ptr<RoutineScheduler> routines_;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;
  bool shutDown_ = false;
  Runtime* previous_ = nullptr;
};

// Resumes routines at the frame's routine pass and end of frame; owns every running routine.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& aRuntime) : runtime_(aRuntime) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* aOwner, Routine aRoutine);
  void Stop(const RoutineHandle& aHandle);
  void StopAll(Component* aOwner);
  // The routine pass (aEndOfFrame false) or the end-of-frame pass.
  void Resume(bool aEndOfFrame);
  size_t runningCount() const;

  uint64_t frame() const;
  int64_t gameMicros() const;
  int64_t realMicros() const;

 private:
  bool IsReady(RoutineSlot& aSlot, bool aEndOfFrame) const;
  void RunStep(const std::shared_ptr<RoutineSlot>& aSlot);
  void Kill(RoutineSlot& aSlot);
  void Sweep();

  Runtime& runtime_;
  std::vector<std::shared_ptr<RoutineSlot>> slots_;
  bool sweepNeeded_ = false;
  bool inEndOfFramePass_ = false;
  friend struct WaitForEndOfFrame;
};

template <class T>
T& Runtime::System() {
  if (T* found = FindSystem<T>()) return *found;
  auto system = std::make_unique<T>(*this);
  T* raw = system.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return *raw;
}

template <class T>
T* Runtime::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace engine
