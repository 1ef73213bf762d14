/*
 * Walks a directory tree, sorts the relative file names, feeds each name and its contents through
 * SHA-256 and returns the hash as hex. Results are cached by the directory string as given; a
 * failure returns early, before the cache is written, so a later call tries again.
 */
#include "app/ContentDigest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Frostline {

std::string ContentDigest(const std::string& directory) {
  // Computed once per directory; the replay recorder asks from a worker thread.
  static std::mutex lock;
  static std::map<std::string, std::string> cache;
  // Held through the whole computation: a second caller waits and then finds the cached result
  // instead of hashing the same tree again.
  const std::lock_guard<std::mutex> hold(lock);
  if (auto it = cache.find(directory); it != cache.end()) return it->second;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    // Relative names with forward slashes keep the tree's own location out of the hash.
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), directory, ec).generic_string());
  }
  if (ec) return {};
  // Directory iteration has no fixed order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
  std::vector<char> buffer(1 << 16);
  for (const std::string& name : files) {
    // The name with its terminating zero, so "a" + "bc" never hashes like "ab" + "c".
    EVP_DigestUpdate(ctx.get(), name.c_str(), name.size() + 1);
    std::ifstream in(fs::path(directory) / name, std::ios::binary);
    if (!in) return {};
    // The last, short read fails but still delivers bytes, hence the gcount test: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(in.gcount()));
    }
  }
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High half first, so the byte 0x3f becomes "3f".
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  cache[directory] = out;
  return out;
}

}  // namespace Frostline
