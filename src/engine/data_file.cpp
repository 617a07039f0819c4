/*
 * Reads JSON data and words a log line for whatever is missing or malformed. DataReader::open
 * locates and loads a file, then hands its text to parse, which checks the top-level kind and
 * makes the first reader. From there entries and group make readers for nested nodes; they share
 * ownership of the parsed document and extend a prefix, so messages can name the full path of a
 * field. Refusals use the reader's own severity and closing text, while fall-backs are logged as
 * warnings with the text the caller gives.
 */
#include "engine/data_file.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

void say(bool error, const std::string& line) {
  if (error)
    log::error(line);
  else
    log::warn(line);
}

std::string withInstead(std::string line, const std::string& instead) {
  if (!instead.empty()) line += "; " + instead;
  return line;
}

/// " from 1", " from 0 to 3600", " above 0" or "" for the range of `accept`.
std::string rangeText(const Accept& accept) {
  // An infinite bound means no limit on that side, so it is left out of the text.
  const bool low = std::isfinite(accept.min), high = std::isfinite(accept.max);
  if (accept.aboveMin && low) return fmt::format(" above {}", accept.min);
  if (low && high) return fmt::format(" from {} to {}", accept.min, accept.max);
  if (low) return fmt::format(" from {}", accept.min);
  if (high) return fmt::format(" up to {}", accept.max);
  return "";
}

// The lower bound is tested in negated form so that a NaN, which fails every comparison, is
// rejected too.
bool inRange(double v, const Accept& accept) {
  if (accept.aboveMin ? !(v > accept.min) : !(v >= accept.min)) return false;
  return v <= accept.max;
}

}  // namespace

std::optional<DataReader> DataReader::parse(const std::string& text, const std::string& file,
                                            const OnFailure& failure, bool list) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check catches.
  auto doc = std::make_shared<Json>(Json::parse(text, nullptr, false));
  if (doc->is_discarded()) {
    say(failure.error, withInstead(file + ": not valid JSON", failure.instead));
    return std::nullopt;
  }
  if (list ? !doc->is_array() : !doc->is_object()) {
    say(failure.error, withInstead(fmt::format("{}: not a JSON {}", file, list ? "list" : "object"),
                                   failure.instead));
    return std::nullopt;
  }
  // The raw pointer is taken before the shared pointer is moved from; the move leaves the document
  // itself at the same address, so the pointer stays valid.
  const Json* node = doc.get();
  return DataReader(file, std::move(doc), node, "", failure.instead, failure.error);
}

std::optional<DataReader> DataReader::open(const Resources& resources, const std::string& path,
                                           const OnFailure& failure, bool list) {
  auto found = resources.find(path, {".json"});
  if (!found) {
    // Only a missing file can be silenced; one that exists but is unreadable or malformed is still
    // reported.
    if (!failure.quietIfMissing)
      say(failure.error, withInstead(path + ".json: missing from the resources", failure.instead));
    return std::nullopt;
  }
  std::string text;
  if (!readFile(*found, text)) {
    say(failure.error, withInstead(found->string() + ": cannot be read", failure.instead));
    return std::nullopt;
  }
  return parse(text, found->string(), failure, list);
}

// Without a key this node itself is the list and its entries are named "[0]." onwards; with key
// "items" under prefix "a." they become "a.items[0].". An empty list gives an empty vector, not
// nullopt. Entries are not checked to be objects here; isObject does that.
std::optional<std::vector<DataReader>> DataReader::entries(const char* key,
                                                           const std::string& refusal) const {
  const Json* list = node_;
  std::string name;
  if (key) {
    auto it = node_->find(key);
    if (it == node_->end()) {
      refuse(key, "is missing");
      return std::nullopt;
    }
    if (!it->is_array()) {
      refuse(key, "is not a list");
      return std::nullopt;
    }
    list = &*it;
    name = prefix_ + key;
  }
  std::vector<DataReader> readers;
  for (size_t i = 0; i < list->size(); ++i)
    readers.push_back(
        DataReader(file_, doc_, &(*list)[i], fmt::format("{}[{}].", name, i), refusal, error_));
  return readers;
}

// A missing group is silent and a group of the wrong kind is warned about, but both give a reader
// over an empty object, so the caller can go on and finds no fields. That object is static because
// readers hold a bare pointer to their node and doc_ does not own this one.
DataReader DataReader::group(const char* key, const std::string& instead) const {
  static const Json empty = Json::object();
  const std::string prefix = prefix_ + key + ".";
  auto it = node_->find(key);
  if (it == node_->end()) return DataReader(file_, doc_, &empty, prefix, refusal_, error_);
  if (!it->is_object()) {
    fallBack(key, "is not an object", instead);
    return DataReader(file_, doc_, &empty, prefix, refusal_, error_);
  }
  return DataReader(file_, doc_, &*it, prefix, refusal_, error_);
}

bool DataReader::isObject() const {
  if (node_->is_object()) return true;
  // The entry itself: its name is the prefix without the dot.
  say(error_, withInstead(fmt::format("{}: field '{}' is not an object", file_,
                                      prefix_.substr(0, prefix_.size() - 1)),
                          refusal_));
  return false;
}

void DataReader::refuse(const std::string& field, const std::string& problem) const {
  say(error_,
      withInstead(fmt::format("{}: field '{}{}' {}", file_, prefix_, field, problem), refusal_));
}

void DataReader::fileFallBack(const std::string& problem, const std::string& instead) const {
  log::warn(withInstead(file_ + ": " + problem, instead));
}

void DataReader::fallBack(const std::string& field, const std::string& problem,
                          const std::string& instead) const {
  log::warn(
      withInstead(fmt::format("{}: field '{}{}' {}", file_, prefix_, field, problem), instead));
}

// Each check returns an empty string on success and the problem's wording otherwise, leaving the
// output untouched on failure. The library stores 3.0 as a floating-point number, so it is refused
// here.
std::string DataReader::check(const Json& value, const Accept& accept, int32_t& out) {
  const std::string wanted = "is not a whole number" + rangeText(accept);
  if (!value.is_number_integer()) return wanted;
  // Large unsigned values must be caught before the signed conversion below, which would turn
  // 18446744073709551615 into -1.
  if (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX) return wanted;
  const int64_t v = value.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX || !inRange(static_cast<double>(v), accept)) return wanted;
  out = static_cast<int32_t>(v);
  return "";
}

std::string DataReader::check(const Json& value, const Accept& accept, float& out) {
  const std::string wanted = "is not a number" + rangeText(accept);
  if (!value.is_number()) return wanted;
  // The range is tested on the double, before the value is narrowed to float.
  const double v = value.get<double>();
  if (!std::isfinite(v) || !inRange(v, accept)) return wanted;
  out = value.get<float>();
  return "";
}

std::string DataReader::check(const Json& value, const Accept& accept, std::string& out) {
  if (!value.is_string() || (!accept.emptyText && value.get_ref<const std::string&>().empty()))
    return accept.emptyText ? "is not a text" : "is not a non-empty text";
  out = value.get<std::string>();
  return "";
}

std::string DataReader::check(const Json& value, const Accept&, bool& out) {
  if (!value.is_boolean()) return "is not true or false";
  out = value.get<bool>();
  return "";
}

std::string DataReader::describe(int32_t value) {
  return std::to_string(value);
}
// The shortest text that reads back as the same float is produced, so 0.3f appears as 0.3, not
// 0.300000.
std::string DataReader::describe(float value) {
  return fmt::format("{}", value);
}
// The quotes keep an empty or blank text visible.
std::string DataReader::describe(const std::string& value) {
  return "\"" + value + "\"";
}
std::string DataReader::describe(bool value) {
  return value ? "true" : "false";
}

}  // namespace engine
