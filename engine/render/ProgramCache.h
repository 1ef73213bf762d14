#pragma once
// Linked shader programs kept on disk (the driver's own binaries, glGetProgramBinary), so a start
// with a cold driver cache does not compile the title's shaders again. One file per program, named
// by a hash of everything the binary depends on (the driver's renderer and version strings, the
// defines and both sources); the file repeats that text, so a hash collision is only a miss. A
// binary the driver rejects (another driver build, a damaged file) is a miss too: the caller
// compiles and stores again.
//
//   ProgramCache cache(dir);               // "" : off
//   const std::string key = ProgramCache::Key(driver, defines, vs, fs);
//   if (!cache.Load(key, program)) { ...compile, attach, link...; cache.Store(key, program); }

#include <cstdint>
#include <string>

namespace Engine {

class ProgramCache {
 public:
  explicit ProgramCache(std::string dir = {});

  // Off without a folder or when the context offers no binary format.
  bool enabled() const { return enabled_; }
  const std::string& dir() const { return dir_; }

  static std::string Key(const std::string& driver, const std::string& defines, const std::string& vertex,
                         const std::string& fragment);
  // The file of a key (in dir()).
  std::string PathFor(const std::string& key) const;

  // Gives `program` (created, nothing attached) the stored binary; true when it links.
  bool Load(const std::string& key, uint32_t program) const;
  // Stores the linked `program` (written whole or not at all).
  void Store(const std::string& key, uint32_t program) const;

  // Programs given a stored binary, and stored after compiling, since this cache was made.
  int loaded() const { return loaded_; }
  int stored() const { return stored_; }

 private:
  std::string dir_;
  bool enabled_ = false;
  mutable int loaded_ = 0, stored_ = 0;
};

}  // namespace Engine
