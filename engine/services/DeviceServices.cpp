/*
 * Answers device requests from memory: switches decide whether a call succeeds, and public lists
 * keep what was asked. The accessor makes this backend on first use when none is installed.
 */
#include "engine/services/DeviceServices.h"


namespace Engine {

// The address is recorded even when opensUrls is false, so a failed open can still be inspected.
bool RecordingDeviceBackend::OpenUrl(const std::string& url) {
  urls.push_back(url);
  return opensUrls;
}

bool RecordingDeviceBackend::SetClipboardText(const std::string& text) {
  if (!hasClipboard) return false;
  clipboard.push_back(text);
  return true;
}

bool RecordingDeviceBackend::Rumble(float strength, uint32_t milliseconds) {
  if (!hasController) return false;
  rumbles.emplace_back(strength, milliseconds);
  return true;
}

uint32_t RecordingDeviceBackend::ShowNotification(const std::string& appName, const std::string& title,
                                                  const std::string& body) {
  if (!hasNotificationService) return 0;
  notifications.push_back({nextId_, appName, title, body});
  // Ids start at 1 and advance only for notifications taken, which keeps 0 free to mean failure.
  return nextId_++;
}

void RecordingDeviceBackend::CloseNotification(uint32_t id) { closed.push_back(id); }

void RecordingDeviceBackend::DisplaySize(int& width, int& height) {
  width = displayWidth;
  height = displayHeight;
}

IDeviceBackend& DeviceServices::Get() {
  if (!backend_) backend_ = std::make_shared<RecordingDeviceBackend>();
  return *backend_;
}

void DeviceServices::Set(std::shared_ptr<IDeviceBackend> backend) { backend_ = std::move(backend); }

}  // namespace Engine
