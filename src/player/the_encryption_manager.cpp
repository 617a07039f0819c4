/*
 * Turns text into Base64 ciphertext and back with one AES key. Enciphering builds a context, runs
 * the whole input through it and encodes the result; deciphering decodes and checks the length
 * first, then runs the same cipher routine in the other direction. Failures travel as an empty
 * optional, so callers get a complete result or nothing. The shared state is the static default
 * passphrase, which must be set before the overloads without a passphrase can succeed.
 */
#include "player/the_encryption_manager.hpp"

#include <openssl/evp.h>
#include <algorithm>
#include <array>
#include <memory>

namespace player {

std::string TheEncryptionManager::KEY_FOR_ENCRYPTION;

namespace {

constexpr size_t kKeyBytes = 16;  // AES-128: the first 16 bytes of the passphrase

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Built at compile time and indexed by byte value. "=" is deliberately absent, so padding has to
// be counted separately before the characters are checked.
constexpr auto kBase64Chars = [] {
  std::array<bool, 256> table{};
  for (unsigned char c :
       std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
    table[c] = true;
  return table;
}();

bool isBase64Char(unsigned char c) {
  return kBase64Chars[c];
}

bool isBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// Runs the whole input through the cipher at once (padding added or checked at the end).
std::optional<std::string> runCipher(EVP_CIPHER_CTX* ctx, std::string_view in) {
  // A context that could not be created arrives here as null, which lets callers pass it on
  // without a check of their own.
  if (!ctx) return std::nullopt;
  // OpenSSL takes and returns lengths as int; the margin keeps the input plus its padding within
  // that range.
  if (in.size() > static_cast<size_t>(INT32_MAX) - 2 * EVP_MAX_BLOCK_LENGTH) return std::nullopt;
  // Enciphering can grow the data by up to one block: 20 bytes become 32, 16 from the update and
  // 16 from the final call.
  std::string out(in.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int written = 0, last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx, dst, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return std::nullopt;
  // When deciphering, this is where the padding is checked, so a wrong key usually fails here
  // rather than in the update.
  if (EVP_CipherFinal_ex(ctx, dst + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

evp_cipher_ctx_st* TheEncryptionManager::CreateRijndaelManaged(std::string_view passphrase,
                                                               bool encrypt) {
  // The cipher reads 16 key bytes through a bare pointer and never learns the length, so a shorter
  // passphrase must be refused first.
  if (passphrase.size() < kKeyBytes) return nullptr;
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return nullptr;
  const auto* key = reinterpret_cast<const unsigned char*>(passphrase.data());
  // ECB: each 16-byte block on its own, no initialisation vector. Padding is PKCS#7 by default.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
    return nullptr;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  // Ownership leaves the smart pointer here; both callers wrap the result in a CtxPtr again at
  // once.
  return ctx.release();
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt) {
  return EncryptData(toEncrypt, KEY_FOR_ENCRYPTION);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt) {
  return DecryptData(toDecrypt, KEY_FOR_ENCRYPTION);
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt,
                                                             std::string_view passphrase) {
  CtxPtr ctx(CreateRijndaelManaged(passphrase, true));
  auto cipherText = runCipher(ctx.get(), toEncrypt);
  if (!cipherText) return std::nullopt;
  return ToBase64(*cipherText);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt,
                                                             std::string_view passphrase) {
  auto cipherText = FromBase64(toDecrypt);
  // PKCS#7 always adds at least one byte, so even an empty text enciphers to 16 bytes; zero bytes
  // or a partial block cannot be a valid ciphertext.
  if (!cipherText || cipherText->empty() || cipherText->size() % 16 != 0) return std::nullopt;
  CtxPtr ctx(CreateRijndaelManaged(passphrase, false));
  return runCipher(ctx.get(), *cipherText);
}

std::string TheEncryptionManager::ToBase64(std::string_view bytes) {
  // Every started group of 3 bytes takes 4 characters: 16 bytes give 4 * 6 = 24, plus 1 for the
  // NUL that the resize below drops.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a NUL
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<std::string> TheEncryptionManager::FromBase64(std::string_view text) {
  // Only Base64 characters count; blanks are skipped; anything else, or "=" anywhere but in the
  // last one or two places of the last quartet, is not Base64.
  std::string clean;
  // Views the caller's text directly unless blanks force a copy; the copy is declared outside the
  // branch because this view may point into it until the end.
  std::string_view chars = text;
  if (std::any_of(text.begin(), text.end(),
                  [](char c) { return isBlank(static_cast<unsigned char>(c)); })) {
    clean.reserve(text.size());
    for (char c : text)
      if (!isBlank(static_cast<unsigned char>(c))) clean.push_back(c);
    chars = clean;
  }
  if (chars.size() % 4 != 0 || chars.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  // Stops at two, so a third "=" is left for the loop below to reject.
  size_t pad = 0;
  while (pad < 2 && pad < chars.size() && chars[chars.size() - 1 - pad] == '=') ++pad;
  for (size_t i = 0; i < chars.size() - pad; ++i)
    if (!isBase64Char(static_cast<unsigned char>(chars[i]))) return std::nullopt;
  if (chars.empty()) return std::string();
  std::string out(chars.size() / 4 * 3 + 1, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(chars.data()),
                          static_cast<int>(chars.size()));
  if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
  // For 24 characters ending in "==", the decoder reports 18 bytes, and taking off 2 leaves the 16
  // real ones.
  out.resize(static_cast<size_t>(n) - pad);  // EVP_DecodeBlock counts the "=" padding as bytes
  return out;
}

}  // namespace player
