#pragma once
// The desktop host: the SDL window and OpenGL 3.3 core context (or none), and the event pump
// that feeds the world's input and the application's focus / pause events. Game controllers
// (hot-plugged) feed the same input: their buttons as keys, the left stick and triggers as axes.
//
//   Host host;
//   if (!host.Open(options)) return 1;
//   World world;
//   host.Install(world);                    // RenderSystem + AudioSystem with the right backends, then
//                                           // the rest (InstallStandardSystems)
//   while (host.PumpEvents(world)) { world.Frame(dt); host.Present(); }
//
// Headless without rendering opens nothing (null renderer, silent audio). Off-screen rendering
// uses SDL's "offscreen" video driver (EGL, no display server) with a hidden window.

#include <memory>
#include <string>

namespace Engine {

class World;
class RenderSystem;

struct HostOptions {
  bool headless = false;  // no window
  bool render = true;     // headless only: render off-screen (for screenshots) instead of not at all
  int width = 0;          // 0: fit the desktop in portrait (windowed) or the reference 640 x 1136
  int height = 0;
  bool fullscreen = false;
  bool vsync = true;
  bool audio = true;  // try to open an audio device
  // False for a window the player only watches (a bot or a replay playing): like a headless run,
  // it gets no clipboard, browser or notifications, so a share it taps goes nowhere of the player's.
  bool playerServices = true;
  std::string title = "Frostline";
};

class Host {
 public:
  static constexpr int kReferenceWidth = 640;
  static constexpr int kReferenceHeight = 1136;

  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // False with `error()` set when the window or context cannot be made.
  bool Open(const HostOptions& options);
  const std::string& error() const { return error_; }
  // Adds the world's RenderSystem and AudioSystem, backed by what was opened, then every other
  // standard system (InstallStandardSystems), the UI drawing through the renderer.
  void Install(World& world);

  // Translates pending events; false once the user closed the window.
  bool PumpEvents(World& world);
  // Shows the frame (swaps buffers); nothing without a context.
  void Present();
  // A window's frame normally goes out at the start of the next frame's drawing (the two overlap),
  // but a frame that ends with scene loads is shown before them: the splash is not held back by
  // the title's load, nor a stage's last frame by the next stage's. Off by the caller when it reads
  // frames back after `World::Frame` (screenshots by frame number).
  void SetShowBeforeSceneLoads(bool on);
  // True after a frame that went out before its scene loads: its pixels have left the back buffer.
  bool shownEarly() const;
  // A window fills the desktop or goes back to its size (nothing headless).
  bool fullscreen() const;
  void SetFullscreen(bool on);

  bool hasContext() const;
  int width() const { return width_; }
  int height() const { return height_; }

  // Window size that fits a desktop of usable height `desktopHeight` in portrait at the
  // reference aspect.
  static void FitPortrait(int desktopWidth, int desktopHeight, int& width, int& height);

 private:
  // The display's dots per inch into Screen (density = dpi / 160); unchanged when SDL has none.
  void ReadDpi();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
  HostOptions options_;
  int width_ = kReferenceWidth, height_ = kReferenceHeight;
  bool audioOpened_ = false;
  bool showBeforeLoads_ = true;
};

}  // namespace Engine
