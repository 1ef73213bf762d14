/*
 * Draws meshes and 2D overlays through OpenGL, creating GPU objects when they are first needed and
 * tagging them with this backend's context number. BeginFrame disposes of discarded objects and
 * forgets remembered bindings, BeginPass binds and clears a target, then Draw picks a program
 * variant, sets its state, uploads the mesh and sends uniforms and textures. DrawOverlay paints on
 * the default framebuffer with state of its own. Remembered GL state and per-program uniform
 * values let draws skip redundant calls, so code that changes GL directly must also invalidate the
 * matching record.
 */
#include "engine/render/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Interleaved layout of a mesh's vertex buffer: 14 floats, 56 bytes, with the fields at byte
// offsets 0, 12, 24, 32 and 48. UploadMesh describes these offsets to GL, and the slots it uses
// must match the attribute locations bound in Build.
struct GLVertex {
  float pos[3];
  float normal[3];
  float uv[2];
  float color[4];
  float uv2[2];
};

// Returns the shader object, which the caller must delete, or 0 after filling `why` and logging
// the message. On failure the object is already deleted here.
GLuint Compile(GLenum type, const std::string& defines, const std::string& src, const std::string& name,
               std::string& why) {
  // GLSL wants #version before anything else, so the defines go between it and the source, where
  // the source's #if tests can see them.
  const std::string full = "#version 330 core\n" + defines + src;
  const char* text = full.c_str();
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    why = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile: " + log;
    Log::Error("shader " + name + ": " + why);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// One linked variant of a shader, with its uniform locations and a record of what those uniforms
// hold. A location of -1 means the linked program has no such active uniform. Variants of the same
// shader differ in `whiteTextures` and each keeps its own record, because uniforms belong to the
// program object.
struct GLRenderBackend::Program {
  GLuint id = 0;
  uint32_t whiteTextures = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint model = -1, view = -1, proj = -1, normalMatrix = -1, cameraPos = -1, lightDir = -1, lightColor = -1,
        ambient = -1;
  // Per shader property, in the shader's order: its uniform and (textures) its _ST uniform.
  std::vector<GLint> property, scaleOffset;
  // What the uniforms hold now (a program keeps its uniforms between draws), so a draw sends only
  // what changed: the pass's matrices and light once per pass, a batch's identity model once.
  struct Held {
    // While `pass` is false the view, projection, camera and light values below mean nothing;
    // `model` guards modelMatrix in the same way.
    bool pass = false, model = false;
    Matrix4x4 view{0.0f}, proj{0.0f}, modelMatrix{0.0f};
    Vector3 cameraPos{0.0f}, lightDir{0.0f};
    Color lightColor, ambient;
    std::vector<Vector4> value;  // per property: its value, or a texture's scale and offset
    std::vector<int> unit;       // per texture property: the unit its sampler reads (-1: unknown)
    std::vector<uint8_t> known;  // per property: `value` is what the uniform holds
  } held;
  // Drops the flags but leaves the old values in place, so the next Draw sends everything again.
  // Needed after uniforms are set without updating `held`, as DrawOverlay does.
  void Forget() {
    held.pass = held.model = false;
    std::fill(held.known.begin(), held.known.end(), uint8_t(0));
    std::fill(held.unit.begin(), held.unit.end(), -1);
  }
  // Looks a uniform up by name and remembers the answer, including -1, so a missing uniform is
  // asked for only once.
  GLint Location(const std::string& n) {
    auto it = uniforms.find(n);
    if (it != uniforms.end()) return it->second;
    const GLint loc = glGetUniformLocation(id, n.c_str());
    uniforms.emplace(n, loc);
    return loc;
  }
};

// Needs a current context, since Describe already queries GL in the initialiser list. The
// overlay's vertex array is set up once here; DrawOverlay later only refills its buffers.
GLRenderBackend::GLRenderBackend() : programCache_(programCacheDir_), driver_(Describe()) {
  static uint32_t contexts = 0;
  // Numbering starts at 1, so a handle whose context is still 0 does not pass Mine. A second
  // backend gets 2, which makes handles created under 1 stale for it.
  context_ = ++contexts;
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glGenBuffers(1, &overlayIbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  // The element buffer binding is stored in the bound vertex array, and each glVertexAttribPointer
  // captures the array buffer bound at that moment. Both binds therefore have to come after the
  // vertex array's and before the attribute setup.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  const GLsizei stride = sizeof(Draw2D::Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Draw2D::Vertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Draw2D::Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Draw2D::Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Draw2D::Vertex, uv2)));
  // Slot 1, the normal, has no array enabled in the overlay's vertex array, so shaders reading it
  // there get this constant.
  glVertexAttrib3f(1, 0.0f, 0.0f, -1.0f);
  // Unbinding keeps later element buffer binds from changing the overlay's vertex array.
  glBindVertexArray(0);
  // Engine meshes wind clockwise seen from the front.
  glFrontFace(GL_CW);
}

// The context must still be current here, because these are GL calls on names that belong to it.
GLRenderBackend::~GLRenderBackend() {
  for (auto& [key, list] : programs_)
    for (auto& p : list) glDeleteProgram(p->id);
  glDeleteBuffers(1, &overlayVbo_);
  glDeleteBuffers(1, &overlayIbo_);
  glDeleteVertexArrays(1, &overlayVao_);
  DeleteGarbage();
}

std::string GLRenderBackend::Describe() {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + ", " + (v ? v : "?");
}

// Frees queued GPU objects that belong to this context. Handles from other contexts are skipped,
// since their names could denote different objects here, and the whole queue is emptied
// afterwards.
void GLRenderBackend::DeleteGarbage() {
  auto& q = GpuGarbage::Queue();
  for (const GpuHandle& h : q) {
    if (h.context != context_) continue;
    switch (h.kind) {
      case GpuHandle::Kind::Mesh:
        glDeleteVertexArrays(1, &h.a);
        glDeleteBuffers(1, &h.b);
        glDeleteBuffers(1, &h.c);
        break;
      case GpuHandle::Kind::Texture:
        glDeleteTextures(1, &h.a);
        break;
      case GpuHandle::Kind::Program: {
        // For programs `a` is the key into programs_, not a GL name, so one handle releases all
        // variants of its shader.
        auto it = programs_.find(h.a);
        if (it != programs_.end()) {
          for (auto& p : it->second) glDeleteProgram(p->id);
          programs_.erase(it);
        }
        break;
      }
      case GpuHandle::Kind::Framebuffer:
        glDeleteFramebuffers(1, &h.a);
        glDeleteRenderbuffers(1, &h.b);
        break;
      case GpuHandle::Kind::None:
        break;
    }
  }
  q.clear();
}

// The order matters: garbage is deleted before the bindings are forgotten, so a texture or program
// name that GL reuses afterwards is not mistaken for the one previously bound.
void GLRenderBackend::BeginFrame(int w, int h) {
  if (frameStart_) frameStart_();
  screenW_ = w;
  screenH_ = h;
  DeleteGarbage();
  // No program has the name 0, so the next Use is sure to call glUseProgram.
  currentProgram_ = 0;
  ForgetBindings();
}

// Changes only the record, not GL itself: the next bind and the next ApplyState then issue their
// calls unconditionally. glGenTextures never returns 0, so a zero entry matches no texture.
void GLRenderBackend::ForgetBindings() {
  boundTextures_.fill(0);
  activeUnit_ = -1;
  drawStateKnown_ = false;
}

// Binds the target, or the default framebuffer when it is null, and clears only the viewport's
// area. A render texture gets its framebuffer object on its first pass in this context, and the
// handle is kept on the texture for later passes.
void GLRenderBackend::BeginPass(const RenderTexture* target, const Rect& vp, CameraClearFlags clear,
                                const Color& bg) {
  target_ = target;
  if (target) {
    if (!Mine(target->framebuffer)) {
      // Creates the texture and allocates its storage if needed; gpu.a has to be a real texture
      // before it can be attached below.
      BindTexture(target, 0);
      GLuint fbo = 0, depth = 0;
      glGenFramebuffers(1, &fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->gpu.a, 0);
      if (target->hasDepth()) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->width(), target->height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
      }
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture incomplete");
      target->framebuffer = {GpuHandle::Kind::Framebuffer, fbo, depth, 0, 0, 1, context_};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.a);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const GLint x = GLint(vp.x), y = GLint(vp.y), w = GLint(vp.width), h = GLint(vp.height);
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering the left
  // half of the screen would also wipe the right half.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // A depth clear writes nothing while the depth mask is off, and a previous draw or overlay may
  // have left it off.
  glDepthMask(GL_TRUE);
  GLbitfield bits = 0;
  if (clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor) {
    // Skybox clears to the background colour just as SolidColor does; other modes leave the colour
    // buffer alone.
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    bits |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (clear == CameraClearFlags::Depth) {
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
  glDisable(GL_SCISSOR_TEST);
  drawStateKnown_ = false;  // the depth mask was set for the clear
}

// Takes `why` by value because it is reshaped into a single line. The text is kept in shaderError_
// for CompileCheck to return, and also filed under the shader's source file when an asset system
// exists.
void GLRenderBackend::ReportShaderFailure(const Shader& shader, std::string why) {
  // Trim the driver's trailing newlines: the report is one line per error.
  while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
  for (char& c : why) {
    if (c == '\n') c = ' ';
  }
  shaderError_ = why;
  // Objects drawn with a broken shader would silently vanish: make it a content error of the file.
  if (AssetSystem* assets = AssetSystem::Find()) {
    std::string file, error;
    if (!assets->store().Resolve(shader.name, file, error)) file = shader.name + ".shader";
    assets->store().errors().Add(file, "", "", why);
  }
}

// Forces the builds that draws would otherwise trigger. A shader that already failed gets only a
// short answer, because shaderError_ may by then describe another shader.
std::string GLRenderBackend::CompileCheck(const Shader& shader) {
  shaderError_.clear();
  if (shader.compileFailed) return "does not compile";
  // The plain program and, where the shader has them, its white-texture variant.
  uint32_t white = 0;
  // Collects all white-capable properties into one mask: if properties 0 and 2 have variants, the
  // mask is 1 | 4 = 5. So the variant checked is the one with all of them white, not each
  // combination.
  for (size_t i = 0; i < shader.properties.size() && i < 32; ++i)
    if (shader.properties[i].whiteVariant) white |= 1u << i;
  if (!Use(shader) || (white && !Use(shader, white))) return shaderError_;
  return std::string();
}

// Finds or builds the variant for this mask and makes it current. Returns null when the shader
// does not compile or link, in which case the previously current program stays in use.
GLRenderBackend::Program* GLRenderBackend::Use(const Shader& shader, uint32_t whiteTextures) {
  if (shader.compileFailed) return nullptr;
  // The key comes from a counter rather than from GL, because one shader may own several program
  // objects. A handle left from an older context is replaced, which leads to a fresh build.
  if (!Mine(shader.gpu)) shader.gpu = {GpuHandle::Kind::Program, ++nextShaderKey_, 0, 0, 0, 1, context_};
  Program* p = nullptr;
  for (const auto& candidate : programs_[shader.gpu.a])
    if (candidate->whiteTextures == whiteTextures) p = candidate.get();
  if (!p && !(p = Build(shader, whiteTextures))) return nullptr;
  if (currentProgram_ != p->id) {
    glUseProgram(p->id);
    currentProgram_ = p->id;
  }
  return p;
}

// Loads the linked program from the cache or compiles it, then looks up its uniforms. A failure
// sets compileFailed on the shader, so Use gives up at once from then on instead of compiling and
// reporting again for each draw.
GLRenderBackend::Program* GLRenderBackend::Build(const Shader& shader, uint32_t whiteTextures) {
  std::string defines;
  // The mask has 32 bits, so later properties get no define. With bit 0 set and property 0 named
  // _MainTex, this adds "#define _MainTex_IS_WHITE". The defines are part of the cache key, which
  // keeps the variants apart.
  for (size_t i = 0; i < shader.properties.size() && i < 32; ++i)
    if (whiteTextures & (1u << i)) defines += "#define " + shader.properties[i].name + "_IS_WHITE\n";
  // The attribute slots below are part of the binary, hence of the key.
  const std::string key = programCache_.enabled()
                              ? ProgramCache::Key(driver_ + "\nattributes 1", defines, shader.vertexSource,
                                                  shader.fragmentSource)
                              : std::string();
  GLuint id = glCreateProgram();
  // The hint only affects a later link, so it has to be set before glLinkProgram.
  if (programCache_.enabled()) glProgramParameteri(id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  if (key.empty() || !programCache_.Load(key, id)) {
    std::string why;
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, shader.vertexSource, shader.name, why);
    // The fragment stage is skipped when the vertex stage fails, so `why` keeps the first error.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, defines, shader.fragmentSource, shader.name, why) : 0;
    if (!vs || !fs) {
      if (vs) glDeleteShader(vs);
      if (fs) glDeleteShader(fs);
      glDeleteProgram(id);
      shader.compileFailed = true;
      ReportShaderFailure(shader, why);
      return nullptr;
    }
    // A rejected binary leaves the program unlinked but usable for a fresh link.
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Attribute locations take effect at link time, so they are bound before it. Slot numbers must
    // agree with the vertex arrays set up in the constructor and in UploadMesh.
    glBindAttribLocation(id, 0, "a_Position");
    glBindAttribLocation(id, 1, "a_Normal");
    glBindAttribLocation(id, 2, "a_UV");
    glBindAttribLocation(id, 3, "a_Color");
    glBindAttribLocation(id, 4, "a_UV2");
    glLinkProgram(id);
    // A shader marked for deletion lives on while attached; detaching first lets it go at once,
    // and the linked program no longer needs it.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      Log::Error("shader " + shader.name + ": link: " + log);
      glDeleteProgram(id);
      shader.compileFailed = true;
      ReportShaderFailure(shader, std::string("does not link: ") + log);
      return nullptr;
    }
    if (!key.empty()) programCache_.Store(key, id);
  }
  auto p = std::make_unique<Program>();
  p->id = id;
  p->whiteTextures = whiteTextures;
  // Locations are known only once the program is linked, so this runs for both cached and freshly
  // built programs.
  p->model = glGetUniformLocation(id, "u_Model");
  p->view = glGetUniformLocation(id, "u_View");
  p->proj = glGetUniformLocation(id, "u_Proj");
  p->normalMatrix = glGetUniformLocation(id, "u_NormalMatrix");
  p->cameraPos = glGetUniformLocation(id, "u_CameraPos");
  p->lightDir = glGetUniformLocation(id, "u_LightDir");
  p->lightColor = glGetUniformLocation(id, "u_LightColor");
  p->ambient = glGetUniformLocation(id, "u_Ambient");
  // These lists are indexed like shader.properties, as are the ones in `held`, and Draw walks them
  // together. The property list must therefore not grow or be reordered after a build.
  for (const ShaderProperty& prop : shader.properties) {
    p->property.push_back(glGetUniformLocation(id, prop.name.c_str()));
    p->scaleOffset.push_back(glGetUniformLocation(id, (prop.name + "_ST").c_str()));
  }
  p->held.value.assign(shader.properties.size(), Vector4(0.0f));
  p->held.unit.assign(shader.properties.size(), -1);
  p->held.known.assign(shader.properties.size(), 0);
  // The pointer stays valid when the list grows, because the list holds owning pointers and the
  // Program itself does not move.
  Program* raw = p.get();
  programs_[shader.gpu.a].push_back(std::move(p));
  return raw;
}

// Leaves the texture bound to the unit, uploading its pixels first when its version has changed.
// Null stands for the white texture.
void GLRenderBackend::BindTexture(const Texture* tex, int unit) {
  if (!tex) tex = Texture::White().get();
  if (!Mine(tex->gpu)) {
    GLuint id = 0;
    glGenTextures(1, &id);
    tex->gpu = {GpuHandle::Kind::Texture, id, 0, 0, 0, 0, context_};
  }
  const bool upload = tex->gpu.version != tex->version();
  // Units beyond the size of boundTextures_ are not remembered, so they are bound again on each
  // call.
  const bool tracked = unit < int(boundTextures_.size());
  // An upload needs the bind even when the record says the texture is there, because another unit
  // may be active and glTexImage2D writes to the active one.
  if (upload || !tracked || boundTextures_[size_t(unit)] != tex->gpu.a) {
    if (activeUnit_ != unit) {
      glActiveTexture(GLenum(GL_TEXTURE0 + unit));
      activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, tex->gpu.a);
    if (tracked) boundTextures_[size_t(unit)] = tex->gpu.a;
  }
  if (upload) {
    const bool alpha = tex->format() == TextureFormat::Alpha8;
    const bool rt = tex->isRenderTexture();
    // Rows are tightly packed. A single-channel texture 3 pixels wide has 3-byte rows, which GL's
    // default alignment of 4 would read as 4 bytes each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With null data GL only allocates the storage, which is what a render texture needs before it
    // is attached.
    const void* data = (!rt && !tex->pixels.empty()) ? tex->pixels.data() : nullptr;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data);
    if (alpha) {
      // Coverage atlases read as white with the coverage in alpha.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Only level 0 exists and GL's default minifying filter expects mipmaps, so the filter has to
    // be set for the texture to be complete. Filter and wrap are applied only together with an
    // upload.
    const GLint filter = tex->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = tex->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    tex->gpu.version = tex->version();
  }
}

// Leaves the mesh's vertex array bound, which Draw relies on for its glDrawElements. The buffers
// are refilled only when the mesh's version has changed.
void GLRenderBackend::UploadMesh(const Mesh& mesh) {
  if (!Mine(mesh.gpu)) {
    GLuint vao = 0, vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const GLsizei stride = sizeof(GLVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GLVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GLVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, uv2)));
    mesh.gpu = {GpuHandle::Kind::Mesh, vao, vbo, ibo, 0, 0, context_};
  } else {
    glBindVertexArray(mesh.gpu.a);
  }
  if (mesh.gpu.version == mesh.version()) return;
  // Scratch storage kept between calls, so repeated uploads do not allocate once it has grown
  // large enough.
  static thread_local std::vector<GLVertex> verts;
  verts.resize(mesh.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    GLVertex& v = verts[i];
    const Vector3& p = mesh.vertices[i];
    // Attribute lists may be shorter than the vertex list; vertices past their end get a normal of
    // (0, 0, -1), zero uvs and white.
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 0, -1);
    const Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    const Vector2 t2 = i < mesh.uv2.size() ? mesh.uv2[i] : Vector2(0.0f);
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}, {t2.x, t2.y}};
  }
  // The array buffer binding is not part of the vertex array, so it has to be restored before
  // filling. The element buffer came back with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, mesh.gpu.b);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GLVertex)), verts.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_DYNAMIC_DRAW);
  mesh.gpu.version = mesh.version();
}

void GLRenderBackend::ApplyState(const Shader& s) {
  // The four settings are compared as one value, so two shaders with equal settings share the
  // state without any GL calls.
  const DrawState state{uint8_t(s.blend), uint8_t(s.ztest), uint8_t(s.zwrite), uint8_t(s.cull)};
  if (drawStateKnown_ && state == drawState_) return;
  drawState_ = state;
  drawStateKnown_ = true;
  if (s.blend == BlendMode::Off) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    if (s.blend == BlendMode::Alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  // The test stays enabled even for Always, because disabling it would also stop depth writes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(s.ztest == DepthTest::Always ? GL_ALWAYS : s.ztest == DepthTest::Less ? GL_LESS : GL_LEQUAL);
  glDepthMask(s.zwrite ? GL_TRUE : GL_FALSE);
  if (s.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
}

// Expects BeginPass to have bound the target. Values are looked up in the item's block first, then
// in the material, then among the globals, and the uniforms are compared with what the program
// already holds.
void GLRenderBackend::Draw(const DrawItem& item, const PassState& pass) {
  // A sub-mesh may be empty for a while (the road's fading part when nothing fades).
  if (item.mesh->GetSubMesh(item.subMesh).count == 0) return;
  const Shader& shader = *item.material->shader();
  const MaterialPropertyBlock& mat = item.material->values();
  // A texture that resolves to plain white picks the variant that does not sample it.
  uint32_t white = 0;
  for (size_t i = 0; i < shader.properties.size() && i < 32; ++i) {
    const ShaderProperty& prop = shader.properties[i];
    if (!prop.whiteVariant) continue;
    // This lookup must choose the same texture as the binding loop below; otherwise a variant that
    // skips sampling could be used for a texture that is not white.
    const MaterialPropertyBlock::Value* bv = item.block ? item.block->Find(prop.name) : nullptr;
    const MaterialPropertyBlock::Value* mv = mat.Find(prop.name);
    const Texture* tex = bv && bv->texture ? bv->texture.get() : (mv ? mv->texture.get() : nullptr);
    if (!tex) tex = Shader::FindGlobalTexture(prop.name);
    if (!tex || tex == Texture::White().get()) white |= 1u << i;
  }
  Program* p = Use(shader, white);
  if (!p) return;
  ApplyState(shader);
  // A mirrored view turns every triangle's winding over: its front faces wind the other way.
  if (pass.invertCulling != frontFaceInverted_) {
    frontFaceInverted_ = pass.invertCulling;
    glFrontFace(frontFaceInverted_ ? GL_CCW : GL_CW);
  }
  UploadMesh(*item.mesh);
  Program::Held& h = p->held;
  if (!h.model || h.modelMatrix != item.model) {
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (p->normalMatrix >= 0) {
      // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale of
      // (2, 1, 1) gives (0.5, 1, 1). It depends only on the model matrix, so it is refreshed
      // together with it.
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    }
    h.modelMatrix = item.model;
    h.model = true;
  }
  if (!h.pass || h.view != pass.view) glUniformMatrix4fv(p->view, 1, GL_FALSE, glm::value_ptr(pass.view));
  if (!h.pass || h.proj != pass.projection) glUniformMatrix4fv(p->proj, 1, GL_FALSE, glm::value_ptr(pass.projection));
  if (p->cameraPos >= 0 && (!h.pass || h.cameraPos != pass.cameraPosition))
    glUniform3fv(p->cameraPos, 1, glm::value_ptr(pass.cameraPosition));
  if (p->lightDir >= 0 && (!h.pass || h.lightDir != pass.lightDirection))
    glUniform3fv(p->lightDir, 1, glm::value_ptr(pass.lightDirection));
  if (p->lightColor >= 0 && (!h.pass || h.lightColor != pass.lightColor))
    glUniform3f(p->lightColor, pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
  if (p->ambient >= 0 && (!h.pass || h.ambient != pass.ambient))
    glUniform3f(p->ambient, pass.ambient.r, pass.ambient.g, pass.ambient.b);
  // Recorded whether or not each uniform exists, since a missing one never needs sending.
  h.view = pass.view;
  h.proj = pass.projection;
  h.cameraPos = pass.cameraPosition;
  h.lightDir = pass.lightDirection;
  h.lightColor = pass.lightColor;
  h.ambient = pass.ambient;
  h.pass = true;
  // Sends a property's value unless its uniform already holds it.
  auto send = [&](size_t i, GLint loc, const Vector4& v, bool isFloat) {
    // For a texture property the slot holds its scale and offset, for others the value itself, so
    // one slot per property is enough. A float is sent from x alone.
    if (h.known[i] && h.value[i] == v) return;
    if (isFloat)
      glUniform1f(loc, v.x);
    else
      glUniform4f(loc, v.x, v.y, v.z, v.w);
    h.value[i] = v;
    h.known[i] = 1;
  };

  int unit = 0;
  for (size_t i = 0; i < shader.properties.size(); ++i) {
    const ShaderProperty& prop = shader.properties[i];
    const GLint loc = p->property[i];
    const MaterialPropertyBlock::Value* bv = item.block ? item.block->Find(prop.name) : nullptr;
    const MaterialPropertyBlock::Value* mv = mat.Find(prop.name);
    if (prop.type == PropertyType::Texture) {
      // The block may set only a texture (sprites) or only an offset; each part falls back alone.
      // The white variant does not sample it, so there is nothing to bind.
      if (i >= 32 || !(white & (1u << i))) {
        const Texture* tex = bv && bv->texture ? bv->texture.get() : (mv ? mv->texture.get() : nullptr);
        if (!tex) tex = Shader::FindGlobalTexture(prop.name);
        BindTexture(tex, unit);
        if (loc >= 0 && h.unit[i] != unit) {
          glUniform1i(loc, unit);
          h.unit[i] = unit;
        }
      }
      const GLint st = p->scaleOffset[i];
      if (st >= 0) send(i, st, bv ? bv->scaleOffset : (mv ? mv->scaleOffset : Vector4(1, 1, 0, 0)), false);
      // Advances even when the bind was skipped, so a property's unit depends only on its place
      // among the texture properties: the second one uses unit 1 in each variant.
      ++unit;
      continue;
    }
    const MaterialPropertyBlock::Value* v = bv ? bv : mv;
    if (loc < 0) continue;
    // Globals are consulted only when neither block nor material sets the property; the shader's
    // own default comes last.
    const Vector4* global = v ? nullptr : Shader::FindGlobal(prop.name);
    send(i, loc, v ? v->value : (global ? *global : prop.value), prop.type == PropertyType::Float);
  }

  const Mesh::SubMesh sm = item.mesh->GetSubMesh(item.subMesh);
  // The last argument is a byte offset into the bound index buffer: a start of 6 gives 6 * 4 = 24.
  glDrawElements(GL_TRIANGLES, GLsizei(sm.count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(uintptr_t(sm.start) * sizeof(uint32_t)));
  ++drawCalls;
  triangles += sm.count / 3;
}

// Draws the list's commands in order, later ones over earlier ones, since the depth test is off.
// All commands share one vertex and one index buffer, filled once before the loop.
void GLRenderBackend::DrawOverlay(const Draw2D& list, int w, int h) {
  if (list.empty()) return;
  static const std::shared_ptr<Shader> ui = Shader::Find("Shaders/UI");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Maps pixels to clip space with the origin at the bottom left: at 800 by 600, the point (400,
  // 300) lands at (0, 0).
  const Matrix4x4 proj = glm::ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
  const Matrix4x4 id(1.0f);
  // Quads may bring their own shader; each switch sets the pixel-space uniforms again. Untextured
  // quads take the shader's variant that skips sampling the white texture, where it has one.
  const Shader* current = nullptr;
  uint32_t currentWhite = 0;
  // Makes the shader current for this texture and sets its uniforms only on a switch. When it
  // returns false, `current` still describes the program in use, so a following command with that
  // shader can carry on.
  auto use = [&](const Shader* shader, const Texture* tex) -> bool {
    uint32_t white = 0;
    if (!tex || tex == Texture::White().get())
      for (size_t i = 0; i < shader->properties.size() && i < 32; ++i)
        if (shader->properties[i].whiteVariant && shader->properties[i].name == "_MainTex") white = 1u << i;
    if (current == shader && currentWhite == white) return true;
    Program* p = Use(*shader, white);
    if (!p) return false;
    current = shader;
    currentWhite = white;
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(id));
    glUniformMatrix4fv(p->view, 1, GL_FALSE, glm::value_ptr(id));
    glUniformMatrix4fv(p->proj, 1, GL_FALSE, glm::value_ptr(proj));
    const GLint color = p->Location("_Color");
    if (color >= 0) glUniform4f(color, 1, 1, 1, 1);
    const GLint st = p->Location("_MainTex_ST");
    if (st >= 0) glUniform4f(st, 1, 1, 0, 0);
    const GLint sampler = p->Location("_MainTex");
    if (sampler >= 0) glUniform1i(sampler, 0);
    p->Forget();  // set here behind the draws' backs
    return true;
  };
  if (!use(ui.get(), nullptr)) return;

  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(Draw2D::Vertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  for (const auto& cmd : list.commands()) {
    if (cmd.indexCount == 0) continue;
    // A shader that does not compile falls back to the plain overlay.
    if (!use(cmd.shader ? cmd.shader : ui.get(), cmd.texture) && !use(ui.get(), cmd.texture)) continue;
    // A negative width means the command is not clipped. The box is in pixels from the bottom
    // left, as glScissor expects.
    if (cmd.clip.width >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(GLint(cmd.clip.x), GLint(cmd.clip.y), GLsizei(cmd.clip.width), GLsizei(cmd.clip.height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    BindTexture(cmd.texture, 0);
    glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(cmd.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
    triangles += cmd.indexCount / 3;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  drawStateKnown_ = false;  // blending, depth and culling set for the overlay
}

void GLRenderBackend::Finish() { glFinish(); }
void GLRenderBackend::Flush() { glFlush(); }

// `rgba` must have room for w * h * 4 bytes; GL fills it from the bottom row up. Returns false for
// a target that has no framebuffer in this context yet. The framebuffer read from stays bound, so
// call BeginPass before drawing again.
bool GLRenderBackend::ReadPixels(const RenderTexture* target, int x, int y, int w, int h, uint8_t* rgba) {
  if (target && !Mine(target->framebuffer)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer.a : 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine
