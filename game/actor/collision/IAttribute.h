#pragma once
// Something that carries an attribute mask.

namespace Frostline::App::Game::Collision {

class IAttribute {
 public:
  virtual ~IAttribute() = default;
  virtual int Attr() const = 0;
};

}  // namespace Frostline::App::Game::Collision
