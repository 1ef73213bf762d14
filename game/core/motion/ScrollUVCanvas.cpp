/*
 * Start sizes the image's uv rectangle once and Update then moves only its origin, so tiling and
 * scrolling do not disturb each other.
 */
#include "game/core/motion/ScrollUVCanvas.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/motion/ScrollUV.h"

namespace Frostline::Utility {

void ScrollUVCanvas::Start() {
  auto* image = GetComponent<Engine::RawImage>();
  auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
  Engine::UIGraphics* g = Engine::UISystem::GraphicsOf(gameObject());
  if (!image || !rt || !g) return;
  const Engine::Vector2 size = g->TextureSize(Engine::UITexture{image->texture, image->textureHandle});
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const Engine::Rect box = rt->rect();
  // Box over texture size is the number of repeats: a box 1024 wide over a texture 256 wide gives
  // 4. It is worked out only here, so a box resized later keeps its old repeat count.
  image->uvRect.width = box.width / size.x;
  image->uvRect.height = box.height / size.y;
}

void ScrollUVCanvas::Update() {
  auto* image = GetComponent<Engine::RawImage>();
  if (!image) return;
  const Engine::Vector2 p =
      ScrollUV::Wrap(Engine::Vector2(image->uvRect.x, image->uvRect.y), _Speed * Engine::Time::deltaTime());
  image->uvRect.x = p.x;
  image->uvRect.y = p.y;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::ScrollUVCanvas)
