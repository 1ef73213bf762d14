#include "engine/platform/Host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <memory>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopDeviceBackend.h"
#include "engine/platform/SessionBus.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DeviceServices.h"

namespace Engine {

namespace {

KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(int(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_PAUSE:
      return KeyCode::Pause;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

KeyCode MapPadButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyCode::PadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::PadRight;
    default:
      return KeyCode::None;
  }
}

// SDL's axis range to -1..1 (sticks) or 0..1 (triggers).
float PadAxisValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Keeps the GL driver libraries loaded until the process ends. Unloading them at shutdown gains
// nothing, and the few bytes drivers leave behind would show up as unreadable leak reports.
void PinGLDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"dri", "EGL", "libGL", "gallium", "LLVM", "glapi", "gbm"}) {
          if (name.find(part) != std::string::npos) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        }
        return 0;
      },
      nullptr);
}

// Shows a window's frame at the end of its drawing when scene loads follow in the same frame:
// they take tens of milliseconds of the main thread, during which the frame would otherwise wait.
class ShowBeforeLoads final : public System {
 public:
  ShowBeforeLoads(SceneLoader& scenes, std::function<void()> show) : scenes_(scenes), show_(std::move(show)) {}
  void OnEndOfFrame() override {
    if (scenes_.pendingCount() > 0) show_();
  }

 private:
  SceneLoader& scenes_;
  std::function<void()> show_;
};

}  // namespace

struct Host::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
  bool padsInit = false;
  std::vector<SDL_GameController*> pads;  // every controller plugged in
  std::unique_ptr<GLRenderBackend> backend;  // handed to the RenderSystem at Install
  // Present returns with at most this many frames unfinished, one fence each. An off-screen
  // surface's swap is a no-op, so without this nothing stops the driver from queueing frames (and
  // their memory) without bound while it rasterises more slowly than we submit.
  static constexpr int kFramesInFlight = 1;
  std::array<GLsync, kFramesInFlight> fences{};
  int nextFence = 0;

  void ThrottleFrames() {
    GLsync& slot = fences[nextFence];
    if (slot) {
      glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
      glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // hands the frame to the driver now, as a swap would
    nextFence = (nextFence + 1) % kFramesInFlight;
  }
  void DeleteFences() {
    for (GLsync& f : fences) {
      if (f) glDeleteSync(f);
      f = nullptr;
    }
  }
  static constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;  // a stuck driver must not hang us

  // A window's swap waits until the frame is rasterised, then copies it out. Swapping at Present
  // left the rasteriser idle while the next frame was worked out; the swap waits instead at the
  // start of the next frame's drawing (the backend's frame-start hook), so the two overlap.
  // The first frame goes out at once.
  struct PendingSwap {
    SDL_Window* window = nullptr;
    bool pending = false;
    bool shown = false;
    bool showBeforeLoads = true;
    bool shownEarly = false;  // this frame is already out (before its scene loads)
    void Run() {
      if (!pending || !window) return;
      pending = false;
      SDL_GL_SwapWindow(window);
    }
    // The frame just drawn, now. When nothing has been drawn since the last present (its swap
    // still pending), that one goes out instead and this frame shows the same.
    void ShowNow() {
      if (!window || !showBeforeLoads || !shown || shownEarly) return;
      if (!pending) SDL_GL_SwapWindow(window);
      Run();
      shownEarly = true;
    }
  };
  std::shared_ptr<PendingSwap> swap;  // windowed only; shared with the backend's hook
};

Host::Host() : impl_(std::make_unique<Impl>()) {}

Host::~Host() {
  impl_->backend.reset();
  if (impl_->swap) impl_->swap->window = nullptr;
  if (impl_->context) impl_->DeleteFences();
  for (SDL_GameController* pad : impl_->pads) SDL_GameControllerClose(pad);
  if (impl_->padsInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Host::FitPortrait(int dw, int dh, int& w, int& h) {
  // Leave room for window decorations and panels; never larger than the reference screen.
  h = std::min(kReferenceHeight, static_cast<int>(dh * 0.9f));
  w = h * kReferenceWidth / kReferenceHeight;
  if (w > dw) {
    w = static_cast<int>(dw * 0.9f);
    h = w * kReferenceHeight / kReferenceWidth;
  }
  w = std::max(w, 64);
  h = std::max(h, 64);
}

bool Host::hasContext() const { return impl_->context != nullptr; }

bool Host::Open(const HostOptions& opt) {
  options_ = opt;
  width_ = opt.width > 0 ? opt.width : kReferenceWidth;
  height_ = opt.height > 0 ? opt.height : kReferenceHeight;
  const bool wantGL = !opt.headless || opt.render;
  if (wantGL) {
    const bool chosenDriver = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (opt.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // SDL's X11 video connects to the session bus; a session without one must not get one started.
    const bool videoUp = [] {
      SessionBus::NoAutolaunch noBusStarted;
      return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    if (!videoUp) {
      error_ = std::string("cannot start video: ") + SDL_GetError();
      return false;
    }
    impl_->videoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL falls back to an invisible driver when there is no display: a window nobody sees would
    // render forever at full speed. Only a driver the user chose on purpose is kept.
    if (!opt.headless && !chosenDriver && driver &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
      error_ = "no display found (SDL fell back to the '" + std::string(driver) + "' video driver)";
      return false;
    }
    if (!opt.headless && opt.width <= 0) {
      SDL_Rect usable{};
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0) FitPortrait(usable.w, usable.h, width_, height_);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.headless)
      flags |= SDL_WINDOW_HIDDEN;
    else
      flags |= SDL_WINDOW_RESIZABLE | (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width_, height_, flags);
    if (!impl_->window) {
      error_ = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
      error_ = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
      return false;
    }
    PinGLDrivers();
    // Controllers plugged in now arrive as "added" events too, so the pump opens every one.
    if (!opt.headless) impl_->padsInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SDL_GL_SetSwapInterval(opt.vsync && !opt.headless ? 1 : 0);
    SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
    // The off-screen display has no physical size: headless runs keep density 1, the same on
    // every machine.
    if (!opt.headless) ReadDpi();
    impl_->backend = std::make_unique<GLRenderBackend>();
    if (!opt.headless) {
      impl_->swap = std::make_shared<Impl::PendingSwap>();
      impl_->swap->window = impl_->window;
      impl_->swap->showBeforeLoads = showBeforeLoads_;
      impl_->backend->SetFrameStartHook([swap = impl_->swap] { swap->Run(); });
    }
    Log::Debug("host: " + GLRenderBackend::Describe());
  }
  Screen::SetSize(width_, height_);
  Application::SetHeadless(opt.headless);
  // Only a window the player plays in may open the browser, use the clipboard or pop up
  // notifications; other runs keep a recording backend that owns up to having neither a
  // clipboard nor a browser, so no share or link claims to have gone anywhere.
  if (!opt.headless && opt.playerServices) {
    DeviceServices::Set(std::make_shared<DesktopDeviceBackend>());
  } else {
    auto recording = std::make_shared<RecordingDeviceBackend>();
    recording->hasClipboard = false;
    recording->opensUrls = false;
    if (!opt.headless) {
      SDL_DisplayMode mode{};  // the layout still fits the real display
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        recording->displayWidth = mode.w;
        recording->displayHeight = mode.h;
      }
    }
    DeviceServices::Set(std::move(recording));
  }
  return true;
}

void Host::ReadDpi() {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  const int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
  // The drawable may have more pixels than the window has points (high-density displays).
  int points = 0, unused = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &points, &unused);
  const float pixelsPerPoint = points > 0 ? float(width_) / float(points) : 1.0f;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0)
    Screen::SetDpi(hdpi * pixelsPerPoint);
}

void Host::Install(World& world) {
  const bool drawn = impl_->backend != nullptr;
  if (impl_->backend)
    world.AddSystem<RenderSystem>(std::move(impl_->backend));
  else
    world.AddSystem<RenderSystem>();
  // Headless runs stay silent by design; a desktop without a device falls back with one log line.
  if (options_.audio && !options_.headless)
    world.AddSystem<AudioSystem>(std::make_unique<DeferredAudioBackend>(&AudioBackend::CreateDefault));
  else
    world.AddSystem<AudioSystem>();
  InstallStandardSystems(world);
  // Nothing is drawn: bodies that move only for the picture need not move.
  if (!drawn) world.GetSystem<PhysicsWorld>()->simulateCosmetic = false;
  if (impl_->swap) {
    // The swap state is shared, so a world that outlives the host only finds a closed window.
    world.AddSystem<ShowBeforeLoads>(world.GetSystem<AssetSystem>()->scenes(),
                                     [swap = impl_->swap] { swap->ShowNow(); });
  }
}

bool Host::shownEarly() const { return impl_->swap && impl_->swap->shownEarly; }

void Host::SetShowBeforeSceneLoads(bool on) {
  showBeforeLoads_ = on;
  if (impl_->swap) impl_->swap->showBeforeLoads = on;
}

bool Host::PumpEvents(World& world) {
  if (!impl_->videoInit) return true;
  InputState& in = world.input();
  int ww = width_, wh = height_;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &ww, &wh);
  // Window coordinates (top-left origin, points) to pixels with the origin at the bottom left.
  auto toPixels = [&](int x, int y) {
    const float sx = ww > 0 ? float(width_) / float(ww) : 1.0f,
                sy = wh > 0 ? float(height_) / float(wh) : 1.0f;
    return Vector2(float(x) * sx, float(height_) - float(y) * sy);
  };
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.PushPointerDown(toPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.PushPointerUp(toPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        in.PushPointerMove(toPixels(e.motion.x, e.motion.y));
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          impl_->pads.push_back(pad);
          Log::Info(std::string("game controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = impl_->pads.begin(); it != impl_->pads.end(); ++it) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.cdevice.which) continue;
          SDL_GameControllerClose(*it);
          impl_->pads.erase(it);
          Log::Info("game controller disconnected");
          // Nothing stays held or deflected on a controller that is gone.
          for (int k = int(KeyCode::PadA); k <= int(KeyCode::PadRight); ++k) in.PushKeyUp(static_cast<KeyCode>(k));
          for (int a = 0; a < int(InputAxis::Max); ++a) in.PushAxis(static_cast<InputAxis>(a), 0.0f);
          break;
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (KeyCode k = MapPadButton(e.cbutton.button); k != KeyCode::None) in.PushKeyDown(k);
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (KeyCode k = MapPadButton(e.cbutton.button); k != KeyCode::None) in.PushKeyUp(k);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // SDL's stick y grows downwards; the game's grows upwards.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) in.PushAxis(InputAxis::PadLeftY, -PadAxisValue(e.caxis.value));
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) in.PushAxis(InputAxis::PadTriggerLeft, PadAxisValue(e.caxis.value));
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) in.PushAxis(InputAxis::PadTriggerRight, PadAxisValue(e.caxis.value));
        break;
      case SDL_MOUSEWHEEL:
        in.PushScroll(e.wheel.preciseY);
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat)
          if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) in.PushKeyDown(k);
        break;
      case SDL_KEYUP:
        if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) in.PushKeyUp(k);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        in.PushPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        in.PushPause(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            in.PushFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            in.PushFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            in.PushPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            in.PushPause(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
            Screen::SetSize(width_, height_);
            if (!options_.headless) ReadDpi();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return open;
}

bool Host::fullscreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Host::SetFullscreen(bool on) {
  if (!impl_->window || options_.headless) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
}

void Host::Present() {
  if (!impl_->window || !impl_->context) return;
  if (Impl::PendingSwap* swap = impl_->swap.get()) {
    if (swap->shownEarly) {
      swap->shownEarly = false;
      impl_->ThrottleFrames();
      return;
    }
    swap->pending = true;
    if (!swap->shown) swap->Run();
    swap->shown = true;
  } else {
    SDL_GL_SwapWindow(impl_->window);
  }
  impl_->ThrottleFrames();
}

}  // namespace Engine
