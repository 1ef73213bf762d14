// The renderer's content: its components and their serialized fields, the Rect and procedural-mesh
// field types, and the asset kinds it loads (materials, textures, sprites, shaders).
#include <fstream>
#include <sstream>

#include "engine/assets/ContentStore.h"
#include "engine/assets/Registration.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/Font.h"

// Makes the renderer's types readable from and writable to JSON content, by filling the registries
// as the program starts. The constant at the end runs three steps in order: field codecs, then
// asset loaders, then component fields. Loaders turn a source file into a shared object, or return
// null with an error. A material names its shader, so its loader finds that first and then checks
// every property against what the shader declares. Shaders, textures and fonts named by key inside
// content are looked up through RenderAssets, so the renderer's own names work there as well as
// store keys.
FL_ENUM(Engine::CameraClearFlags, Skybox, SolidColor, Depth, Nothing)
FL_ENUM(Engine::LightType, Directional)
FL_ENUM(Engine::TextAlignment, Left, Center, Right)
FL_ENUM(Engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight)

namespace Engine {

namespace {

// --- Field types ---------------------------------------------------------------------------------

// [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..} (camera viewports, UV rects).
bool ReadRect(const Json& j, Rect& r, ReadContext& ctx) {
  // The order must match both f and the Rect built below, since the names pair with the floats by
  // position.
  static const char* const names[] = {"x", "y", "width", "height"};
  // Starts from the rect's present values, so whatever ReadFloats leaves untouched keeps them. The
  // rect itself is assigned only after a successful read.
  float f[4] = {r.x, r.y, r.width, r.height};
  if (!detail::ReadFloats(j, f, 4, names, ctx)) return false;
  r = Rect{f[0], f[1], f[2], f[3]};
  return true;
}

// Runs first of the three steps and returns true so that the && chain at the end goes on to the
// next.
bool RegisterFieldTypes() {
  // Writing gives the array form even when the value was read from the object form.
  FieldTypes::Register<Rect>(ReadRect, [](const Rect& r, const WriteContext&) {
    return Json::array({r.x, r.y, r.width, r.height});
  });
  // {"shape": "Box", "size": [1, 2, 1], ...}: members named override, the rest are kept.
  static TypeInfo spec;
  // The spec is static because the reader and writer registered below use it long after this
  // function has returned; it is also what lets those lambdas name it without a capture.
  AddCustomField<ProceduralMeshDesc>(
      spec, "shape",
      [](ProceduralMeshDesc& s, const Json& j, ReadContext& ctx) {
        return FieldCodec<std::string>::Read(j, s.shape, ctx);
      },
      [](const ProceduralMeshDesc& s, const WriteContext&) { return Json(s.shape); });
  AddCustomField<ProceduralMeshDesc>(
      spec, "size",
      [](ProceduralMeshDesc& s, const Json& j, ReadContext& ctx) {
        // Two numbers for the flat shapes, three for a box.
        Vector3 v(1.0f);
        // [2, 3] becomes (2, 3, 1) and a plain 2 becomes (2, 2, 2); anything else, three numbers
        // included, is left to the Vector3 codec to accept or refuse.
        if (j.is_array() && j.size() == 2) {
          Vector2 v2;
          if (!FieldCodec<Vector2>::Read(j, v2, ctx)) return false;
          v = Vector3(v2, 1.0f);
        } else if (j.is_number()) {
          v = Vector3(j.get<float>());
        } else if (!FieldCodec<Vector3>::Read(j, v, ctx)) {
          return false;
        }
        // Reached only after a good read, so a refused size leaves the earlier one in place.
        s.size = v;
        return true;
      },
      [](const ProceduralMeshDesc& s, const WriteContext& w) {
        // The size may be unset; the null written for it is dropped by the record's writer below.
        return s.size ? FieldCodec<Vector3>::Write(*s.size, w) : Json(nullptr);
      });
  // These strings are the JSON keys, so renaming one breaks content that already uses it.
  AddOptionalField(spec, "radius", &ProceduralMeshDesc::radius);
  AddOptionalField(spec, "height", &ProceduralMeshDesc::height);
  AddOptionalField(spec, "depth", &ProceduralMeshDesc::depth);
  AddOptionalField(spec, "tube", &ProceduralMeshDesc::tube);
  AddOptionalField(spec, "innerRadius", &ProceduralMeshDesc::innerRadius);
  AddOptionalField(spec, "segments", &ProceduralMeshDesc::segments);
  AddOptionalField(spec, "sides", &ProceduralMeshDesc::sides);
  AddOptionalField(spec, "points", &ProceduralMeshDesc::points);
  AddOptionalField(spec, "divisions", &ProceduralMeshDesc::divisions);
  AddCustomField<ProceduralMeshDesc>(
      spec, "outline",
      [](ProceduralMeshDesc& s, const Json& j, ReadContext& ctx) {
        return FieldCodec<std::vector<Vector2>>::Read(j, s.outline, ctx);
      },
      [](const ProceduralMeshDesc& s, const WriteContext& w) {
        return FieldCodec<std::vector<Vector2>>::Write(s.outline, w);
      });
  FieldTypes::Register<ProceduralMeshDesc>(
      [](const Json& j, ProceduralMeshDesc& out, ReadContext& ctx) {
        // Reads into a copy, so a failed read or an invalid result leaves the target as it was.
        // With a target of shape Box and the JSON {"size": 3}, the copy stays a Box and gets size
        // (3, 3, 3).
        ProceduralMeshDesc next = out;
        if (!detail::ReadRecord(spec, &next, j, ctx)) return false;
        // Validates the merged description, not the JSON alone, because a new member may not fit
        // the ones that were kept. An empty string means it is valid.
        if (std::string why = next.Validate(); !why.empty()) return ctx.Fail(why);
        out = std::move(next);
        return true;
      },
      [](const ProceduralMeshDesc& s, const WriteContext& w) {
        Json out = Json::object();
        for (const auto& f : spec.fields) {
          Json v = f.write(&s, w);
          // Leaves out unset members and empty lists: an unset size gives null and an empty
          // outline gives an empty array, and neither key is written.
          if (!v.is_null() && !(v.is_array() && v.empty())) out[f.name] = std::move(v);
        }
        return out;
      });
  // The element type of the particle system's "bursts" field, registered before the component that
  // uses it.
  RegisterRecord<ParticleSystem::Burst>("ParticleSystem.Burst", [](auto& b, TypeInfo&) {
    b.Field("time", &ParticleSystem::Burst::time);
    b.Field("count", &ParticleSystem::Burst::count);
  });
  return true;
}

// --- Asset kinds ---------------------------------------------------------------------------------

std::shared_ptr<Texture> LoadTexture(const AssetSource& src, std::string& error) {
  // The image is opened by src.path, while messages name it by src.file.
  auto t = Texture::Load(src.path);
  if (!t) {
    error = src.file + ": not a readable image";
    return nullptr;
  }
  t->name = src.key;
  // Texture assets tile (materials scroll and repeat them, raw images scroll their UV rect).
  t->wrap = WrapMode::Repeat;
  return t;
}

std::shared_ptr<Sprite> LoadSprite(const AssetSource& src, std::string& error) {
  // LoadTexture has already filled the error when it returns null, so the sprite loader just
  // passes the null on. It also sets Repeat, which is why the clamp has to come after it.
  auto t = LoadTexture(src, error);
  if (t) t->wrap = WrapMode::Clamp;  // a sprite's edges must not bleed into each other
  return t ? Sprite::Create(std::move(t)) : nullptr;
}

std::shared_ptr<Shader> LoadShader(const AssetSource& src, std::string& error) {
  std::ifstream file(src.path);
  std::stringstream text;
  text << file.rdbuf();
  auto s = std::make_shared<Shader>();
  std::string why;
  // A file that did not open fails the first test, so nothing is parsed and the reason stays
  // empty; that is how the message below tells an unreadable file from a syntax error.
  if (!file || !Shader::Parse(text.str(), *s, why)) {
    error = src.file + ": " + (why.empty() ? "cannot be read" : why);
    return nullptr;
  }
  s->name = src.key;
  return s;
}

// {"Shader": "Shaders/Lit", "RenderQueue": 3000,
//  "Properties": {"_Color": [1, 0, 0, 1], "_RimPower": 2, "_MainTex": "Textures/Ice"},
//  "TextureScale": {"_MainTex": [4, 1]}, "TextureOffset": {"_MainTex": [0, 0.5]}}
std::shared_ptr<Material> LoadMaterial(const AssetSource& src, std::string& error) {
  // Two levels of failure: an unreadable file, a missing "Shader" string or a shader that cannot
  // be found gives no material at all. Later mistakes are reported through the context and
  // skipped, and the material is still returned with the rest of its values.
  Json doc;
  if (!ContentStore::ReadJsonFile(src.path, doc, error)) {
    // ReadJsonFile has put its reason into the error; the file's name goes in front of it.
    error = src.file + ": " + error;
    return nullptr;
  }
  // Tested left to right, so "Shader" is looked up only in an object that has it.
  if (!doc.is_object() || !doc.contains("Shader") || !doc["Shader"].is_string()) {
    error = src.file + ": a material is written {\"Shader\": \"Shaders/Lit\", \"Properties\": {...}}";
    return nullptr;
  }
  ReadContext ctx;
  ctx.errors = &src.errors;
  ctx.file = src.file;
  ctx.store = &src.store;
  // The field name is updated before each later read, so that a message points at the entry that
  // caused it.
  ctx.field = "Shader";
  std::string why;
  std::shared_ptr<Shader> shader =
      RenderAssets::FindShader(doc["Shader"].get<std::string>(), why, &src.store);
  if (!shader) {
    error = src.file + ": Shader: " + why;
    return nullptr;
  }
  auto m = std::make_shared<Material>(shader);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    ctx.field = key;
    // Already read above: the properties can be checked only once the shader is known, wherever
    // its key stands in the document.
    if (key == "Shader") continue;
    if (key == "RenderQueue") {
      int q = 0;
      // A value of RenderQueue::Transparent or more moves the material to RenderSystem's second
      // list, drawn after the opaque one and far to near within equal queue and order.
      if (FieldCodec<int>::Read(*it, q, ctx)) m->SetRenderQueue(q);
      continue;
    }
    if (key != "Properties" && key != "TextureScale" && key != "TextureOffset") {
      ctx.Fail("unknown key (expected Shader, RenderQueue, Properties, TextureScale, TextureOffset)");
      continue;
    }
    if (!it->is_object()) {
      ctx.Fail("expected an object of shader properties");
      continue;
    }
    for (auto p = it->begin(); p != it->end(); ++p) {
      // Gives messages a full path such as "Properties._Color".
      ctx.field = key + "." + p.key();
      // Looked up for all three sections, so a misspelt name is reported, not silently stored.
      const ShaderProperty* prop = shader->FindProperty(p.key());
      if (!prop) {
        ctx.Fail("shader '" + shader->name + "' has no property '" + p.key() + "'");
        continue;
      }
      if (key != "Properties") {
        Vector2 v;
        // Scale and offset make sense only for textures, so the declared type is checked before
        // the value is read.
        if (prop->type != PropertyType::Texture) {
          ctx.Fail("not a texture property");
        } else if (FieldCodec<Vector2>::Read(*p, v, ctx)) {
          key == "TextureScale" ? m->SetTextureScale(p.key(), v) : m->SetTextureOffset(p.key(), v);
        }
        continue;
      }
      // The shader's declared type picks the codec, not the look of the JSON: [1, 0, 0, 1] is read
      // as a colour or as a vector depending on the declaration. A value that fails to read is not
      // set.
      switch (prop->type) {
        case PropertyType::Float: {
          float f = 0;
          if (FieldCodec<float>::Read(*p, f, ctx)) m->SetFloat(p.key(), f);
          break;
        }
        case PropertyType::Color: {
          Color c;
          if (FieldCodec<Color>::Read(*p, c, ctx)) m->SetColor(p.key(), c);
          break;
        }
        case PropertyType::Vector: {
          Vector4 v(0.0f);
          if (FieldCodec<Vector4>::Read(*p, v, ctx)) m->SetVector(p.key(), v);
          break;
        }
        case PropertyType::Texture: {
          // An explicit null sets the property to no texture and is not an error, unlike a key
          // that finds nothing.
          if (p->is_null()) {
            m->SetTexture(p.key(), nullptr);
          } else if (!p->is_string()) {
            ctx.Fail("expected a texture key");
          } else if (auto t = RenderAssets::FindTexture(p->get<std::string>(), why, &src.store)) {
            m->SetTexture(p.key(), std::move(t));
          } else {
            // FindTexture left its reason here when it returned null.
            ctx.Fail(why);
          }
          break;
        }
      }
    }
  }
  return m;
}

bool RegisterAssetKinds() {
  AssetLoaders::Register<Material>("Material", {".mat"}, LoadMaterial);
  // Texture and Sprite share their extensions, so the requested type decides which loader runs:
  // the same image tiles as a Texture and clamps as a Sprite.
  AssetLoaders::Register<Texture>("Texture", {".png", ".jpg", ".tga"}, LoadTexture);
  AssetLoaders::Register<Sprite>("Sprite", {".png", ".jpg", ".tga"}, LoadSprite);
  AssetLoaders::Register<Shader>("Shader", {".shader"}, LoadShader);
  return true;
}

// --- Components ----------------------------------------------------------------------------------

template <class T>
void RendererFields(TypeBuilder<T>& b) {
  // These members belong to the Renderer base, so each renderer component below calls this helper
  // first. When drawing unbatched renderers, a submesh past the end of the list takes the last
  // material: with two materials, submesh 4 uses index 1. An empty list draws nothing.
  b.Field("sharedMaterials", &Renderer::sharedMaterials);
  // Any layer but "Default" is scaled by 1 << 20 before the order is added: layer value 2 with
  // order 5 sorts as 2097157.
  b.Field("sortingLayerName", &Renderer::sortingLayerName);
  b.Field("sortingOrder", &Renderer::sortingOrder);
}

bool RegisterComponents() {
  RegisterComponent<Camera>("Camera", [](auto& b, TypeInfo&) {
    b.Field("orthographic", &Camera::orthographic);
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("fieldOfView", &Camera::fieldOfView);
    b.Field("nearClipPlane", &Camera::nearClipPlane);
    b.Field("farClipPlane", &Camera::farClipPlane);
    // Cameras draw in ascending depth, so a higher one draws over the lower ones on the same
    // target.
    b.Field("depth", &Camera::depth);
    b.Field("clearFlags", &Camera::clearFlags);
    b.Field("backgroundColor", &Camera::backgroundColor);
    // The camera keeps a plain integer, so the accessors wrap it in a LayerMask to use that type's
    // codec. The template keyword is needed because b's type depends on the generic lambda.
    b.template Property<LayerMask>(
        "cullingMask", [](const Camera& c) { return LayerMask(c.cullingMask); },
        [](Camera& c, const LayerMask& m) { c.cullingMask = m.value; });
    // In fractions of the camera's output from the bottom left: [0.5, 0, 0.5, 1] is the right
    // half.
    b.Field("rect", &Camera::rect);
  });
  RegisterComponent<Light>("Light", [](auto& b, TypeInfo&) {
    b.Field("type", &Light::type);
    b.Field("color", &Light::color);
    b.Field("intensity", &Light::intensity);
  });
  RegisterComponent<MeshFilter>("MeshFilter", [](auto& b, TypeInfo&) {
    // Goes through SetProcedural instead of writing a member, so the filter takes part in the
    // change.
    b.template Property<ProceduralMeshDesc>(
        "mesh", [](const MeshFilter& f) { return f.procedural(); },
        [](MeshFilter& f, const ProceduralMeshDesc& s) { f.SetProcedural(s); });
  });
  RegisterComponent<MeshRenderer>("MeshRenderer", [](auto& b, TypeInfo&) { RendererFields(b); });
  RegisterComponent<SpriteRenderer>("SpriteRenderer", [](auto& b, TypeInfo&) {
    RendererFields(b);
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color);
    b.Field("flipX", &SpriteRenderer::flipX);
    b.Field("flipY", &SpriteRenderer::flipY);
    b.Field("size", &SpriteRenderer::size);
  });
  RegisterComponent<TextMesh>("TextMesh", [](auto& b, TypeInfo& info) {
    RendererFields(b);
    b.Field("text", &TextMesh::text);
    // A font is stored as its key, so it needs its own reader and writer.
    AddCustomField<TextMesh>(
        info, "font",
        [](TextMesh& t, const Json& j, ReadContext& ctx) {
          if (j.is_null()) {
            t.font.reset();
            return true;
          }
          if (!j.is_string()) return ctx.Fail("expected a font key");
          std::string why;
          // "Latin" and "Chinese" are answered before any store is asked; for other keys a null
          // store here means the current world's.
          auto f = RenderAssets::FindFont(j.get<std::string>(), why, ctx.store);
          if (!f) return ctx.Fail(why);
          // Replaced only once the new font is found, so a bad key keeps the old one.
          t.font = std::move(f);
          return true;
        },
        [](const TextMesh& t, const WriteContext&) { return t.font ? Json(t.font->name()) : Json(nullptr); });
    b.Field("fontSize", &TextMesh::fontSize);
    b.Field("characterSize", &TextMesh::characterSize);
    b.Field("lineSpacing", &TextMesh::lineSpacing);
    b.Field("color", &TextMesh::color);
    b.Field("anchor", &TextMesh::anchor);
    b.Field("alignment", &TextMesh::alignment);
  });
  RegisterComponent<LineRenderer>("LineRenderer", [](auto& b, TypeInfo&) {
    RendererFields(b);
    b.Field("positions", &LineRenderer::positions);
    b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    b.Field("loop", &LineRenderer::loop);
    b.Field("startWidth", &LineRenderer::startWidth);
    b.Field("endWidth", &LineRenderer::endWidth);
    b.Field("startColor", &LineRenderer::startColor);
    b.Field("endColor", &LineRenderer::endColor);
  });
  RegisterComponent<TrailRenderer>("TrailRenderer", [](auto& b, TypeInfo&) {
    RendererFields(b);
    b.Field("time", &TrailRenderer::time);
    b.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.Field("emitting", &TrailRenderer::emitting);
    b.Field("startWidth", &TrailRenderer::startWidth);
    b.Field("endWidth", &TrailRenderer::endWidth);
    b.Field("startColor", &TrailRenderer::startColor);
    b.Field("endColor", &TrailRenderer::endColor);
  });
  RegisterComponent<ParticleSystem>("ParticleSystem", [](auto& b, TypeInfo&) {
    RendererFields(b);
    b.Field("duration", &ParticleSystem::duration);
    b.Field("loop", &ParticleSystem::loop);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("startLifetime", &ParticleSystem::startLifetime);
    b.Field("startSpeed", &ParticleSystem::startSpeed);
    b.Field("startSize", &ParticleSystem::startSize);
    b.Field("startColor", &ParticleSystem::startColor);
    b.Field("rateOverTime", &ParticleSystem::rateOverTime);
    // Each element is read as the ParticleSystem.Burst record registered with the field types.
    b.Field("bursts", &ParticleSystem::bursts);
    b.Field("gravityModifier", &ParticleSystem::gravityModifier);
    b.Field("coneAngle", &ParticleSystem::coneAngle);
    b.Field("radius", &ParticleSystem::radius);
    b.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    b.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    b.Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart);
    b.Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd);
    b.Field("maxParticles", &ParticleSystem::maxParticles);
    b.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  });
  return true;
}

// Runs during static initialisation, and && keeps the three steps in order. The functions sit in
// an unnamed namespace, so no other source file can call them; this constant is what sets them
// off, though nothing reads its value.
[[maybe_unused]] const bool registered = RegisterFieldTypes() && RegisterAssetKinds() && RegisterComponents();

}  // namespace

}  // namespace Engine
