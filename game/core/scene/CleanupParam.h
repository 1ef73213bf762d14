#pragma once
// A job that must finish before a scene is left: Start begins it, Check answers true once it is done.

#include <functional>

namespace Frostline::App::Scene {

struct CleanupParam {
  using delegateStart = std::function<void()>;
  using delegateCheck = std::function<bool()>;
  delegateStart Start;
  delegateCheck Check;
};

}  // namespace Frostline::App::Scene
