#include "game/shell/device/ShareBase.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/routine/Wait.h"
#include "game/core/PlayerNotice.h"
#include "game/core/ScreenUtility.h"
#include "game/foundation/Instance.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/PopupParam.h"
#include "game/shell/UIManager.h"

namespace Frostline::Core {

namespace fs = std::filesystem;

namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// The picture's colour at (u, v) in [0, 1), nearest texel; rows bottom to top.
void Sample(const Engine::Texture& tex, float u, float v, uint8_t out[4]) {
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(tex.width())), 0, tex.width() - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(tex.height())), 0, tex.height() - 1);
  std::memcpy(out, &tex.pixels[(static_cast<size_t>(y) * static_cast<size_t>(tex.width()) + static_cast<size_t>(x)) * 4], 4);
}

}  // namespace

bool ShareBase::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  std::vector<uint8_t> png;
  // The rows run bottom to top. The writer's flip is one switch for the whole program (screenshots
  // set it too), so it is set here for every picture rather than assumed.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) return false;
  // Written beside and renamed over: a full disk leaves the old picture, not half of a new one.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.flush();
    if (!out.good()) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

void ShareBase::Start() {
  const fs::path data(Engine::Application::persistentDataPath());
  // Once per run, or again when the data directory was changed (tests, a --data-dir switch).
  if (_IsInit && _SharePath == (data / Path).string()) return;
  _IsInit = true;
  _SharePath = (data / Path).string();
  Engine::Application::EnsureDirectory((data / PathDirectory).string());
}

void ShareBase::Twitter(const std::string& msg, bool isImage, Action<> cb) {
  _CallbackShareComplete = std::move(cb);
  _IsOpenShare = true;
  const Plugins::Outcome outcome = Plugins::ShareTwitter(msg, isImage ? _SharePath : std::string());
  Tell(outcome);
  // The desktop's share is done at once: there is no share sheet to come back from.
  OnCompleteShare(outcome.Ok ? "clipboard" : "");
}

void ShareBase::OnCompleteShare(const std::string& activityType) {
  Engine::Log::Info("OnCompleteShare " + activityType);
  _IsOpenShare = false;
  if (_CallbackShareComplete) {
    Action<> cb = std::move(_CallbackShareComplete);
    _CallbackShareComplete = nullptr;
    cb();
  }
}

void ShareBase::OnApplicationFocus(bool focused) {
  if (focused && _IsOpenShare) OnCompleteShare("");
}

void ShareBase::Tell(const Plugins::Outcome& outcome) {
  last_ = outcome;
  if (outcome.Message.empty()) return;
  // One terminal line: each run of line breaks becomes a space.
  std::string line;
  line.reserve(outcome.Message.size());
  for (char c : outcome.Message) {
    if (c != '\n')
      line += c;
    else if (!line.empty() && line.back() != ' ')
      line += ' ';
  }
  // The terminal gets the whole path in one piece, to copy; a share that kept nothing (no picture,
  // no clipboard, as in a headless run) has nothing there to pick up.
  if (!outcome.Path.empty())
    PlayerNotice::Say("picture saved to " + outcome.Path);
  else if (!outcome.Ok || outcome.Copied)
    PlayerNotice::Say(line);
  auto* ui = Instance::ui();
  if (!ui || !Engine::FindObjectOfType<App::Presenter::MessagePopup>(true)) return;
  auto param = std::make_shared<UI::PopupParam>();
  param->SetParam(App::Presenter::MessagePopup::GetParamOne(outcome.Message));
  ui->Show("MessagePopup", std::move(param));
}

void ShareBase::CreateShareImage(const std::string& sprite, Action<> cb) {
  // The picture is composed on the CPU: the sprite fitted, centred, into a 512 x 512 square on
  // white, so it needs no camera and is the same with or without a GPU.
  std::string error;
  std::shared_ptr<Engine::Texture> tex = sprite.empty() ? nullptr : Engine::RenderAssets::FindTexture(sprite, error);
  std::vector<uint8_t> px(static_cast<size_t>(ShareImageW) * ShareImageH * 4, 255);
  if (tex && tex->width() > 0 && tex->height() > 0 && tex->pixels.size() >= static_cast<size_t>(tex->width()) * tex->height() * 4) {
    const float scale = std::min(float(ShareImageW) / float(tex->width()), float(ShareImageH) / float(tex->height()));
    const float w = float(tex->width()) * scale, h = float(tex->height()) * scale;
    const float x0 = (float(ShareImageW) - w) * 0.5f, y0 = (float(ShareImageH) - h) * 0.5f;
    for (int y = 0; y < ShareImageH; ++y) {
      for (int x = 0; x < ShareImageW; ++x) {
        const float u = (float(x) + 0.5f - x0) / w, v = (float(y) + 0.5f - y0) / h;
        if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
        uint8_t s[4];
        Sample(*tex, u, v, s);
        uint8_t* d = &px[(static_cast<size_t>(y) * ShareImageW + static_cast<size_t>(x)) * 4];
        const int a = s[3];
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a)) / 255);
      }
    }
  } else {
    Engine::Log::Warning("share: no picture for sprite '" + sprite + "'" + (error.empty() ? "" : ": " + error));
  }
  if (!WritePng(_SharePath, ShareImageW, ShareImageH, px)) Engine::Log::Warning("share: cannot write " + _SharePath);
  if (cb) cb();
}

Engine::RoutineHandle ShareBase::CreateScreenShot(Action<std::shared_ptr<Engine::Texture>> cb) {
  return Engine::StartRoutine(*this, ScreenShotRoutine(std::move(cb)));
}

Engine::Routine ShareBase::ScreenShotRoutine(Action<std::shared_ptr<Engine::Texture>> cb) {
  co_await Engine::WaitForEndOfFrame();
  auto* renderer = Engine::World::Current() ? Engine::World::Current()->GetSystem<Engine::RenderSystem>() : nullptr;
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!renderer || !renderer->ReadPixels(nullptr, w, h, px) || w <= 0 || h <= 0) {
    Engine::Log::Warning("share: no screen to take (nothing is rendered)");
    if (cb) cb(nullptr);
    co_return;
  }
  // The bottom strip holds the banner: the picture starts above it (rows run bottom to top).
  const int footer = std::clamp(Utility::ScreenUtility::ScalingHeight(FooterHeight), 0, h - 1);
  const int kept = h - footer;
  auto picture = std::make_shared<Engine::Texture>(w, kept);
  picture->pixels.assign(px.begin() + static_cast<std::ptrdiff_t>(footer) * w * 4, px.end());
  for (size_t i = 3; i < picture->pixels.size(); i += 4) picture->pixels[i] = 255;
  if (!WritePng(_SharePath, w, kept, picture->pixels)) Engine::Log::Warning("share: cannot write " + _SharePath);
  if (cb) cb(picture);
}

Engine::RoutineHandle ShareBase::SavePicture(Action<> cb) {
  return Engine::StartRoutine(*this, SavePictureRoutine(std::move(cb)));
}

Engine::Routine ShareBase::SavePictureRoutine(Action<> cb) {
  const std::string copy = (fs::path(Engine::Application::persistentDataPath()) / "save.png").string();
  std::error_code ec;
  fs::copy_file(_SharePath, copy, fs::copy_options::overwrite_existing, ec);
  co_await Engine::WaitForEndOfFrame();
  if (ec) {
    Tell({false, {}, "The picture was not saved: there is no share picture yet (" + ec.message() + ")."});
  } else {
    Tell(Plugins::SaveImage(copy));
  }
  if (cb) cb();
}

}  // namespace Frostline::Core
