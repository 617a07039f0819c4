/*
 * Holds string preferences in memory between an explicit load and save. Setting a value does not
 * touch the disk; saving writes the whole map.
 */
#include "engine/prefs.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace engine {

void Prefs::open(std::filesystem::path file) {
  file_ = std::move(file);
  values_.clear();
  std::string text;
  // The path is already stored, so a later save can create a file that was missing here.
  if (!readFile(file_, text)) return;
  // With exceptions off, broken text yields a discarded value, which fails the object check below.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    log::warn(fmt::format("prefs: {} is not a JSON object; starting with no preferences",
                          file_.string()));
    return;
  }
  for (auto& [k, v] : doc.items())
    if (v.is_string()) values_[k] = v.get<std::string>();
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Prefs::setString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}

bool Prefs::save() {
  if (readOnly_) return true;
  if (file_.empty()) return false;
  nlohmann::json doc(values_);
  if (writeFileAtomic(file_, doc.dump(2) + "\n")) return true;
  log::warn(fmt::format("prefs: could not write {}", file_.string()));
  return false;
}

void Prefs::deleteAll() {
  values_.clear();
  save();
}

}  // namespace engine
