#pragma once
// The desktop session's message bus, reached only when the session has one. Without one, the bus
// library (used by SDL's X11 video and by our notifications) would try to start a bus of its own
// by running dbus-launch: a fork at every start, and where dbus-launch is installed a bus daemon
// that outlives the game. A game has no business starting session services, so it asks first.

#include <optional>
#include <string>

namespace Engine {

class SessionBus {
 public:
  // The address the session announces for its bus: DBUS_SESSION_BUS_ADDRESS when set (not
  // empty), else "unix:path=$XDG_RUNTIME_DIR/bus" when that is a socket (the per-user bus of
  // systemd sessions); empty when there is none. Read anew at each call.
  static std::string Address();
  static bool Reachable() { return !Address().empty(); }

  // While alive, and only when the session has no bus: points this process's bus address at
  // nothing, so a library that connects meanwhile fails at once instead of starting a bus. The
  // environment is restored afterwards, so programs the game starts later (the browser) see the
  // session as it was.
  class NoAutolaunch {
   public:
    NoAutolaunch();
    ~NoAutolaunch();
    NoAutolaunch(const NoAutolaunch&) = delete;
    NoAutolaunch& operator=(const NoAutolaunch&) = delete;

   private:
    bool set_ = false;
    std::optional<std::string> previous_;  // an empty address, which counts as none
  };
};

}  // namespace Engine
