/*
 * Produces a complete Settings value whatever the resource holds. The two page addresses get their
 * defaults first and the file's values replace them one by one, while the passphrase starts empty
 * and is filled only after its form has been checked.
 */
#include "player/settings.hpp"

#include "engine/data_file.hpp"

namespace player {
namespace {

constexpr const char* kDefaultStorePagePrefix = "https://play.google.com/store/apps/details?id=";
constexpr const char* kDefaultDesktopStorePage = "https://brelmo.example/tarnwick";

}  // namespace

bool isValidPassphrase(std::string_view text) {
  // The length test must come first: the loops below use fixed indexes up to 20 and would
  // otherwise read past a shorter text.
  if (text.size() != 21) return false;
  for (size_t i = 0; i < 13; ++i)
    if (text[i] < 'a' || text[i] > 'z') return false;
  for (size_t i = 13; i < 21; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

Settings loadSettings(const engine::Resources& resources) {
  Settings settings;
  settings.store_page_prefix = kDefaultStorePagePrefix;
  settings.desktop_store_page = kDefaultDesktopStorePage;
  auto doc = engine::DataReader::open(
      resources, "settings",
      {.instead = "no save_passphrase, so progress is neither loaded nor saved this run"});
  // The page defaults are already in place here, so an early return still gives working store
  // links.
  if (!doc) return settings;
  const auto root = doc->withRefusal("progress is neither loaded nor saved this run");
  // The value itself is never written to the log.
  if (auto pass = root.need<std::string>("save_passphrase", engine::Accept::anyText())) {
    // A refused passphrase leaves the field empty, below the 16 bytes that
    // ThePlayerDataManager::canPersist asks for, which is what turns loading and saving off.
    if (isValidPassphrase(*pass))
      settings.save_passphrase = *pass;
    else
      root.refuse("save_passphrase",
                  "must be 21 ASCII characters, 13 lowercase letters then 8 digits");
  }
  settings.store_page_prefix =
      root.wanted("store_page_prefix", settings.store_page_prefix, engine::Accept::anyText());
  settings.desktop_store_page =
      root.wanted("desktop_store_page", settings.desktop_store_page, engine::Accept::anyText());
  return settings;
}

}  // namespace player
