/*
 * Wraps POSIX file calls and reports their failures as false or an empty optional. Operations that
 * need a descriptor open and close their own, so nothing is shared between calls. WriteAll does
 * not flush to the device: a durable replacement takes WriteAll and Sync on a temporary file,
 * Rename over the target, then SyncDirectory on the folder.
 */
#include "game/core/DiskFileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace Frostline::Core {

namespace {
// Closes a descriptor on scope exit.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};
}  // namespace

DiskFileOperations& DiskFileOperations::Shared() {
  static DiskFileOperations instance;
  return instance;
}

bool DiskFileOperations::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> DiskFileOperations::ReadAll(const std::string& path, size_t maxBytes) {
  Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (f.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Checked before allocating, so an oversized file costs no memory; a file of exactly maxBytes is
  // accepted.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return std::nullopt;
  std::vector<uint8_t> out(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(f.fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // shrank while reading
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return out;
}

bool DiskFileOperations::WriteAll(const std::string& path, std::span<const uint8_t> bytes) {
  // A fresh file every time: whatever stands at the path (a symlink planted there, a file another
  // process holds open) is replaced, never written through.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  // O_EXCL makes the open fail if something has appeared at the path since the unlink.
  Fd f(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (f.fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  // close can report a late write error, so its result counts; exchange leaves -1 behind, which
  // keeps the destructor from closing the descriptor again.
  return ::close(std::exchange(f.fd, -1)) == 0;
}

bool DiskFileOperations::Sync(const std::string& path) {
  Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return f.fd >= 0 && ::fsync(f.fd) == 0;
}

bool DiskFileOperations::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool DiskFileOperations::Remove(const std::string& path) {
  // A file that is already missing counts as removed.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool DiskFileOperations::SyncDirectory(const std::string& dir) {
  Fd f(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return f.fd >= 0 && ::fsync(f.fd) == 0;
}

bool DiskFileOperations::CreateDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return !ec;
}

}  // namespace Frostline::Core
