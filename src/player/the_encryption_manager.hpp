#pragma once
// The cipher of the save file: AES-128 in ECB mode with PKCS#7 padding, keyed by the first 16
// bytes of a passphrase, written as Base64 text (standard alphabet, "=" padding, no line breaks).

#include <optional>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

namespace player {

class TheEncryptionManager {
 public:
  /// The passphrase of the save-file cipher, set from the settings at start-up. Only its first 16
  /// bytes are the key; a passphrase shorter than 16 bytes cannot encipher anything.
  static std::string KEY_FOR_ENCRYPTION;

  /// Enciphers the bytes of `toEncrypt` into Base64 text; nothing if the key is too short.
  static std::optional<std::string> EncryptData(std::string_view toEncrypt);
  /// Deciphers Base64 text back into the text that was enciphered; nothing if the text is not
  /// Base64, the byte count is not a whole number of blocks, the padding is wrong or the key is
  /// too short. ASCII blanks and line breaks in the text are skipped.
  static std::optional<std::string> DecryptData(std::string_view toDecrypt);

  /// The same with an explicit passphrase instead of KEY_FOR_ENCRYPTION.
  static std::optional<std::string> EncryptData(std::string_view toEncrypt,
                                                std::string_view passphrase);
  static std::optional<std::string> DecryptData(std::string_view toDecrypt,
                                                std::string_view passphrase);

  /// Base64 of `bytes` without line breaks; and back (nothing for text that is not Base64).
  static std::string ToBase64(std::string_view bytes);
  static std::optional<std::string> FromBase64(std::string_view text);

 private:
  /// A fresh AES-128-ECB context with PKCS#7 padding for one call, keyed by the first 16 bytes of
  /// `passphrase`; null if it is shorter. The caller frees it.
  static evp_cipher_ctx_st* CreateRijndaelManaged(std::string_view passphrase, bool encrypt);
};

}  // namespace player
