#pragma once
// The live instances of a class, kept as they are made and destroyed, so code that looks for the
// few objects of one kind (screens, the pause, the shop) need not walk every object of the world.
// A class lists itself with a member `Roster<T>::Entry entry_{this};`. The list is in creation
// order and holds instances of every world; `version()` changes whenever it does.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Frostline {

inline uint64_t& RosterVersionSource() {
  static uint64_t source = 0;
  return source;
}

template <class T>
class Roster {
 public:
  class Entry {
   public:
    explicit Entry(T* self) : self_(self) { Add(self_); }
    ~Entry() { Remove(self_); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    T* self_;
  };

  static const std::vector<T*>& All() { return List(); }
  // Unique across rosters, so a version read from one never matches another's.
  static uint64_t version() { return Version(); }

 private:
  // Never destroyed: instances may outlive the program's static objects.
  static std::vector<T*>& List() {
    static auto* list = new std::vector<T*>();
    return *list;
  }
  static uint64_t& Version() {
    static uint64_t version = ++RosterVersionSource();
    return version;
  }
  static void Add(T* t) {
    List().push_back(t);
    Version() = ++RosterVersionSource();
  }
  static void Remove(T* t) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
    Version() = ++RosterVersionSource();
  }
};

}  // namespace Frostline
