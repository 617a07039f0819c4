#pragma once
// The game's settings file, resources/settings.json: values a designer or a build sets, not the
// player (the player's own switches live in the prefs store).

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources.hpp"

namespace player {

struct Settings {
  /// Passphrase of the save-file cipher (key `save_passphrase`); empty when missing or malformed.
  /// Never logged.
  std::string save_passphrase;
  /// Store page address prefix (key `store_page_prefix`), followed by the package id: the page
  /// of the phone store, opened by phone builds.
  std::string store_page_prefix;
  /// The game's own page (key `desktop_store_page`), opened for the store links on a desktop and
  /// in a browser, where the phone store's page is of no use.
  std::string desktop_store_page;
};

/// Whether `text` has the passphrase form: 21 ASCII characters, 13 lowercase letters then 8
/// digits.
bool isValidPassphrase(std::string_view text);

/// Reads "settings" (.json) from the resources. Each missing or bad value logs a line naming the
/// file and the key (never the passphrase itself) and takes its safe default: no passphrase (the
/// save file is then left alone) and a standard store page prefix.
Settings loadSettings(const engine::Resources& resources);

}  // namespace player
