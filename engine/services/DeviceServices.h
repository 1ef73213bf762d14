#pragma once
// What a desktop offers in place of a phone's device calls: the browser, the clipboard, a game
// controller's rumble, desktop notifications and the display's size. The game reaches them only
// through this interface, so headless runs and tests never open a browser or pop up a
// notification: until a host installs the desktop backend, a recording one keeps every request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class IDeviceBackend {
 public:
  virtual ~IDeviceBackend() = default;
  // Opens the address in the desktop's browser; false when that failed.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Puts the text on the clipboard; false when there is none.
  virtual bool SetClipboardText(const std::string& text) = 0;
  // Rumbles a connected game controller (strength 0..1); false when none can.
  virtual bool Rumble(float strength, uint32_t milliseconds) = 0;
  // Shows a desktop notification; its id, or 0 when no notification service took it.
  virtual uint32_t ShowNotification(const std::string& appName, const std::string& title,
                                    const std::string& body) = 0;
  // Removes a notification shown before (nothing when it is gone already).
  virtual void CloseNotification(uint32_t id) = 0;
  // The display's size in pixels (0 x 0 when unknown).
  virtual void DisplaySize(int& width, int& height) = 0;
};

// Keeps every request; what each call answers can be set, to try the failure paths.
class RecordingDeviceBackend : public IDeviceBackend {
 public:
  struct Notification {
    uint32_t id = 0;
    std::string appName, title, body;
  };
  std::vector<std::string> urls;
  std::vector<std::string> clipboard;
  std::vector<std::pair<float, uint32_t>> rumbles;
  std::vector<Notification> notifications;  // shown, in order
  std::vector<uint32_t> closed;

  bool opensUrls = true;
  bool hasClipboard = true;
  bool hasController = false;
  bool hasNotificationService = true;
  int displayWidth = 0, displayHeight = 0;

  bool OpenUrl(const std::string& url) override;
  bool SetClipboardText(const std::string& text) override;
  bool Rumble(float strength, uint32_t milliseconds) override;
  uint32_t ShowNotification(const std::string& appName, const std::string& title, const std::string& body) override;
  void CloseNotification(uint32_t id) override;
  void DisplaySize(int& width, int& height) override;

 private:
  uint32_t nextId_ = 1;
};

class DeviceServices {
 public:
  // The backend in use: the one set, else a recording one.
  static IDeviceBackend& Get();
  // Null goes back to a fresh recording backend.
  static void Set(std::shared_ptr<IDeviceBackend> backend);

 private:
  static inline std::shared_ptr<IDeviceBackend> backend_;
};

}  // namespace Engine
