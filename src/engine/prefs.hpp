#pragma once
// The preference store: strings by key in one JSON file in the data folder, written atomically.

#include <filesystem>
#include <map>
#include <string>

#include "engine/files.hpp"

namespace engine {

class Prefs {
 public:
  /// Loads `file` if it exists; a broken file logs a line and starts empty.
  void open(std::filesystem::path file);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setString(const std::string& key, std::string value);
  /// Writes the store to its file (temporary file, flush, rename). False if it could not.
  /// A read-only store keeps its values in memory only: saving does nothing and is no failure.
  bool save();
  /// Makes the store read-only, for a data folder that cannot be written (said once at start-up).
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  /// Forgets every key and writes the empty store.
  void deleteAll();

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
  bool readOnly_ = false;
};

}  // namespace engine
