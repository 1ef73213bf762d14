#pragma once
// Attributes of who touches whom. A mask has the bit 1 << value for each attribute it carries.

#include <cstdint>
#include <initializer_list>
#include <span>

namespace Frostline::App::Game::Collision {

enum class Attr : int32_t {
  None = 0,
  Player = 1,
  Enemy = 2,
  // Zones a level object defines for itself; the snowman obstacle knows them by its own names.
  Generic0 = 3,
  Generic1 = 4,
  Generic2 = 5,
  Generic3 = 6,
  SnowmanContact = Generic0,
  SnowmanSlow = Generic1,
  SnowmanJumper = Generic2,
  SnowmanBlock = Generic3,
};

struct AttrUtil {
  // The mask of the attributes (bit 1 << (value mod 32) each).
  static int Get(std::span<const Attr> attrs) {
    uint32_t mask = 0;
    for (const Attr a : attrs) mask |= 1u << (static_cast<uint32_t>(a) & 31u);
    return static_cast<int>(mask);
  }
  static int Get(std::initializer_list<Attr> attrs) {
    return Get(std::span<const Attr>(attrs.begin(), attrs.size()));
  }
  // True when the two masks share an attribute.
  static bool Check(int v0, int v1) { return (v0 & v1) > 0; }
  // Every attribute but these.
  static int Not(std::span<const Attr> attrs) { return ~Get(attrs); }
  static int Not(std::initializer_list<Attr> attrs) { return ~Get(attrs); }
};

}  // namespace Frostline::App::Game::Collision
