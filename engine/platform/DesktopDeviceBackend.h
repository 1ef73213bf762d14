#pragma once
// The device services on a Linux desktop: the browser, clipboard and controller rumble through
// SDL, notifications through the freedesktop notification service on the session bus. Each
// missing piece (no session bus, no notification daemon, no controller) is a false or a 0 with
// one log line, and play goes on.

#include <memory>

#include "engine/services/DeviceServices.h"

namespace Engine {

class DesktopDeviceBackend : public IDeviceBackend {
 public:
  DesktopDeviceBackend();
  ~DesktopDeviceBackend() override;

  bool OpenUrl(const std::string& url) override;
  bool SetClipboardText(const std::string& text) override;
  bool Rumble(float strength, uint32_t milliseconds) override;
  uint32_t ShowNotification(const std::string& appName, const std::string& title, const std::string& body) override;
  void CloseNotification(uint32_t id) override;
  void DisplaySize(int& width, int& height) override;

 private:
  struct Bus;
  std::unique_ptr<Bus> bus_;
  void* controller_ = nullptr;  // SDL_GameController
  bool controllerInit_ = false;
  bool toldNoController_ = false;
};

}  // namespace Engine
