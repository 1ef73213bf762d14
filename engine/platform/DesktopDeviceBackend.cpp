/*
 * Carries out device requests on the desktop: links, clipboard, rumble and display size go
 * straight to SDL, notifications go out as D-Bus method calls. Both the controller and the bus
 * connection are opened on first need and then kept in the object. A notification's text is
 * cleaned, packed into a message and sent through Bus::Call, which connects if necessary and
 * blocks for the reply. The id in that reply is what CloseNotification later takes.
 */
#include "engine/platform/DesktopDeviceBackend.h"

#include <SDL.h>
#include <dbus/dbus.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/SessionBus.h"

namespace Engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMs = 500;

// The bus refuses (and libdbus aborts on) strings that are not UTF-8: bad bytes become '?'.
std::string ValidUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gets 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string fails here before the loop below could read past
    // it. NUL is refused too, since the callers pass the result on as a C string, which would end
    // there.
    bool ok = n > 0 && i + n <= s.size() && c != 0;
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok) {
      out.append(s, i, n);
      i += n;
    } else {
      // Only one byte is replaced, so the scan resumes at the very next one: "a", 0xFF, "b"
      // becomes "a?b".
      out += '?';
      ++i;
    }
  }
  return out;
}

}  // namespace

// The session bus connection, opened at most once. A failed attempt is remembered in `tried`, so
// later calls return null at once instead of connecting again.
struct DesktopDeviceBackend::Bus {
  DBusConnection* connection = nullptr;
  bool tried = false;
  bool toldMissing = false;

  ~Bus() {
    // libdbus requires a private connection to be closed before its last reference is dropped.
    if (connection) {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
    }
  }

  void Missing(const std::string& why) {
    if (toldMissing) return;
    toldMissing = true;
    Log::Info("no desktop notification service (" + why + "); reminders are not shown");
  }

  DBusConnection* Get() {
    if (tried) return connection;
    tried = true;
    // Opened at the session's own address rather than through the library's session lookup,
    // which would start a bus where the session has none (and remembers its answer for good).
    const std::string address = SessionBus::Address();
    if (address.empty()) {
      Missing("no session bus");
      return nullptr;
    }
    DBusError err;
    dbus_error_init(&err);
    // A private connection, so closing it never touches one SDL or a library shares.
    connection = dbus_connection_open_private(address.c_str(), &err);
    // A connection opened by address has not yet introduced itself to the bus, which must happen
    // before other messages are sent. If that fails the connection is given up, so `connection` is
    // either null or registered.
    if (connection && !dbus_bus_register(connection, &err)) {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
      connection = nullptr;
    }
    if (!connection) {
      Missing(err.message ? err.message : "no session bus");
      dbus_error_free(&err);
      return nullptr;
    }
    // Losing the bus must not end the whole process.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return connection;
  }

  // Sends the call and waits briefly for the answer; null (with one log line) when it fails.
  DBusMessage* Call(DBusMessage* message) {
    // The message stays the caller's to release on every path; a non-null reply becomes the
    // caller's as well.
    DBusConnection* c = Get();
    if (!c || !message) return nullptr;
    DBusError err;
    dbus_error_init(&err);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, message, kCallTimeoutMs, &err);
    if (!reply) {
      Missing(err.message ? err.message : "no answer");
      dbus_error_free(&err);
    }
    return reply;
  }
};

DesktopDeviceBackend::DesktopDeviceBackend() : bus_(std::make_unique<Bus>()) {}

DesktopDeviceBackend::~DesktopDeviceBackend() {
  // The controller has to be closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (controllerInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopDeviceBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(std::string("cannot open the browser: ") + SDL_GetError());
  return false;
}

bool DesktopDeviceBackend::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Warning(std::string("cannot use the clipboard: ") + SDL_GetError());
  return false;
}

bool DesktopDeviceBackend::Rumble(float strength, uint32_t milliseconds) {
  // Started by the first rumble. After a failure the flag stays false, so the next call tries
  // again.
  if (!controllerInit_) {
    controllerInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerInit_) return false;
  }
  auto* gc = static_cast<SDL_GameController*>(controller_);
  // An unplugged controller is dropped here, and the loop below looks for a replacement within the
  // same call.
  if (gc && !SDL_GameControllerGetAttached(gc)) {
    SDL_GameControllerClose(gc);
    controller_ = gc = nullptr;
  }
  for (int i = 0; !gc && i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) controller_ = gc = SDL_GameControllerOpen(i);
  }
  if (!gc) {
    if (!toldNoController_) Log::Info("no game controller to rumble");
    toldNoController_ = true;
    return false;
  }
  // Clamping first keeps the product within 16 bits: 0.5 gives 32767, and 2.0 counts as 1.0 and
  // gives 65535. Both motors get the same level.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  return SDL_GameControllerRumble(gc, level, level, milliseconds) == 0;
}

uint32_t DesktopDeviceBackend::ShowNotification(const std::string& appName, const std::string& title,
                                                const std::string& body) {
  DBusMessage* m = dbus_message_new_method_call(kService, kPath, kService, "Notify");
  if (!m) return 0;
  const std::string app = ValidUtf8(appName), summary = ValidUtf8(title), text = ValidUtf8(body);
  const char* appC = app.c_str();
  const char* iconC = "";
  const char* summaryC = summary.c_str();
  const char* textC = text.c_str();
  // Zero asks for a new notification rather than replacing an earlier one; the timeout of -1
  // leaves the duration to the notification service.
  dbus_uint32_t replaces = 0;
  dbus_int32_t timeout = -1;
  DBusMessageIter it, actions, hints;
  // The order and types of these appends form the call's signature, so the empty actions and hints
  // arrays must be present too.
  dbus_message_iter_init_append(m, &it);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &appC);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &iconC);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &summaryC);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &textC);
  dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &actions);
  dbus_message_iter_close_container(&it, &actions);
  dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &hints);
  dbus_message_iter_close_container(&it, &hints);
  dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &timeout);
  DBusMessage* reply = bus_->Call(m);
  dbus_message_unref(m);
  if (!reply) return 0;
  // Stays 0, the same value as for a failed call, when the reply does not carry an unsigned
  // integer.
  dbus_uint32_t id = 0;
  DBusError err;
  dbus_error_init(&err);
  if (!dbus_message_get_args(reply, &err, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) dbus_error_free(&err);
  dbus_message_unref(reply);
  return id;
}

void DesktopDeviceBackend::CloseNotification(uint32_t id) {
  // Looks at the connection directly instead of through Get(), so closing never opens one: without
  // a connection no notification can have been shown. An id of 0 is ShowNotification's failure
  // value.
  if (id == 0 || !bus_->connection) return;
  DBusMessage* m = dbus_message_new_method_call(kService, kPath, kService, "CloseNotification");
  if (!m) return;
  dbus_uint32_t value = id;
  dbus_message_append_args(m, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
  if (DBusMessage* reply = bus_->Call(m)) dbus_message_unref(reply);
  dbus_message_unref(m);
}

void DesktopDeviceBackend::DisplaySize(int& width, int& height) {
  SDL_DisplayMode mode{};
  // Measures display 0; a size of 0 x 0 tells the caller that it is unknown.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = height = 0;
  }
}

}  // namespace Engine
