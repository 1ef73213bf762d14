/*
 * Keeps whole files as byte vectors keyed by the exact path string, in a public map that tests can
 * fill or inspect directly. Directories are not modelled, so calls about them just succeed.
 */
#pragma once
// IFileOperations over a map in memory: fast, and it lets tests and the fuzzer write any bytes.

#include <map>
#include <string>
#include <vector>

#include "game/core/IFileOperations.h"

namespace FrostlineTest {

class MemoryFileOperations final : public Frostline::Core::IFileOperations {
 public:
  std::map<std::string, std::vector<uint8_t>> files;

  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes) override {
    auto it = files.find(path);
    // A file of exactly maxBytes is still read; a larger one gives the same empty result as a
    // missing one.
    if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
  }
  bool WriteAll(const std::string& path, std::span<const uint8_t> bytes) override {
    files[path].assign(bytes.begin(), bytes.end());
    return true;
  }
  bool Sync(const std::string& path) override { return Exists(path); }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    // Taken out and erased before the target is written, so renaming a file to itself keeps it. An
    // existing target is replaced.
    std::vector<uint8_t> bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
  }
  // Succeeds for a missing path too.
  bool Remove(const std::string& path) override {
    files.erase(path);
    return true;
  }
  bool SyncDirectory(const std::string&) override { return true; }
  bool CreateDirectories(const std::string&) override { return true; }
};

}  // namespace FrostlineTest
