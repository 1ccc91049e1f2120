#pragma once
// Base of everything the engine can hand out by reference: game objects, components, assets.
// Every link that is not ownership is a Ref<T>, which reads as null once its target is destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class TypeInfo;
template <class T>
class TypeBuilder;

// Anything whose stored fields and operations are described in the type registry: objects and plain records.
class Reflectable {
 public:
  virtual ~Reflectable() = default;
  // The registered type of the most derived class (null for types nobody registered).
  virtual const TypeInfo* GetType() const { return nullptr; }
};

// Shared between an object and every Ref to it; the object clears it when it dies.
struct ObjectLife {
  bool alive = true;
};

class Object : public Reflectable {
 public:
  Object();
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  // Unique for the whole run, never reused.
  uint64_t GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 protected:
  // Makes every Ref to this object read as null from now on.
  void MarkDead() { life_->alive = false; }

 private:
  uint64_t instanceId_;
  std::shared_ptr<ObjectLife> life_;
};

// A weak handle: null once the target is destroyed, never dangling.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* aTarget) : ptr_(aTarget), life_(aTarget ? aTarget->Life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& aOther) : Ref(aOther.Get()) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  bool operator==(const Ref& aOther) const { return Get() == aOther.Get(); }
  bool operator==(const T* aOther) const { return Get() == aOther; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
