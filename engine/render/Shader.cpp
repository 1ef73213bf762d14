/*
 * Turns shader text into Shader objects, caches them by key, and holds the values and textures
 * shared between shaders. Find looks in the cache first, then reads the file and hands its text to
 * Parse; a missing or rejected file is cached as the built-in error shader. FindLoaded consults
 * the same cache without touching the disk. Global vectors and global textures live in two
 * separate maps, which ClearGlobals empties together.
 */
#include "engine/render/Shader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// Sets `out` to the value named `word`; false when no name matches.
template <class T>
bool Pick(const std::string& word, std::initializer_list<std::pair<const char*, T>> names, T& out) {
  for (const auto& [name, value] : names) {
    if (word == name) {
      out = value;
      return true;
    }
  }
  // `out` keeps its previous value here, so the @queue case can go on to try a number.
  return false;
}
}  // namespace

// Scans in declaration order, so the first of two properties with the same name wins. The pointer
// refers into `properties` and is valid only until that vector changes.
const ShaderProperty* Shader::FindProperty(const std::string& n) const {
  for (const auto& p : properties)
    if (p.name == n) return &p;
  return nullptr;
}

bool Shader::Parse(const std::string& text, Shader& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Null while in the header. Once a marker sets it, it never goes back to null, so directives
  // must stand before the first section.
  std::string* section = nullptr;
  // Reads lineNo by reference, so the message carries the line being parsed, and returns false so
  // that callers can return the call itself.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Markers are tested before the section check, otherwise @fragment would be copied into the
    // vertex source. The rest of a marker's line is dropped.
    if (line.rfind("@vertex", 0) == 0) {
      section = &out.vertexSource;
      continue;
    }
    if (line.rfind("@fragment", 0) == 0) {
      section = &out.fragmentSource;
      continue;
    }
    if (section) {
      *section += line;
      *section += '\n';
      continue;
    }
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word.rfind("//", 0) == 0) continue;
    std::string arg;
    if (word == "@property") {
      ShaderProperty p;
      std::string type;
      if (!(words >> p.name >> type)) return fail("@property needs a name and a type");
      if (type == "float") {
        p.type = PropertyType::Float;
        words >> p.value.x;
      } else if (type == "color" || type == "vector") {
        p.type = type == "color" ? PropertyType::Color : PropertyType::Vector;
        // Set before reading, because extraction leaves a missing trailing number untouched:
        // `color 1 0 0` keeps the alpha given here.
        if (type == "color") p.value = Vector4(1.0f);
        words >> p.value.x >> p.value.y >> p.value.z >> p.value.w;
      } else if (type == "texture") {
        p.type = PropertyType::Texture;
        if (!(words >> p.texture)) p.texture = "white";
      } else {
        return fail("unknown property type '" + type + "'");
      }
      out.properties.push_back(p);
    } else if (word == "@queue") {
      words >> arg;
      if (!Pick(arg,
                {{"geometry", RenderQueue::Geometry},
                 {"transparent", RenderQueue::Transparent},
                 {"overlay", RenderQueue::Overlay}},
                out.queue)) {
        // Not a known name, so it is read as a number: `@queue 2450` stores 2450. std::stoi throws
        // when it finds no number or one out of range, and that becomes a parse error.
        try {
          out.queue = std::stoi(arg);
        } catch (...) {
          return fail("bad queue '" + arg + "'");
        }
      }
    } else if (word == "@blend") {
      words >> arg;
      if (!Pick(arg,
                {{"off", BlendMode::Off}, {"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}},
                out.blend))
        return fail("unknown blend '" + arg + "'");
    } else if (word == "@zwrite") {
      words >> arg;
      if (!Pick(arg, {{"on", true}, {"off", false}}, out.zwrite)) return fail("zwrite is on or off");
    } else if (word == "@ztest") {
      words >> arg;
      if (!Pick(arg, {{"lequal", DepthTest::LessEqual}, {"less", DepthTest::Less}, {"always", DepthTest::Always}}, out.ztest))
        return fail("unknown ztest '" + arg + "'");
    } else if (word == "@cull") {
      words >> arg;
      if (!Pick(arg, {{"back", CullMode::Back}, {"off", CullMode::Off}, {"front", CullMode::Front}},
                out.cull))
        return fail("unknown cull '" + arg + "'");
    } else {
      return fail("unknown directive '" + word + "'");
    }
  }
  if (out.vertexSource.empty() || out.fragmentSource.empty()) {
    lineNo = 0;
    return fail("needs both @vertex and @fragment sections");
  }
  // Done after the loop because both sources must be complete. For _MainTex it looks for the plain
  // text _MainTex_IS_WHITE, so a mention inside a GLSL comment counts too.
  for (ShaderProperty& p : out.properties) {
    const std::string macro = p.name + "_IS_WHITE";
    p.whiteVariant = p.type == PropertyType::Texture && (out.vertexSource.find(macro) != std::string::npos ||
                                                         out.fragmentSource.find(macro) != std::string::npos);
  }
  return true;
}

namespace {

std::shared_ptr<Shader> ErrorShader() {
  // Built on first use and then shared, so comparing pointers with this one instance is enough to
  // recognise a failed load.
  static std::shared_ptr<Shader> s = [] {
    auto sh = std::make_shared<Shader>();
    std::string err;
    Shader::Parse(
        "@vertex\n"
        "layout(location=0) in vec3 a_Position;\nuniform mat4 u_Model, u_View, u_Proj;\n"
        "void main(){ gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0); }\n"
        "@fragment\nout vec4 o_Color;\nvoid main(){ o_Color = vec4(1.0, 0.0, 1.0, 1.0); }\n",
        *sh, err);
    sh->name = "Error";
    return sh;
  }();
  return s;
}

}  // namespace

namespace {
std::unordered_map<std::string, std::shared_ptr<Shader>>& FoundShaders() {
  static std::unordered_map<std::string, std::shared_ptr<Shader>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<Shader> Shader::FindLoaded(const std::string& key) {
  const auto& cache = FoundShaders();
  auto it = cache.find(key);
  // A failed load is in the cache as the error shader, so it has to be told apart from a real one
  // here.
  return it != cache.end() && it->second != ErrorShader() ? it->second : nullptr;
}

std::shared_ptr<Shader> Shader::Find(const std::string& key) {
  auto& cache = FoundShaders();
  // Failures are returned from here too: a bad key is logged once, and its file is not read again.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::string path = Application::contentPath() + "/" + key + ".shader";
  std::ifstream file(path);
  std::shared_ptr<Shader> shader;
  if (!file) {
    Log::Error("shader: no file for '" + key + "' (" + path + ")");
    shader = ErrorShader();
  } else {
    std::stringstream ss;
    ss << file.rdbuf();
    // A fresh object for each load, since Parse can fail after filling part of it; on error it is
    // simply discarded.
    auto s = std::make_shared<Shader>();
    std::string error;
    if (Shader::Parse(ss.str(), *s, error)) {
      s->name = key;
      shader = s;
    } else {
      Log::Error("shader: " + path + ": " + error);
      shader = ErrorShader();
    }
  }
  cache[key] = shader;
  return shader;
}

}  // namespace Engine

namespace Engine {

namespace {
std::unordered_map<std::string, Vector4>& Globals() {
  static std::unordered_map<std::string, Vector4> globals;
  return globals;
}
std::unordered_map<std::string, std::shared_ptr<Texture>>& GlobalTextures() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  return textures;
}
}  // namespace

void Shader::SetGlobalVector(const std::string& name, const Vector4& v) { Globals()[name] = v; }

// The pointer leads into the map: a later set of the same name changes the value behind it, and
// ClearGlobals leaves it dangling.
const Vector4* Shader::FindGlobal(const std::string& name) {
  const auto& g = Globals();
  if (g.empty()) return nullptr;
  auto it = g.find(name);
  return it == g.end() ? nullptr : &it->second;
}

// Passing null for a name with no entry adds nothing; for an existing one it releases this map's
// hold on the texture.
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  auto& g = GlobalTextures();
  auto it = g.find(name);
  if (it != g.end())
    it->second = std::move(texture);  // kept as an empty entry: publishing each frame allocates nothing
  else if (texture)
    g.emplace(name, std::move(texture));
}

const Texture* Shader::FindGlobalTexture(const std::string& name) {
  const auto& g = GlobalTextures();
  if (g.empty()) return nullptr;  // the usual case: no lookup per draw
  auto it = g.find(name);
  // An emptied entry gives null just like a missing one. The raw pointer does not keep the texture
  // alive once the entry is replaced or cleared.
  return it == g.end() ? nullptr : it->second.get();
}

void Shader::ClearGlobals() {
  Globals().clear();
  GlobalTextures().clear();
}

}  // namespace Engine
