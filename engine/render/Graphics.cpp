/*
 * Forwards full-screen draws to the RenderSystem of the current world, which is looked up anew on
 * each call, so a blit without a world or a renderer does nothing. The plain copy is the material
 * overload with a stock material and pass 0.
 */
#include "engine/render/Graphics.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
RenderSystem* Current() {
  World* w = World::Current();
  return w ? w->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
                    const Material& material, int pass) {
  if (RenderSystem* rs = Current()) rs->Blit(source, destination, material, pass);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination,
                    const Material& material, int pass, const Rect& region) {
  if (RenderSystem* rs = Current()) rs->Blit(source, destination, material, pass, region);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const RenderTexture* destination) {
  // Made on the first plain copy and reused by later ones.
  static const std::shared_ptr<Material> copy = Material::Create("Shaders/Blit");
  Blit(source, destination, *copy, 0);
}

}  // namespace Engine
