/*
 * Gathers content errors from several checks into one list and prints it. The full run passes two
 * hooks to the engine's content check, one for the textures of instantiated scenes and one for the
 * game's data rules, and then compiles the shader files which that check listed. The start-up
 * variant runs the data rules alone and returns the errors to its caller. The full run changes the
 * process-wide log switch and data directory, and puts both back before it prints.
 */
#include "app/CheckContent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ContentReport.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/data/ContentRules.h"

namespace Frostline {

namespace {

// Walks up the parents and puts each name in front, giving a path such as "Canvas/Panel/Icon" that
// tells objects of the same name apart.
std::string PathOf(const Engine::GameObject& go) {
  std::string path = go.name();
  for (const Engine::Transform* t = go.transform()->parent(); t; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

// Images draw their textures only when shown, so a missing one would pass the load unnoticed.
void CheckTextures(const std::string& file, Engine::Scene& scene, Engine::AssetSystem& assets,
                   Engine::ContentErrors& errors) {
  auto check = [&](const Engine::GameObject& go, const char* field, const std::string& key) {
    // An empty key names no texture, so there is nothing to look up.
    if (key.empty()) return;
    std::string error;
    if (!Engine::RenderAssets::FindTexture(key, error, &assets.store())) errors.Add(file, PathOf(go), field, error);
  };
  for (Engine::GameObject* root : scene.GetRootGameObjects()) {
    for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true)) {
      check(*image->gameObject(), "Image.sprite", image->sprite);
    }
    for (Engine::RawImage* raw : root->GetComponentsInChildren<Engine::RawImage>(true)) {
      // An image that already holds a texture handle is not checked by its key.
      if (!raw->textureHandle) check(*raw->gameObject(), "RawImage.texture", raw->texture);
    }
  }
}

// Compiles every shader in an off-screen GL context, as the first draw with it would.
void CompileShaders(const Engine::ContentCheckReport& report, Engine::ContentErrors& errors) {
  Engine::HostOptions options;
  options.headless = true;
  options.render = true;
  Engine::Host host;
  // A machine without off-screen GL gets a note, not an error, so the result then rests on the
  // other checks.
  if (!host.Open(options)) {
    std::printf("note: shaders not compiled (no off-screen GL: %s)\n", host.error().c_str());
    return;
  }
  Engine::World world;
  host.Install(world);
  auto* renderer = world.GetSystem<Engine::RenderSystem>();
  auto* gl = renderer ? dynamic_cast<Engine::GLRenderBackend*>(&renderer->backend()) : nullptr;
  if (!gl) return;
  for (const std::string& file : report.checkedFiles) {
    if (std::filesystem::path(file).extension() != ".shader") continue;
    // Shaders are looked up by path without the extension: "fx/snow.shader" becomes "fx/snow".
    const std::string key = file.substr(0, file.size() - std::string(".shader").size());
    std::string error;
    auto shader = Engine::RenderAssets::FindShader(key, error, &Engine::AssetSystem::Get().store());
    if (!shader) continue;  // the load check has named it
    const std::string why = gl->CompileCheck(*shader);
    // The error belongs to the file as a whole, so object and field stay empty.
    if (!why.empty()) errors.Add(file, "", "", why);
  }
}

}  // namespace

Engine::ContentErrors CheckStartupContent(Engine::AssetSystem& assets) {
  Engine::ContentErrors errors;
  // The caller gets the errors as a list and decides how to show them.
  errors.SetLogging(false);
  Data::ContentRules::Check(assets, errors);
  return errors;
}

int RunCheckContent(const std::string& contentDir) {
  // Game code woken during the check may log; only the content errors are the report.
  const bool wasEnabled = Engine::Log::enabled();
  Engine::Log::SetEnabled(false);
  // Scenes bring up the save manager, which reads and writes save files: keep them off the player's.
  std::string pattern = (std::filesystem::temp_directory_path() / "frostline-check-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so from here on pattern is the directory's
  // path. If it fails, the data directory is left unchanged and nothing is removed later.
  const bool tempDir = mkdtemp(pattern.data()) != nullptr;
  const std::string previousDataDir = Engine::Application::persistentDataPath();
  if (tempDir) Engine::Application::SetDataDir(pattern);
  Engine::ContentCheckHooks hooks;
  hooks.instantiated = CheckTextures;
  hooks.whole = [](Engine::AssetSystem& assets, Engine::ContentErrors& errors) {
    Data::ContentRules::Check(assets, errors);
  };
  Engine::ContentCheckReport report = Engine::CheckContent(contentDir, hooks);
  // Has to follow the content check: it takes its shader files from checkedFiles and adds to the
  // same error list.
  CompileShaders(report, report.errors);
  if (tempDir) {
    // Points the game back at its former directory before the temporary one is deleted. The error
    // code overload keeps a failed clean-up from throwing or changing the result.
    Engine::Application::SetDataDir(previousDataDir);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
  }
  Engine::Log::SetEnabled(wasEnabled);
  // Every error, each once: the listing is what there is to mend.
  const std::vector<std::string> lines = ContentReportLines(report.errors.list(), false);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  // Counts the printed lines, so an error found twice counts once here.
  std::printf("checked %zu files: %zu error%s\n", report.checkedFiles.size(), lines.size(),
              lines.size() == 1 ? "" : "s");
  return report.errors.empty() ? 0 : 1;
}

}  // namespace Frostline
