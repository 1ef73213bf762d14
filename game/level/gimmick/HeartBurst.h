#pragma once
// Small hearts bursting out of something caught (a good heart, a goal fruit): each is moved out of
// its holder, spreads to its place on a ring of radius 1 with a little rise over 0.3 s, then flies
// to the heart counter after a pause of up to 0.3 s.

namespace Engine {
class Transform;
}

namespace Frostline::App::Game::Gimmick {

class Heart;

class HeartBurst {
 public:
  // `moved` is the copy to move (the heart or a parent of it), placed under `parent` keeping its
  // world pose; it takes slot `index` of `count` around the ring.
  static void Spread(Engine::Transform& moved, Engine::Transform* parent, Heart& heart, int index, int count);
};

}  // namespace Frostline::App::Game::Gimmick
