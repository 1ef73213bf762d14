#pragma once
// OpenGL 3.3 core backend (through libepoxy). Needs a current context on the calling thread;
// meshes, textures and programs are uploaded on first use and again when their version changes.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuResource.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Shader;
class Texture;

class GLRenderBackend final : public RenderBackend {
 public:
  GLRenderBackend();
  ~GLRenderBackend() override;

  bool isNull() const override { return false; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void BeginPass(const RenderTexture* target, const Rect& viewport, CameraClearFlags clear,
                 const Color& background) override;
  void Draw(const DrawItem& item, const PassState& pass) override;
  void DrawOverlay(const Draw2D& list, int screenWidth, int screenHeight) override;
  bool ReadPixels(const RenderTexture* target, int x, int y, int w, int h, uint8_t* rgba) override;
  void Finish() override;
  void Flush() override;

  // Runs at the start of every frame's drawing, before anything draws to the screen: a windowed
  // host swaps the frame before here, so the game's work for this frame overlapped its rasterising.
  void SetFrameStartHook(std::function<void()> hook) { frameStart_ = std::move(hook); }

  // Renderer and version strings of the context, for logs.
  static std::string Describe();

  // Where backends made from now on keep linked programs between runs ("": nowhere, the default,
  // so tests and tools leave no files behind). The game points it at the user's cache folder.
  static void SetProgramCacheDir(std::string dir) { programCacheDir_ = std::move(dir); }
  const ProgramCache& programCache() const { return programCache_; }

  // Compiles and links the shader now (as its first draw would); "" when it works, else the
  // compiler's message. A shader that fails is also reported as a content error of its file.
  std::string CompileCheck(const Shader& shader);

 private:
  struct Program;
  // The shader's program for this set of white textures (bit i: property i, see Shader.h),
  // compiled on first use and made current.
  Program* Use(const Shader& shader, uint32_t whiteTextures = 0);
  Program* Build(const Shader& shader, uint32_t whiteTextures);
  void ReportShaderFailure(const Shader& shader, std::string why);
  void BindTexture(const Texture* tex, int unit);
  void UploadMesh(const Mesh& mesh);
  void ApplyState(const Shader& shader);
  void DeleteGarbage();
  // The texture bindings and draw state this backend set are no longer known to hold.
  void ForgetBindings();
  // Handles from an earlier backend (an old context) are stale and get recreated.
  bool Mine(const GpuHandle& h) const { return h.valid() && h.context == context_; }

  static inline std::string programCacheDir_;
  std::function<void()> frameStart_;
  uint32_t context_ = 0;
  ProgramCache programCache_;
  std::string driver_;  // renderer and version: part of every cached program's key
  std::string shaderError_;  // the last compile or link failure

  // Every program of a shader, by the key its handle holds.
  std::unordered_map<uint32_t, std::vector<std::unique_ptr<Program>>> programs_;
  uint32_t nextShaderKey_ = 0;
  uint32_t overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  bool frontFaceInverted_ = false;  // glFrontFace as last set (clockwise unless a pass mirrors)
  uint32_t currentProgram_ = 0;
  // What is bound and set now, so draws skip binds and state changes that change nothing.
  // Texture names are forgotten each frame (a deleted name may come back for another texture).
  std::array<uint32_t, 8> boundTextures_{};  // per unit
  int activeUnit_ = -1;
  struct DrawState {  // a shader's blend, depth test, depth write and culling
    uint8_t blend = 0, ztest = 0, zwrite = 0, cull = 0;
    bool operator==(const DrawState&) const = default;
  };
  DrawState drawState_{};
  bool drawStateKnown_ = false;
  int screenW_ = 0, screenH_ = 0;
  const RenderTexture* target_ = nullptr;
};

}  // namespace Engine
