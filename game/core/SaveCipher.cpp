/*
 * Encrypts and decrypts byte buffers with AES-128 in CBC mode and hashes them with SHA-256, all
 * through OpenSSL's EVP calls. The constructor takes the key and IV and sets valid_; Encrypt pads
 * its input and Decrypt checks its length, so both hand Run whole blocks. Failure of either comes
 * back as an empty optional.
 */
#include "game/core/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstring>
#include <memory>

namespace Frostline::Core {

namespace {

// Frees the context on every way out of Run, the early failure returns included.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs AES-128-CBC over whole blocks with OpenSSL's own padding off (ours is done by the caller).
std::optional<std::vector<uint8_t>> Run(bool encrypt, const uint8_t* key, const uint8_t* iv,
                                        std::span<const uint8_t> in) {
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // With padding on, OpenSSL would add a full extra block to input that is already aligned and
  // reject zero-padded data on decryption.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  std::vector<uint8_t> out(in.size() + SaveCipher::BlockSize);
  int len = 0;
  int total = 0;
  // EVP takes int lengths; save files are far below that, and callers cap what they read.
  if (!in.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1) {
    return std::nullopt;
  }
  total = len;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1) return std::nullopt;
  total += len;
  out.resize(static_cast<size_t>(total));
  return out;
}

}  // namespace

SaveCipher::SaveCipher(std::string_view key, std::string_view iv) {
  if (key.size() != 16 || iv.size() != 16) return;
  std::memcpy(key_, key.data(), 16);
  std::memcpy(iv_, iv.data(), 16);
  valid_ = true;
}

std::optional<std::vector<uint8_t>> SaveCipher::Encrypt(std::span<const uint8_t> plain) const {
  if (!valid_) return std::nullopt;
  std::vector<uint8_t> padded(plain.begin(), plain.end());
  // Rounds up to whole blocks: 17 bytes become 32, 32 stay 32, and empty input stays empty.
  padded.resize((plain.size() + BlockSize - 1) / BlockSize * BlockSize, 0);
  return Run(true, key_, iv_, padded);
}

std::optional<std::vector<uint8_t>> SaveCipher::Decrypt(std::span<const uint8_t> cipher) const {
  if (!valid_ || cipher.size() % BlockSize != 0) return std::nullopt;
  return Run(false, key_, iv_, cipher);
}

std::string SaveCipher::Sha256Hex(std::span<const uint8_t> data) {
  uint8_t digest[SHA256_DIGEST_LENGTH];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High nibble first, so the byte 0xAF gives "af".
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace Frostline::Core
