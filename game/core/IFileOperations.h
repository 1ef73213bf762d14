#pragma once
// The file steps the save files are written with, behind an interface so tests can fail any step
// (as a full disk or a kill would) and the fuzzer can run on memory.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Frostline::Core {

class IFileOperations {
 public:
  virtual ~IFileOperations() = default;
  virtual bool Exists(const std::string& path) = 0;
  // The whole file; empty optional when it cannot be read or is larger than maxBytes.
  virtual std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes) = 0;
  // Replaces whatever is at the path (never following a link there) with a new file of these bytes.
  virtual bool WriteAll(const std::string& path, std::span<const uint8_t> bytes) = 0;
  // Flushes the file's data to the disk.
  virtual bool Sync(const std::string& path) = 0;
  // Atomically replaces `to` with `from`.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // Flushes a directory's entries (renames) to the disk.
  virtual bool SyncDirectory(const std::string& dir) = 0;
  virtual bool CreateDirectories(const std::string& dir) = 0;
};

}  // namespace Frostline::Core
