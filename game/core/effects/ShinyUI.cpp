/*
 * Animates a shine over a UI graphic by packing band and sweep values into its vertices. A
 * per-frame subscription advances _Timer and marks the corner data dirty, and LateUpdate then
 * refreshes it. ModifyQuad works separately from that cache: it packs fresh values for each drawn
 * quad from the current _Timer.
 */
#include "game/core/effects/ShinyUI.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/effects/Shiny.h"

namespace Frostline::App::Effect {

Engine::Vector2 ShinyUI::PackVertex(Engine::Vector2 local, Engine::Vector2 rectMin,
                                    Engine::Vector2 rectSize) const {
  // The lower bound on the size avoids dividing by zero for an empty rectangle.
  const Engine::Vector2 n((local.x - rectMin.x) / std::max(rectSize.x, 1e-6f),
                          (local.y - rectMin.y) / std::max(rectSize.y, 1e-6f));
  const float band = Shiny::BandPosition(n, _Rotation);
  return {Shiny::PackToFloat(band, _Softness, _Width, _Brightness),
          Shiny::PackToFloat(std::clamp(_Timer, 0.0f, 1.0f), _Highlight)};
}

void ShinyUI::Start() {
  Engine::Rx::EveryUpdate()
      .Subscribe([this] {
        // With _Interval 2 the timer wraps at 3: the band sweeps from 0 to 1, then PackVertex
        // clamps it at 1 for the rest.
        _Timer = std::fmod(_Timer + Engine::Time::deltaTime() * _Speed, _Interval + 1.0f);
        dirty_ = true;
      })
      .AddTo(*this);
}

void ShinyUI::LateUpdate() {
  if (dirty_) Rebuild();
}

void ShinyUI::Rebuild() {
  dirty_ = false;
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rt) return;
  const Engine::Rect r = rt->rect();
  const Engine::Vector2 min(r.x, r.y), size(r.width, r.height);
  const Engine::Vector2 corners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) vertexData_[static_cast<size_t>(i)] = PackVertex(corners[i], min, size);
}

void ShinyUI::ModifyQuad(Engine::UIQuad& quad, const Engine::UIDrawContext& ctx) {
  if (!ctx.rect) return;
  Engine::Vector2 rc[4];
  ctx.ScreenCorners(*ctx.rect, rc);
  // The rect on screen is a parallelogram: origin bottom left, edges to the right and up.
  const Engine::Vector2 o = rc[0], u = rc[3] - rc[0], v = rc[1] - rc[0];
  // Solves d = n.x * u + n.y * v by determinants, which also holds for rotated rects. With u =
  // (100, 0), v = (0, 50) and d = (50, 25), det is 5000 and n is (0.5, 0.5).
  const float det = u.x * v.y - u.y * v.x;
  // A rect with no area on screen has no solution, so the quad keeps its own shader.
  if (std::abs(det) < 1e-6f) return;
  quad.shader = kShader;
  for (int i = 0; i < 4; ++i) {
    const Engine::Vector2 d = quad.corners[i] - o;
    const Engine::Vector2 n((d.x * v.y - d.y * v.x) / det, (u.x * d.y - u.y * d.x) / det);
    quad.uv2[i] = PackVertex(n, Engine::Vector2(0.0f), Engine::Vector2(1.0f));
  }
}

}  // namespace Frostline::App::Effect

FL_TYPE(Frostline::App::Effect::ShinyUI)
