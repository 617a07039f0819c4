#include "player/settings.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace player {
namespace {

constexpr const char* kDefaultStorePagePrefix = "https://play.google.com/store/apps/details?id=";

}  // namespace

bool isValidPassphrase(std::string_view text) {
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
  auto file = resources.find("settings", {".json"});
  std::string text;
  if (!file || !engine::readFile(*file, text)) {
    engine::log::error(
        "settings: settings.json is missing from the resources: no save_passphrase, so progress "
        "is neither loaded nor saved this run");
    return settings;
  }
  const std::string name = file->string();
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::log::error(fmt::format(
        "settings: {} is not a JSON object: no save_passphrase, so progress is neither loaded nor "
        "saved this run",
        name));
    return settings;
  }

  auto pass = doc.find("save_passphrase");
  if (pass == doc.end()) {
    engine::log::error(fmt::format(
        "settings: {}: save_passphrase is missing: progress is neither loaded nor saved this run",
        name));
  } else if (!pass->is_string() || !isValidPassphrase(pass->get_ref<const std::string&>())) {
    // The value itself is never written to the log.
    engine::log::error(fmt::format(
        "settings: {}: save_passphrase must be 21 ASCII characters, 13 lowercase letters then 8 "
        "digits: progress is neither loaded nor saved this run",
        name));
  } else {
    settings.save_passphrase = pass->get<std::string>();
  }

  auto prefix = doc.find("store_page_prefix");
  if (prefix == doc.end() || !prefix->is_string()) {
    engine::log::warn(fmt::format("settings: {}: store_page_prefix is {}; using {}", name,
                                  prefix == doc.end() ? "missing" : "not a string",
                                  kDefaultStorePagePrefix));
  } else {
    settings.store_page_prefix = prefix->get<std::string>();
  }
  return settings;
}

}  // namespace player
