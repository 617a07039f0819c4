/*
 * Stores a player's levels as numbered files in one folder, with best scores and stars in a
 * separate JSON file keyed by file name. Nothing is cached: listing and recording read the disk
 * afresh each time. Listing joins the two sources, adding picks a number and hands over to write,
 * and recording merges a result into what was there. Failures come back as an empty or false
 * result, not as exceptions from the file checks, which use error codes.
 */
#include "gameplay/editor/my_levels.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/files.hpp"
#include "engine/log.hpp"

namespace gameplay::editor {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// The number of a level file "Level_<n>.json", or nothing for any other name.
std::optional<int> numberOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with("Level_") || !name.ends_with(".json")) return std::nullopt;
  // The prefix takes 6 characters and the ending 5, hence 11: "Level_12.json" has 13, leaving 2
  // digits. Refusing a leading zero gives each number a single spelling, and the limit of three
  // digits keeps stoi in range.
  const std::string digits = name.substr(6, name.size() - 11);
  if (digits.empty() || digits.size() > 3 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), ::isdigit))
    return std::nullopt;
  return std::stoi(digits);
}

fs::path recordsFile(const fs::path& folder) {
  return folder / "records.json";
}

/// The records, by file name; empty (and the file kept aside) when they do not read.
Json readRecords(const fs::path& folder, bool keepAsideIfBroken) {
  std::string text;
  const fs::path file = recordsFile(folder);
  // A file that cannot be read counts as no records and is not logged here, since a new store has
  // none yet.
  if (!engine::readFile(file, text)) return Json::object();
  Json j = Json::parse(text, nullptr, false);
  if (j.is_object()) return j;
  engine::log::error(file.string() + ": the records of My levels do not read; they start afresh");
  // Only record asks for this, as it is about to write over the file; list leaves the disk as it
  // found it.
  if (keepAsideIfBroken) {
    std::error_code ec;
    fs::rename(file, fs::path(file.string() + ".unreadable"), ec);
  }
  return Json::object();
}

// A missing or non-integer figure counts as 0. The value is read as 64 bits and clamped before
// narrowing, so a best of 3000000000 becomes INT32_MAX instead of wrapping, and 7 stars become 3.
int figure(const Json& record, const char* key, int most) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_number_integer()) return 0;
  return static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, most));
}

}  // namespace

MyLevels::MyLevels(fs::path dataDir, bool readOnly)
    : dataDir_(std::move(dataDir)), readOnly_(readOnly) {}

std::vector<MyLevel> MyLevels::list() const {
  std::vector<MyLevel> out;
  std::error_code ec;
  // A missing folder sets `ec` and gives an empty list; an error while stepping ends the walk with
  // what was found so far.
  for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
    auto number = numberOf(it->path());
    if (!number || !it->is_regular_file(ec)) continue;
    out.push_back({it->path(), *number});
  }
  // Directory order is unspecified, so sorting must come before the cut below, which then keeps
  // the lowest numbers.
  std::sort(out.begin(), out.end(),
            [](const MyLevel& a, const MyLevel& b) { return a.number < b.number; });
  if (out.size() > static_cast<size_t>(kMostLevels)) out.resize(kMostLevels);
  const Json records = readRecords(folder(), false);
  for (MyLevel& level : out) {
    auto r = records.find(level.file.filename().string());
    if (r == records.end() || !r->is_object()) continue;
    level.best = figure(*r, "best", INT32_MAX);
    level.stars = figure(*r, "stars", 3);
  }
  return out;
}

std::optional<fs::path> MyLevels::addNew(const std::string& text) const {
  if (readOnly_) return std::nullopt;
  std::error_code ec;
  fs::create_directories(folder(), ec);
  // Takes the lowest gap: with levels 1 and 3 present, the new one is 2.
  for (int n = 1; n <= kMostLevels; ++n) {
    const fs::path file = folder() / fmt::format("Level_{}.json", n);
    if (fs::exists(file, ec)) continue;
    if (!write(file, text)) return std::nullopt;
    return file;
  }
  engine::log::warn(
      fmt::format("My levels holds {} levels already; no new one is added", kMostLevels));
  return std::nullopt;
}

bool MyLevels::write(const fs::path& file, const std::string& text) const {
  // Read-only mode guards the store alone; a level file elsewhere may still be written.
  if (readOnly_ && holds(file)) return false;
  if (!engine::writeFileAtomic(file, text)) {
    engine::log::error(file.string() + ": the level could not be written");
    return false;
  }
  return true;
}

bool MyLevels::record(const fs::path& file, int score, int stars) const {
  if (readOnly_) return false;
  Json records = readRecords(folder(), true);
  // Indexing adds a null entry for a name not yet known, which the next line turns into an object.
  Json& r = records[file.filename().string()];
  if (!r.is_object()) r = Json::object();
  const int best = figure(r, "best", INT32_MAX), had = figure(r, "stars", 3);
  // Nothing to improve counts as success. Otherwise each figure rises on its own: 500 with 2 stars
  // followed by 450 with 3 stars leaves 500 and 3.
  if (score <= best && stars <= had) return true;
  r["best"] = std::max(best, score);
  r["stars"] = std::max(had, std::clamp(stars, 0, 3));
  if (!engine::writeFileAtomic(recordsFile(folder()), records.dump(2) + "\n")) {
    engine::log::error(recordsFile(folder()).string() + ": the records could not be written");
    return false;
  }
  return true;
}

bool MyLevels::holds(const fs::path& file) const {
  std::error_code ec;
  // Only files directly in the folder match, not those in subfolders. The weak form also resolves
  // a path whose last parts do not exist yet.
  return fs::weakly_canonical(file, ec).parent_path() == fs::weakly_canonical(folder(), ec);
}

}  // namespace gameplay::editor
