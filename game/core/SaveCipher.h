#pragma once
// AES-128-CBC with zero padding, and the SHA-256 digest, as the save files use them.
// Zero padding: the plaintext is filled with zero bytes up to a multiple of 16 and nothing is
// removed on decryption, so decryption returns exactly as many bytes as the ciphertext holds.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Frostline::Core {

class SaveCipher {
 public:
  static constexpr size_t BlockSize = 16;

  // key and iv are the 16-byte UTF-8 texts; false when either is not 16 bytes.
  SaveCipher(std::string_view key, std::string_view iv);
  bool valid() const { return valid_; }

  // Empty optional when the cipher is invalid or OpenSSL fails.
  std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> plain) const;
  // Empty optional when the length is not a multiple of 16 (or the cipher is invalid).
  std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher) const;

  // 64 lowercase hex digits.
  static std::string Sha256Hex(std::span<const uint8_t> data);

 private:
  uint8_t key_[16]{};
  uint8_t iv_[16]{};
  bool valid_ = false;
};

}  // namespace Frostline::Core
