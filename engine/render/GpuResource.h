#pragma once
// GPU object names owned by CPU-side resources (meshes, textures, shaders). The GL backend fills
// them; a destroyed resource queues its names so the backend deletes them on its own thread and
// context, and the null backend never creates any.

#include <cstdint>
#include <vector>

namespace Engine {

struct GpuHandle {
  enum class Kind : uint8_t { None, Mesh, Texture, Program, Framebuffer };
  Kind kind = Kind::None;
  uint32_t a = 0, b = 0, c = 0, d = 0;  // backend-specific names (e.g. vao, vbo, ibo)
  uint64_t version = 0;                 // content version last uploaded
  uint32_t context = 0;                 // which backend instance made them (0: none)
  bool valid() const { return kind != Kind::None; }
};

class GpuGarbage {
 public:
  static void Release(GpuHandle& handle) {
    if (handle.valid()) Queue().push_back(handle);
    handle = {};
  }
  // Never destroyed: static caches of meshes and shaders release into it at exit.
  static std::vector<GpuHandle>& Queue() {
    static auto* queue = new std::vector<GpuHandle>();
    return *queue;
  }
};

}  // namespace Engine
