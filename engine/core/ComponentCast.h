#pragma once
// Casts from a component to any class or interface it may be, answered from a table indexed by
// (the component's most-derived class, the asked type). A pair is answered once by dynamic_cast and
// remembered as a pointer offset, which is the same for every object of one most-derived class, so
// lookups over many components (GetComponent, FindObjectsOfType, the UI walks) cost an array read each.

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class ComponentTypes {
 public:
  static constexpr int32_t kNoCast = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kUnknown = kNoCast + 1;
  using Probe = void* (*)(Component*);

  // The dense id of the component's most-derived class; assigned on first use, which must not be
  // inside its constructor or destructor (attaching a component assigns it).
  static uint32_t ClassOf(Component& c) {
    if (c.typeClass_ == Component::kNoTypeClass) c.typeClass_ = AssignClass(c);
    return c.typeClass_;
  }
  // The dense id of an asked type.
  template <class T>
  static uint32_t QueryOf() {
    static const uint32_t id = NewQuery();
    return id;
  }
  // Offset from `c` to its T part (kNoCast when it is no T), learning it with `probe` the first time.
  static int32_t Offset(Component& c, uint32_t query, Probe probe) {
    const uint32_t cls = ClassOf(c);
    const std::vector<int32_t>& row = rows_[cls];
    if (query < row.size() && row[query] != kUnknown) return row[query];
    return Learn(c, cls, query, probe);
  }
  // Number of classes seen so far (for tests and figures).
  static size_t classCount() { return rows_.size(); }

 private:
  static uint32_t AssignClass(Component& c);
  static uint32_t NewQuery();
  static int32_t Learn(Component& c, uint32_t cls, uint32_t query, Probe probe);
  static inline std::vector<std::vector<int32_t>> rows_;
};

// dynamic_cast<T*>(c) for a live, fully constructed component, without walking the class tree.
template <class T>
T* ComponentCast(Component* c) {
  using U = std::remove_cv_t<T>;
  if (!c) return nullptr;
  if constexpr (std::is_same_v<U, Component>) {
    return c;
  } else {
    const int32_t off = ComponentTypes::Offset(*c, ComponentTypes::QueryOf<U>(), [](Component* x) -> void* {
      return dynamic_cast<U*>(x);
    });
    if (off == ComponentTypes::kNoCast) return nullptr;
    return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + off);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
