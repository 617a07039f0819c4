// Fuzzing the loading of a save file. Each input is tried as the bytes of a save file (Base64,
// cipher, XML), and as the deciphered XML document itself, which random bytes would almost never
// reach through the padding check. Whatever loads must write a file that loads as the same
// record, and the cipher must give back what it was given. The input also makes a record of
// arbitrary values (any counts, gems, modes, star lists), which must survive the file unchanged.
//
// Run: build-fuzz/fuzz/fuzz_save_file -dict=fuzz/save_file.dict fuzz/corpus/save_file
// The corpus files that are save files are enciphered with kFuzzPassphrase below.

#include <fuzzer/FuzzedDataProvider.h>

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

  FuzzedDataProvider bytes(data, size);
  player::Player made;
  made.eMode = static_cast<player::ThePlayerDataManager::MODE>(bytes.ConsumeIntegralInRange(0, 2));
  made.bIsFirstTime = bytes.ConsumeBool();
  for (int32_t* field :
       {&made.iCurrentLevel, &made.iCurrentScore, &made.LUCKY_LOVER, &made.BOMB, &made.CLOCK,
        &made.GOLD_WATER, &made.DIAMOND_WATER, &made.ZIPPER, &made.BOOK})
    *field = bytes.ConsumeIntegral<int32_t>();
  made.GEM(bytes.ConsumeIntegral<int32_t>());
  made.LIST_STAR.resize(bytes.ConsumeIntegralInRange<size_t>(0, 64));
  for (auto& star : made.LIST_STAR) star = bytes.ConsumeIntegral<int32_t>();
  roundTrip(made);

  auto text = player::TheEncryptionManager::EncryptData(input, kFuzzPassphrase);
  if (!text || player::TheEncryptionManager::DecryptData(*text, kFuzzPassphrase) != input)
    std::abort();
  return 0;
}
