// The desktop backend's notifications against a real session bus: a private bus daemon of the
// test's own, with a small notification service on it that records what it is asked. Skipped
// where no bus daemon is installed. Without any session bus nothing is started, not even by the
// bus library's own fallback of running dbus-launch.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopDeviceBackend.h"
#include "engine/platform/SessionBus.h"
#include "support/TempDirectory.h"

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Sets (or, with nullopt, removes) an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A session bus daemon of the test's own. It starts no services on demand: a notification daemon
// installed on the machine would otherwise be started by the first call and take the name.
class PrivateBus {
 public:
  PrivateBus() {
    {
      std::ofstream config(dir_ / "bus.conf");
      config << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>session</type><listen>unix:dir="
             << dir_.str()
             << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                "</policy></busconfig>\n";
    }
    const std::string command =
        "dbus-daemon --config-file='" + (dir_ / "bus.conf") + "' --fork --print-address=1 --print-pid=1 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return;
    char line[1024];
    if (std::fgets(line, sizeof line, out)) address_ = Trim(line);
    if (std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    pclose(out);
  }
  ~PrivateBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& address() const { return address_; }

 private:
  static std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  FrostlineTest::TempDirectory dir_;
  std::string address_;
  pid_t pid_ = 0;
};

// Owns the notification service's name on the bus and answers Notify (ids from 41 up) and
// CloseNotification, keeping what it was sent.
class NotificationService {
 public:
  struct Notice {
    std::string app, summary, body;
  };

  explicit NotificationService(const std::string& address) {
    DBusError err;
    dbus_error_init(&err);
    connection_ = dbus_connection_open_private(address.c_str(), &err);
    if (connection_ && dbus_bus_register(connection_, &err) &&
        dbus_bus_request_name(connection_, kService, DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      owner_ = true;
      thread_ = std::thread([this] { Serve(); });
    }
    dbus_error_free(&err);
  }
  ~NotificationService() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
  }
  NotificationService(const NotificationService&) = delete;
  NotificationService& operator=(const NotificationService&) = delete;

  bool owner() const { return owner_; }
  std::vector<Notice> notices() {
    std::lock_guard lock(mutex_);
    return notices_;
  }
  std::vector<uint32_t> closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  void Serve() {
    while (!stop_ && dbus_connection_read_write(connection_, 20)) {
      while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
        Answer(m);
        dbus_message_unref(m);
      }
    }
  }
  void Answer(DBusMessage* m) {
    DBusMessage* reply = nullptr;
    // A real service takes only the call as the service's specification spells it.
    if (dbus_message_is_method_call(m, kService, "Notify") && dbus_message_has_signature(m, "susssasa{sv}i")) {
      Notice n;
      DBusMessageIter it;
      std::vector<std::string> strings;
      if (dbus_message_iter_init(m, &it)) {
        do {
          if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
            const char* s = nullptr;
            dbus_message_iter_get_basic(&it, &s);
            strings.emplace_back(s ? s : "");
          }
        } while (dbus_message_iter_next(&it));
      }
      if (strings.size() == 4) n = {strings[0], strings[2], strings[3]};  // app, icon, summary, body
      dbus_uint32_t id = 0;
      {
        std::lock_guard lock(mutex_);
        notices_.push_back(n);
        id = 40 + static_cast<dbus_uint32_t>(notices_.size());
      }
      reply = dbus_message_new_method_return(m);
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(m, kService, "CloseNotification")) {
      dbus_uint32_t id = 0;
      dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      {
        std::lock_guard lock(mutex_);
        closed_.push_back(id);
      }
      reply = dbus_message_new_method_return(m);
    }
    if (reply) {
      dbus_connection_send(connection_, reply, nullptr);
      dbus_connection_flush(connection_);
      dbus_message_unref(reply);
    }
  }

  DBusConnection* connection_ = nullptr;
  bool owner_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Notice> notices_;
  std::vector<uint32_t> closed_;
};

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("dbus-daemon")) GTEST_SKIP() << "no dbus-daemon on this machine";
    dbus_threads_init_default();
    bus_ = std::make_unique<PrivateBus>();
    if (bus_->address().empty()) GTEST_SKIP() << "dbus-daemon did not start a session bus";
    env_.emplace("DBUS_SESSION_BUS_ADDRESS", bus_->address());
  }

  std::unique_ptr<PrivateBus> bus_;
  std::optional<ScopedEnv> env_;
};

TEST_F(DesktopNotificationsTest, NotifiesAndClosesThroughTheSessionBusOnceAServiceIsThere) {
  Engine::DesktopDeviceBackend backend;
  EXPECT_EQ(backend.ShowNotification("Frostline", "Skate", "no one listens"), 0u)
      << "no service yet: nothing shown, and play goes on";

  NotificationService service(bus_->address());
  ASSERT_TRUE(service.owner());
  // Titles carry emoji; a text with bytes that are not UTF-8 must not make the bus library abort.
  const uint32_t id = backend.ShowNotification("Frostline", "\xF0\x9F\x92\x83 Skate", "Time to skate\xFF!");
  EXPECT_EQ(id, 41u);
  const auto notices = service.notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].app, "Frostline");
  EXPECT_EQ(notices[0].summary, "\xF0\x9F\x92\x83 Skate");
  EXPECT_EQ(notices[0].body, "Time to skate?!");
  backend.CloseNotification(id);
  EXPECT_EQ(service.closed(), std::vector<uint32_t>{41u});
}

TEST(SessionBusTest, WithoutABusNothingIsStartedAndNoNotificationShows) {
  // A dbus-launch of the test's own on the path records whether anyone ran it.
  FrostlineTest::TempDirectory dir;
  const std::string marker = dir / "launched";
  {
    std::ofstream script(dir / "dbus-launch");
    script << "#!/bin/sh\ntouch '" << marker << "'\nexit 1\n";
  }
  chmod((dir / "dbus-launch").c_str(), 0755);
  const char* path = std::getenv("PATH");
  ScopedEnv pathEnv("PATH", dir.str() + ":" + (path ? path : ""));
  ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.str());  // no "bus" socket in it
  ScopedEnv display("DISPLAY", ":97");              // the bus library only autolaunches for X
  EXPECT_FALSE(Engine::SessionBus::Reachable());

  Engine::DesktopDeviceBackend backend;
  EXPECT_EQ(backend.ShowNotification("Frostline", "Skate", "text"), 0u);
  backend.CloseNotification(1);
  EXPECT_FALSE(std::filesystem::exists(marker)) << "dbus-launch was run";
}

TEST(SessionBusTest, AddressComesFromTheEnvironmentOrTheRuntimeSocket) {
  FrostlineTest::TempDirectory dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.str());
  {
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    EXPECT_EQ(Engine::SessionBus::Address(), "unix:path=/run/user/1000/bus");
  }
  ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "");
  EXPECT_EQ(Engine::SessionBus::Address(), "") << "an empty address is none; a plain file is no socket";
  { std::ofstream(dir / "bus") << ""; }
  EXPECT_EQ(Engine::SessionBus::Address(), "");
  std::filesystem::remove(dir / "bus");
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  const std::string socketPath = dir / "bus";
  ASSERT_LT(socketPath.size(), sizeof sa.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), sa.sun_path);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  EXPECT_EQ(Engine::SessionBus::Address(), "unix:path=" + socketPath);
  close(fd);

  // The start-up guard points the address at nothing only while no bus is announced.
  {
    Engine::SessionBus::NoAutolaunch guard;
    EXPECT_EQ(std::string(std::getenv("DBUS_SESSION_BUS_ADDRESS")), "") << "a bus was announced: left alone";
  }
  std::filesystem::remove(dir / "bus");
  {
    Engine::SessionBus::NoAutolaunch guard;
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/dev/null");
  }
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "") << "restored for programs started later";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  {
    Engine::SessionBus::NoAutolaunch guard;
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/dev/null");
  }
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
}

}  // namespace
