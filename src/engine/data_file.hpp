#pragma once
// DataReader: a JSON data file of the content (level layouts, item definitions, the shop's rows,
// gem packs, game information, settings, ad timings), read with the checks every loader needs
// and one shape for every complaint, so that a log line always names the file and the field:
//
//   <file>: field '<field>' <problem>[; <what happens instead>]
//   <file>: <problem>[; <what happens instead>]
//
// A refusal (the file, an entry or the value is not used) is an error, or a warning in a file
// whose loss the game shrugs off (the shop's rows, the gem packs); a fallback (a default stands
// in) is a warning. The reader of a list entry prefixes every field it names ("items[3].x") and
// may carry its own consequence ("the row is left out").

#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources.hpp"

namespace engine {

/// Which values a field accepts: numbers from `min` to `max` (above `min` when `aboveMin`);
/// texts that are not empty unless `emptyText`. Whole numbers always fit 32 bits.
struct Accept {
  double min = -HUGE_VAL;
  double max = HUGE_VAL;
  bool aboveMin = false;
  bool emptyText = false;

  static Accept from(double min) { return {min}; }
  static Accept between(double min, double max) { return {min, max}; }
  static Accept above(double min) { return {min, HUGE_VAL, true}; }
  static Accept anyText() { return {-HUGE_VAL, HUGE_VAL, false, true}; }
};

/// What a refusal in a file (the whole file missing, not JSON, not the expected kind, or a field
/// or entry of it) means for the game.
struct OnFailure {
  bool error = true;            ///< refusals are errors, else warnings
  std::string instead;          ///< what happens instead of the refused file or field
  bool quietIfMissing = false;  ///< a missing file is expected and says nothing
};

class DataReader {
 public:
  /// Resource `path` (".json"), which must hold a JSON object (a list when `list`); nothing
  /// after one line naming the file when it is missing, unreadable or of another kind.
  static std::optional<DataReader> open(const Resources& resources, const std::string& path,
                                        const OnFailure& failure, bool list = false);
  /// The same checks on a text already read, named `file` in messages.
  static std::optional<DataReader> parse(const std::string& text, const std::string& file,
                                         const OnFailure& failure, bool list = false);

  bool has(const char* key) const { return node_->contains(key); }

  /// A field that must be there and right: its value, or nothing after a refusal.
  template <class T>
  std::optional<T> need(const char* key, const Accept& accept = {}) const;
  /// A field that may be left out (giving `fallback`) but must be right when there: its value,
  /// or nothing after a refusal.
  template <class T>
  std::optional<T> may(const char* key, T fallback, const Accept& accept = {}) const;
  /// A field with a default: left out, it gives `fallback` silently; wrong, after a fallback line
  /// ending in `instead` ("using <fallback>" when empty).
  template <class T>
  T orDefault(const char* key, T fallback, const Accept& accept = {},
              const std::string& instead = "") const;
  /// Like orDefault, but a field left out says so too.
  template <class T>
  T wanted(const char* key, T fallback, const Accept& accept = {},
           const std::string& instead = "") const;

  /// The entries of list `key` (of the file itself when null), each a reader whose messages
  /// name `key[i].` and end in `refusal` when it refuses; nothing after a refusal when the field
  /// is missing or not a list.
  std::optional<std::vector<DataReader>> entries(const char* key,
                                                 const std::string& refusal = "") const;
  /// The object field `key`: its reader; an empty object's when it is left out, or (after a
  /// fallback line ending in `instead`) when it is not an object.
  DataReader group(const char* key, const std::string& instead) const;
  /// This reader with another consequence of its refusals.
  DataReader withRefusal(std::string refusal) const {
    return DataReader(file_, doc_, node_, prefix_, std::move(refusal), error_);
  }
  /// Whether this entry is an object; refused (logged) when it is not.
  bool isObject() const;

  /// The one refusal line: "<file>: field '<prefix><field>' <problem>[; <refusal>]".
  void refuse(const std::string& field, const std::string& problem) const;
  /// A problem of the file as a whole, with a default standing in: "<file>: <problem>; <instead>".
  void fileFallBack(const std::string& problem, const std::string& instead) const;
  /// The one fallback line: "<file>: field '<prefix><field>' <problem>; <instead>" (warning).
  void fallBack(const std::string& field, const std::string& problem,
                const std::string& instead) const;

 private:
  DataReader(std::string file, std::shared_ptr<const nlohmann::json> doc,
             const nlohmann::json* node, std::string prefix, std::string refusal, bool error)
      : file_(std::move(file)),
        doc_(std::move(doc)),
        node_(node),
        prefix_(std::move(prefix)),
        refusal_(std::move(refusal)),
        error_(error) {}
  // "" when `value` is of the kind of `out` and `accept` takes it (then stored in `out`), else
  // the problem as a message gives it.
  static std::string check(const nlohmann::json& value, const Accept& accept, int32_t& out);
  static std::string check(const nlohmann::json& value, const Accept& accept, float& out);
  static std::string check(const nlohmann::json& value, const Accept& accept, std::string& out);
  static std::string check(const nlohmann::json& value, const Accept& accept, bool& out);
  // A default as a message names it.
  static std::string describe(int32_t value);
  static std::string describe(float value);
  static std::string describe(const std::string& value);
  static std::string describe(bool value);

  std::string file_;
  std::shared_ptr<const nlohmann::json> doc_;  // keeps node_ alive
  const nlohmann::json* node_;
  std::string prefix_;
  std::string refusal_;
  bool error_ = true;
};

template <class T>
std::optional<T> DataReader::need(const char* key, const Accept& accept) const {
  auto it = node_->find(key);
  if (it == node_->end()) {
    refuse(key, "is missing");
    return std::nullopt;
  }
  T out{};
  if (std::string problem = check(*it, accept, out); !problem.empty()) {
    refuse(key, problem);
    return std::nullopt;
  }
  return out;
}

template <class T>
std::optional<T> DataReader::may(const char* key, T fallback, const Accept& accept) const {
  if (!has(key)) return fallback;
  return need<T>(key, accept);
}

template <class T>
T DataReader::orDefault(const char* key, T fallback, const Accept& accept,
                        const std::string& instead) const {
  auto it = node_->find(key);
  if (it == node_->end()) return fallback;
  T out{};
  if (std::string problem = check(*it, accept, out); !problem.empty()) {
    fallBack(key, problem, instead.empty() ? "using " + describe(fallback) : instead);
    return fallback;
  }
  return out;
}

template <class T>
T DataReader::wanted(const char* key, T fallback, const Accept& accept,
                     const std::string& instead) const {
  if (!has(key)) {
    fallBack(key, "is missing", instead.empty() ? "using " + describe(fallback) : instead);
    return fallback;
  }
  return orDefault<T>(key, fallback, accept, instead);
}

}  // namespace engine
