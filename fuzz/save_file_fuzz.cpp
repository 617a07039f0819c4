// Fuzzing the loading of a save file. Each input is tried twice: as the bytes of a save file
// (Base64, cipher, XML), and as the deciphered XML document itself, which random bytes would
// almost never reach through the padding check. Whatever loads must write a file that loads as
// the same record, and the cipher must give back what it was given.
//
// Run: build-fuzz/fuzz/fuzz_save_file -dict=fuzz/save_file.dict fuzz/corpus/save_file
// The corpus files that are save files are enciphered with kFuzzPassphrase below.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "player/save_file.hpp"
#include "player/the_encryption_manager.hpp"

namespace {

// The corpus's own passphrase (the game's lives in its settings file).
constexpr std::string_view kFuzzPassphrase = "fuzzcorpuskey12345678";

void roundTrip(const player::Player& record) {
  auto file = player::EncodeSaveFile(record, kFuzzPassphrase);
  if (!file) std::abort();
  auto again = player::DecodeSaveFile(*file, kFuzzPassphrase);
  if (!again || !(*again == record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);

  if (auto record = player::DecodeSaveFile(input, kFuzzPassphrase)) roundTrip(*record);
  if (auto record = player::ParsePlayer(input)) roundTrip(*record);

  auto text = player::TheEncryptionManager::EncryptData(input, kFuzzPassphrase);
  if (!text || player::TheEncryptionManager::DecryptData(*text, kFuzzPassphrase) != input)
    std::abort();
  return 0;
}
