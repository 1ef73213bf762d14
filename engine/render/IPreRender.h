#pragma once
// Drawing a frame's cameras depend on, done after every update and before any camera draws: a
// mirror renders its reflection into a texture here. Registered with RenderSystem::AddPreRender
// while its owner is enabled; never called on the null backend.

namespace Engine {

class RenderSystem;

class IPreRender {
 public:
  virtual ~IPreRender() = default;
  virtual void OnPreRender(RenderSystem& renderer) = 0;
};

}  // namespace Engine
