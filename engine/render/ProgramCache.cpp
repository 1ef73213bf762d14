/*
 * Saves linked program binaries to disk and loads them back. A file holds the magic bytes, the
 * key's length, the key, the binary format and then the binary; Store writes that order and Load
 * checks it piece by piece, so the two must change together. Failures are not errors: Load returns
 * false and Store gives up, leaving the caller with the program it compiled.
 */
#include "engine/render/ProgramCache.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Changing the file layout needs new bytes here, so that files in the old layout are turned down.
constexpr char kMagic[8] = {'F', 'L', 'P', 'R', 'O', 'G', '0', '1'};

// File names must stay the same from one run to the next, which std::hash does not promise.
uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Copies the value's bytes in the machine's own order, so it suits plain numbers, read back on the
// same kind of machine.
template <typename T>
void Put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool Get(const std::string& in, size_t& at, T& v) {
  // Needs at <= in.size(), or the unsigned subtraction wraps. On failure `at` and `v` stay
  // unchanged.
  if (in.size() - at < sizeof v) return false;
  std::copy_n(in.data() + at, sizeof v, reinterpret_cast<char*>(&v));
  at += sizeof v;
  return true;
}

}  // namespace

ProgramCache::ProgramCache(std::string dir) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  GLint formats = 0;
  // Needs a current GL context, unless the folder is empty.
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  enabled_ = formats > 0;
}

std::string ProgramCache::Key(const std::string& driver, const std::string& defines, const std::string& vertex,
                              const std::string& fragment) {
  // Lengths keep the parts apart, so no two different inputs give one text.
  std::string k;
  // Driver "ab" with defines "c" starts "2:ab1:c", while "a" with "bc" starts "1:a2:bc".
  for (const std::string* part : {&driver, &defines, &vertex, &fragment}) k += std::to_string(part->size()) + ":" + *part;
  return k;
}

std::string ProgramCache::PathFor(const std::string& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(Fnv1a(key)));
  return (std::filesystem::path(dir_) / name).string();
}

bool ProgramCache::Load(const std::string& key, uint32_t program) const {
  if (!enabled_) return false;
  std::ifstream f(PathFor(key), std::ios::binary);
  if (!f) return false;
  const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t at = sizeof kMagic;
  uint64_t keySize = 0;
  GLenum format = 0;
  // The order matters: each length is checked before the bytes it covers are read, so a short file
  // or an absurd key size ends as a miss.
  if (data.size() < at || !std::equal(kMagic, kMagic + sizeof kMagic, data.data()) || !Get(data, at, keySize) ||
      keySize != key.size() || data.size() - at < keySize || data.compare(at, keySize, key) != 0)
    return false;
  at += keySize;
  if (!Get(data, at, format) || at == data.size()) return false;
  glProgramBinary(program, format, data.data() + at, GLsizei(data.size() - at));
  GLint ok = 0;
  // The driver may refuse a binary it wrote earlier, so only the link status tells whether the
  // program is usable.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) return false;
  ++loaded_;
  return true;
}

void ProgramCache::Store(const std::string& key, uint32_t program) const {
  if (!enabled_) return;
  GLint size = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
  if (size <= 0) return;
  std::vector<char> binary(static_cast<size_t>(size));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, size, &written, &format, binary.data());
  if (written <= 0) return;
  std::string out(kMagic, sizeof kMagic);
  Put(out, static_cast<uint64_t>(key.size()));
  out += key;
  Put(out, format);
  // Takes the count the driver reported, which may be below the size asked for.
  out.append(binary.data(), static_cast<size_t>(written));
  // Written beside the final name and renamed over it: a reader never sees half a file.
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::string path = PathFor(key), temp = path + ".tmp";
  {
    // The inner scope closes the file before the rename. A folder that could not be created shows
    // up here as a failed open.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(out.data(), std::streamsize(out.size()))) {
      Log::Debug("shader cache: cannot write " + temp);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Debug("shader cache: cannot store " + path);
    return;
  }
  ++stored_;
}

}  // namespace Engine
