#pragma once
// Live objects of one kind, in creation order, for code that visits them every frame (cameras, renderers,
// canvases) and must not walk every component of the scene to find them. An object joins by holding an Entry
// made with its own pointer and leaves when the entry goes with it. Members may be destroyed but not yet freed,
// inactive, or not on an object: callers check what they need.

#include <vector>

namespace engine {

template <class T>
class Registry {
 public:
  // The members, oldest first. Do not create or free members while walking this list.
  static const std::vector<T*>& members() { return List(); }

  class Entry {
   public:
    explicit Entry(T* aMember) : member_(aMember) { List().push_back(aMember); }
    ~Entry() { std::erase(List(), member_); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    T* member_;
  };

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
