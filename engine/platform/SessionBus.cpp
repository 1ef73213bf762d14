/*
 * Looks up the session bus address afresh from the environment, and offers a scoped guard that
 * sets an unanswerable address while none is found and puts the old state back when destroyed.
 */
#include "engine/platform/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace Engine {

namespace {
constexpr const char* kAddressVar = "DBUS_SESSION_BUS_ADDRESS";
// A well-formed address that no bus can answer on: connecting fails at once.
constexpr const char* kNowhere = "unix:path=/dev/null";
}  // namespace

std::string SessionBus::Address() {
  if (const char* address = std::getenv(kAddressVar); address && *address) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || *runtime != '/') return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat st {};
  if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
  return "unix:path=" + socket;
}

SessionBus::NoAutolaunch::NoAutolaunch() {
  if (Reachable()) return;
  if (const char* old = std::getenv(kAddressVar)) previous_ = old;
  // Only a setenv that succeeded is marked, so the destructor leaves the variable alone when
  // nothing was replaced.
  set_ = setenv(kAddressVar, kNowhere, 1) == 0;
}

SessionBus::NoAutolaunch::~NoAutolaunch() {
  if (!set_) return;
  if (previous_)
    setenv(kAddressVar, previous_->c_str(), 1);
  else
    unsetenv(kAddressVar);
}

}  // namespace Engine
