#pragma once
// IFileOperations on the real file system (POSIX: fsync, rename).

#include "game/core/IFileOperations.h"

namespace Frostline::Core {

class DiskFileOperations final : public IFileOperations {
 public:
  // The process-wide instance the save system uses unless told otherwise.
  static DiskFileOperations& Shared();

  bool Exists(const std::string& path) override;
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes) override;
  bool WriteAll(const std::string& path, std::span<const uint8_t> bytes) override;
  bool Sync(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool SyncDirectory(const std::string& dir) override;
  bool CreateDirectories(const std::string& dir) override;
};

}  // namespace Frostline::Core
