/*
 * Drives the frame and owns the objects that live in it. Components enter through
 * RegisterComponent, wait in pendingStart_ until RunStart calls Start, and are then updated by
 * RunUpdate from components_. Destruction has two stages: DestroyTree and DestroyNow run the
 * callbacks, mark things dead and blank their entries in components_, while the memory waits for
 * FlushDestroyed. Callbacks can re-enter this code and change its lists, so loops here go by
 * index, over a copy, or up to a count taken beforehand. A scene load uses the same paths:
 * destroy, flush, construct, then activate.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Top of a stack of runtimes linked through previous_. A nested runtime must end before the one it
// covers, because its destructor puts the older one back.
Runtime* current = nullptr;

// Rounds to the nearest microsecond: 1/60 s becomes 16667. Sixty of those would give 1000020,
// which is why Step converts the running sum and not each frame's time.
int64_t ToMicros(double aSeconds) { return static_cast<int64_t>(std::llround(aSeconds * 1e6)); }

// Every object of the subtree, parent before children, in sibling order.
// Skips what is already destroyed (a child destroyed earlier in the same sweep is still listed).
void CollectSubtree(GameObject* aObject, std::vector<GameObject*>& aOut) {
  // Returning here also leaves out everything below a destroyed object.
  if (aObject->IsDestroyed()) return;
  aOut.push_back(aObject);
  for (Transform* child : aObject->transform()->children()) CollectSubtree(child->gameObject(), aOut);
}
}  // namespace

const std::vector<Component*>& AllComponentsInCreationOrder() { return Runtime::Current().components(); }

Runtime::Runtime()
    : activeScene_(std::make_unique<Scene>("")),
      dontDestroyScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      templateScene_(std::make_unique<Scene>("Templates")),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      previous_(current) {
  current = this;
  Log::SetFrame(0);
}

Runtime::~Runtime() {
  // Objects go first, while Current() still returns this runtime for their callbacks and routines_
  // still exists: DestroyTree calls StopAll on it. After an earlier explicit Shutdown this call
  // does nothing.
  Shutdown();
  routines_.reset();
  // Systems go last, newest first: components may unregister from them while they are destroyed.
  while (!systems_.empty()) systems_.pop_back();
  current = previous_;
}

Runtime& Runtime::Current() { return *current; }
Runtime* Runtime::CurrentOrNull() { return current; }

double Runtime::RealtimeSinceStartup() const {
  return realtimeSource_ ? realtimeSource_() : static_cast<double>(clock_.unscaledMicros) * 1e-6;
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  // Set before any callback, so that a Shutdown called from OnApplicationQuit or OnDestroy returns
  // at once.
  shutDown_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i];
    if (component != nullptr && component->isActiveAndEnabled()) component->OnApplicationQuit();
  }
  DestroySceneObjects(*activeScene_);
  DestroySceneObjects(*dontDestroyScene_);
  DestroySceneObjects(*templateScene_);
  // The three calls above only park objects in the graveyard; this frees them and handles whatever
  // OnDestroy queued meanwhile.
  FlushDestroyed();
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void Runtime::ForEachSystem(void (RuntimeSystem::*aStage)()) {
  // By index: a stage may create another system.
  for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].second.get()->*aStage)();
}

// Time is settled before any stage runs, so a time scale changed during the frame first shows in
// the next one. The checks in RunStart and RunUpdate depend on the order of the calls below.
void Runtime::Step(double aDeltaSeconds) {
  if (applicationPaused_) {
    ForEachSystem(&RuntimeSystem::OnInput);
    return;
  }
  if (aDeltaSeconds < 0.0) aDeltaSeconds = 0.0;
  clock_.frameCount += 1;
  clock_.unscaledDeltaTime = static_cast<float>(aDeltaSeconds);
  // With a step of 0.02 s and a time scale of 0.5, deltaTime is 0.01 while unscaledDeltaTime stays
  // 0.02.
  clock_.deltaTime = static_cast<float>(aDeltaSeconds * clock_.timeScale);
  clock_.unscaledSeconds += aDeltaSeconds;
  clock_.gameSeconds += aDeltaSeconds * clock_.timeScale;
  clock_.unscaledMicros = ToMicros(clock_.unscaledSeconds);
  clock_.gameMicros = ToMicros(clock_.gameSeconds);
  Log::SetFrame(clock_.frameCount);

  ForEachSystem(&RuntimeSystem::OnInput);
  ForEachSystem(&RuntimeSystem::OnPhysics);
  // Runs before RunUpdate, which skips components not yet started, so a component gets Start and
  // its first Update in the same frame.
  RunStart();
  RunUpdate(false);
  routines_->Resume(false);
  ForEachSystem(&RuntimeSystem::OnAnimate);
  RunUpdate(true);
  ForEachSystem(&RuntimeSystem::OnRender);
  ForEachSystem(&RuntimeSystem::OnAfterRender);
  routines_->Resume(true);
  // Comes before the check for a pending scene, so a load requested from OnDestroy still happens
  // in this frame.
  FlushDestroyed();
  if (scenePending_) {
    // Cleared before the load: a request made while the new scene wakes sets it again and is
    // served at the end of the next frame.
    scenePending_ = false;
    PerformSceneLoad(pendingScene_);
  }
  ForEachSystem(&RuntimeSystem::OnFrameEnd);
}

// Compacts pendingStart_ in place while starting what is ready; inactive components stay in line.
// For example, with [A inactive, B ready, C destroyed] and a B whose Start adds D, A is kept in
// slot 0, B and C drop out, D moves to slot 1, and the list ends as [A, D].
void Runtime::RunStart() {
  // Components added during this pass start next frame.
  const size_t count = pendingStart_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Component* component = pendingStart_[i];
    // Destroyed components can still be read here, because FlushDestroyed takes them off this list
    // before it frees them.
    if (component->destroyed_ || component->started_) continue;
    if (!component->isActiveAndEnabled()) {
      pendingStart_[kept++] = component;
      continue;
    }
    component->started_ = true;
    component->Start();
  }
  // Keep what was added while Start ran.
  for (size_t i = count; i < pendingStart_.size(); ++i) pendingStart_[kept++] = pendingStart_[i];
  pendingStart_.resize(kept);
}

void Runtime::RunUpdate(bool aLate) {
  // Components added by an update land beyond this count and wait. Entries may turn null during
  // the pass, but the list doesn't shrink until FlushDestroyed.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component == nullptr || !component->started_ || !component->isActiveAndEnabled()) continue;
    if (aLate) {
      component->LateUpdate();
    } else {
      component->Update();
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Objects and components

GameObject* Runtime::AddGameObject(std::unique_ptr<GameObject> aObject, Transform* aParent) {
  GameObject* object = aObject.get();
  object->storeIndex_ = objects_.size();
  objects_.push_back(std::move(aObject));
  object->scene_ = aParent ? aParent->gameObject()->scene() : activeScene_.get();
  // The parent's flag already sums up all its ancestors, so one look upwards is enough.
  object->activeInHierarchy_ = object->activeSelf_ && (aParent == nullptr || aParent->gameObject()->activeInHierarchy_);
  auto transform = std::make_unique<Transform>();
  Transform* raw = transform.get();
  transform->parent_ = aParent;
  if (aParent) {
    aParent->children_.push_back(raw);
  } else {
    object->scene_->roots.push_back(raw);
  }
  // The raw pointer stays good after the move below, which hands over ownership without moving the
  // Transform itself.
  object->transform_ = raw;
  object->Attach(std::move(transform));
  return object;
}

void Runtime::RegisterComponent(Component* aComponent) {
  // Remembering the slot lets destruction blank the entry without a search. FlushDestroyed
  // renumbers the slots when it closes the gaps.
  aComponent->updateIndex_ = components_.size();
  components_.push_back(aComponent);
  pendingStart_.push_back(aComponent);
}

// Together with NotifyDisable this makes OnEnable and OnDisable strictly alternate, however often
// activation, enabling and destruction overlap. The flag changes before the callback, so a
// callback that switches the component off again finds the right state.
void Runtime::NotifyEnable(Component* aComponent) {
  if (aComponent->enabledNotified_) return;
  aComponent->enabledNotified_ = true;
  aComponent->OnEnable();
}

void Runtime::NotifyDisable(Component* aComponent) {
  if (!aComponent->enabledNotified_) return;
  aComponent->enabledNotified_ = false;
  aComponent->OnDisable();
}

// Wakes an object and then its children. During construction it only sets the flags, and a later
// call does the rest. A child whose own flag is off is skipped with everything below it: in A > B
// > C with B switched off, activating A leaves B and C asleep.
void Runtime::Activate(GameObject* aObject) {
  if (aObject->destroyed_) return;
  aObject->activeInHierarchy_ = true;
  if (constructing()) {
    // Loaders build whole hierarchies first; ActivateConstructed wakes them afterwards.
    for (Transform* child : aObject->transform_->children_) {
      if (child->gameObject()->activeSelf_) Activate(child->gameObject());
    }
    return;
  }
  // By index: Awake may add components.
  for (size_t i = 0; i < aObject->components_.size(); ++i) {
    Component* component = aObject->components_[i].get();
    if (component->destroyed_) continue;
    // Awake comes once in a component's life, even if the component is disabled; later activations
    // bring only OnEnable.
    if (!component->awoken_) {
      component->awoken_ = true;
      component->Awake();
    }
    if (!aObject->activeInHierarchy_) return;  // Awake switched it off again
    if (!component->destroyed_ && component->IsEnabled()) NotifyEnable(component);
  }
  // A copy, because callbacks may reparent or add children during the loop.
  const std::vector<Transform*> children = aObject->transform_->children_;
  for (Transform* child : children) {
    // The parent is checked again for each child, since a sibling's callback may have switched it
    // off.
    if (child->gameObject()->activeSelf_ && aObject->activeInHierarchy_) Activate(child->gameObject());
  }
}

void Runtime::Deactivate(GameObject* aObject) {
  if (aObject->destroyed_) return;
  aObject->activeInHierarchy_ = false;
  for (size_t i = 0; i < aObject->components_.size(); ++i) {
    Component* component = aObject->components_[i].get();
    if (component->destroyed_) continue;
    NotifyDisable(component);
    // Routines stop with the object and aren't resumed by Activate. This applies to components
    // that were already disabled too.
    routines_->StopAll(component);
  }
  const std::vector<Transform*> children = aObject->transform_->children_;
  for (Transform* child : children) {
    if (child->gameObject()->activeInHierarchy_) Deactivate(child->gameObject());
  }
}

void Runtime::ActivateConstructed(GameObject* aRoot) {
  // Call this after EndConstruction: while constructing() holds, Activate would only set flags and
  // wake nothing.
  if (aRoot != nullptr && aRoot->activeInHierarchy_) Activate(aRoot);
}

// Callbacks and unlinking happen before this returns; the memory is released by the next
// FlushDestroyed.
void Runtime::DestroyNow(GameObject* aObject) {
  DestroyTree(aObject);
  DetachDestroyed();
}

void Runtime::DestroyTree(GameObject* aObject) {
  if (aObject->destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(aObject, subtree);
  // OnDisable for everything first, then OnDestroy, as objects leave together.
  for (GameObject* object : subtree) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* component = object->components_[i].get();
      if (!component->destroyed_) NotifyDisable(component);
    }
  }
  for (GameObject* object : subtree) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* component = object->components_[i].get();
      // A component destroyed on its own earlier in the frame is still in the object's list and
      // has had its callbacks.
      if (component->destroyed_) continue;
      routines_->StopAll(component);
      // Set before OnDestroy, so a callback that destroys this same component again has no effect.
      component->destroyed_ = true;
      // A component that never woke, such as one on an object that was never active, gets no
      // OnDestroy.
      if (component->awoken_) component->OnDestroy();
      component->MarkDead();
      components_[component->updateIndex_] = nullptr;
    }
    object->destroyed_ = true;
    object->activeInHierarchy_ = false;
    object->MarkDead();
  }
  // Only the root needs unlinking from a surviving list; the descendants sit in child lists that
  // go away with it.
  destroyedRoots_.push_back(aObject);
  // The memory stays until the frame ends, so that callers up the stack still hold valid pointers.
  for (GameObject* object : subtree) {
    const size_t index = object->storeIndex_;
    graveyard_.push_back(std::move(objects_[index]));
    // Fills the gap with the last object. Taking B out of [A, B, C, D] gives [A, D, C], and D's
    // storeIndex_ becomes 1. When the object is itself the last, there is nothing to move and its
    // slot is already null, hence the check.
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
  }
}

void Runtime::DetachDestroyed() {
  std::unordered_set<std::vector<Transform*>*> lists;
  // Siblings() looks through parent_, so the lists must be gathered before parent_ is cleared
  // below. The set holds a list once, however many of its members died.
  for (GameObject* object : destroyedRoots_) lists.insert(&object->transform_->Siblings());
  for (std::vector<Transform*>* list : lists) {
    std::erase_if(*list, [](const Transform* aTransform) { return aTransform->gameObject()->destroyed_; });
  }
  for (GameObject* object : destroyedRoots_) object->transform_->parent_ = nullptr;
  destroyedRoots_.clear();
}

void Runtime::DestroyNow(Component* aComponent) {
  if (aComponent->destroyed_) return;
  if (dynamic_cast<Transform*>(aComponent) != nullptr) {
    Log::Error("Can't destroy the Transform of '" + aComponent->gameObject()->name +
               "'; destroy the object instead");
    return;
  }
  NotifyDisable(aComponent);
  routines_->StopAll(aComponent);
  aComponent->destroyed_ = true;
  if (aComponent->awoken_) aComponent->OnDestroy();
  aComponent->MarkDead();
  components_[aComponent->updateIndex_] = nullptr;
  // The component stays in its object's list, marked destroyed, until FlushDestroyed erases it.
  objectsWithDeadComponents_.push_back(aComponent->gameObject());
}

void Runtime::RequestDestroy(Object* aObject, float aDelay) {
  if (aDelay > 0.0f) {
    // The delay counts in game time: 0.5 at gameMicros 2000000 falls due at 2500000, and a time
    // scale of zero holds it back indefinitely.
    delayedDestroy_.push_back({Ref<Object>(aObject), clock_.gameMicros + ToMicros(aDelay)});
  } else {
    destroyQueue_.emplace_back(aObject);
  }
}

// Frees memory and shifts components_, so it must not run inside a pass over that list, nor while
// a caller still uses a destroyed object.
void Runtime::FlushDestroyed() {
  for (auto& delayed : delayedDestroy_) {
    if (delayed.target && clock_.gameMicros >= delayed.atMicros) {
      destroyQueue_.push_back(delayed.target);
      // Emptying the entry is what makes the erase below remove it.
      delayed.target.Reset();
    }
  }
  std::erase_if(delayedDestroy_, [](const DelayedDestroy& aDelayed) { return !aDelayed.target; });

  // OnDestroy may destroy more: loop until nothing is queued.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    // Requests made by callbacks go into the emptied member, so the list being walked doesn't
    // change and the outer loop picks them up next.
    queue.swap(destroyQueue_);
    for (const Ref<Object>& target : queue) {
      if (auto* object = dynamic_cast<GameObject*>(target.Get())) {
        // Used instead of DestroyNow so that the whole batch shares one DetachDestroyed.
        DestroyTree(object);
      } else {
        DestroyImmediate(target.Get());
      }
    }
    DetachDestroyed();
  }

  // Must come before the graveyard is cleared, since it reads destroyed_ from components that are
  // freed there.
  std::erase_if(pendingStart_, [](Component* aComponent) { return aComponent->destroyed_; });
  if (!graveyard_.empty() || !objectsWithDeadComponents_.empty()) {
    for (GameObject* object : objectsWithDeadComponents_) {
      if (object->destroyed_) continue;  // goes whole with the graveyard
      std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    objectsWithDeadComponents_.clear();
    graveyard_.clear();
    std::erase(components_, nullptr);
    // Closing gaps shifts later entries: [A, null, C] becomes [A, C], and C's index goes from 2 to
    // 1.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->updateIndex_ = i;
  }
}

std::vector<GameObject*> Runtime::AllGameObjects() const {
  std::vector<GameObject*> all;
  for (const Scene* scene : {activeScene_.get(), dontDestroyScene_.get()}) {
    for (Transform* root : scene->roots) CollectSubtree(root->gameObject(), all);
  }
  return all;
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes and application events

void Runtime::RequestSceneLoad(const std::string& aName) {
  pendingScene_ = aName;
  scenePending_ = true;
}

void Runtime::MoveRootToScene(GameObject* aRoot, Scene& aScene) {
  // Any object of a hierarchy may be passed; the move applies to its topmost ancestor.
  Transform* root = aRoot->transform()->root();
  if (root->gameObject()->scene_ == &aScene) return;
  // Detach finds the old list through the current scene, so it has to precede AssignScene.
  root->Detach();
  aScene.roots.push_back(root);
  root->AssignScene(&aScene);
}

void Runtime::DestroySceneObjects(Scene& aScene) {
  const std::vector<Transform*> roots = aScene.roots;
  for (Transform* root : roots) DestroyTree(root->gameObject());
  DetachDestroyed();
}

bool Runtime::LoadSceneNow(const std::string& aName) { return PerformSceneLoad(aName); }

bool Runtime::PerformSceneLoad(const std::string& aName) {
  // A loader without an exists function counts as having no scenes. One that has it must supply
  // load as well, which is called below without a check.
  if (!sceneLoader_.exists || !sceneLoader_.exists(aName)) {
    // The current scene stays: a missing scene must not leave the child in front of an empty screen.
    Log::Error("Scene '" + aName + "' couldn't be loaded: there is no scene of that name in the content");
    return false;
  }
  DestroySceneObjects(*activeScene_);
  // Prefab templates hold the pictures and sounds of the scene that made them: they go with it, and the new scene
  // makes again the ones it uses (their files stay parsed, their assets cached until it is built).
  DestroySceneObjects(*templateScene_);
  FlushDestroyed();
  // The Scene object is reused, so references from activeScene() stay valid across loads.
  activeScene_->name = aName;
  // Holding back lifecycle calls lets the first Awake already find every object the loader made.
  BeginConstruction();
  sceneLoader_.load(aName);
  EndConstruction();
  // Copied because Awake may add or remove roots. A root destroyed by an earlier one is inactive
  // by then and is skipped.
  const std::vector<Transform*> roots = activeScene_->roots;
  for (Transform* root : roots) ActivateConstructed(root->gameObject());
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnSceneLoaded(*activeScene_);
  Log::Info("Loaded scene '" + aName + "'");
  return true;
}

void Runtime::SetApplicationPaused(bool aPaused) {
  if (aPaused == applicationPaused_) return;
  applicationPaused_ = aPaused;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnApplicationPause(aPaused);
}

void Runtime::SendApplicationFocus(bool aHasFocus) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnApplicationFocus(aHasFocus);
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    // The null check is needed on each turn, as one handler may destroy a component further on.
    if (components_[i] != nullptr && components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationFocus(aHasFocus);
  }
}

}  // namespace engine
