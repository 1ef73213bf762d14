/*
 * Swaps an image's sprite key for its Chinese variant once, in Awake, and resizes the rect to the
 * loaded texture. On other languages, or when there is no image or key, it changes nothing.
 */
#include "game/level/presenter/ImageSetter.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AppLanguage.h"

FL_TYPE(Frostline::App::Presenter::ImageSetter)

namespace Frostline::App::Presenter {

std::string ImageSetter::ChineseKey(const std::string& key) {
  const size_t slash = key.find_last_of('/');
  const size_t dot = key.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "v1.2/Logo" becomes "v1.2/Logo_cn" and the
  // folder name stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return key + "_cn";
  return key.substr(0, dot) + "_cn" + key.substr(dot);
}

void ImageSetter::Awake() {
  if (!AppLanguage::IsChineseText()) return;
  auto* image = GetComponent<Engine::Image>();
  if (!image || image->sprite.empty()) return;
  const std::string key = ChineseKey(image->sprite);
  // Loaded as the texture kind the interface draws with, so the picture is shared, and owned here.
  std::string error;
  std::shared_ptr<Engine::Texture> tex = Engine::Assets::Load<Engine::Texture>(key, gameObject(), &error);
  // The sprite key is still untouched here, so a missing variant leaves the original picture in
  // place.
  if (!tex) {
    Engine::Log::Warning("ImageSetter: " + error);
    return;
  }
  image->sprite = key;
  if (auto* rt = image->rectTransform()) {
    // Size delta is measured relative to the span between the anchors. Bringing them together
    // makes that span zero, so the delta below is the actual size.
    rt->anchorMax = rt->anchorMin;
    rt->SetSizeDelta(Engine::Vector2(static_cast<float>(tex->width()), static_cast<float>(tex->height())));
  }
}

}  // namespace Frostline::App::Presenter
