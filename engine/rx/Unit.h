#pragma once
// The value of a stream that carries no data (a plain signal).

namespace Engine {

struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

}  // namespace Engine
