#pragma once
// The player's records and statistics: per level the best score, the best time to the target and
// the replay of the best score; totals over every level played; the daily challenge's day, best,
// attempt and streak. Kept beside the save as records.json (see TheRecordsManager).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace player {

struct LevelRecord {
  int32_t bestScore = 0;
  /// Seconds from the start to reaching the target in the fastest run; none before one did.
  std::optional<float> bestTimeToTarget;
  /// The replay of the best score (a file in the data folder), empty when none was kept.
  std::string replay;
};

struct PlayTotals {
  int64_t throws = 0;
  /// Items brought home by the hook, by the kind's value name ("gold_2", "tnt" is not one).
  std::map<std::string, int64_t> catches;
  /// The worth of every catch brought home.
  int64_t gold = 0;
  int64_t tnt = 0;
  double secondsPlayed = 0;
};

struct DailyRecord {
  std::string day;      // YYYY-MM-DD of the challenge the rest is about
  bool scored = false;  // the day's scored attempt is used
  int32_t best = 0;
  std::string replay;  // the replay of the day's best
  int32_t streak = 0;  // days in a row with a scored attempt, up to `day`
};

/// What one level played brings to the records.
struct LevelPlayed {
  int level = 1;          // as shown, from 1
  bool discovery = true;  // levels played one by one (endless and matches count in totals only)
  bool daily = false;     // the daily challenge's scored attempt
  std::string day;        // with `daily`
  int32_t score = 0;
  std::optional<float> timeToTarget;
  std::string replay;  // the file of this play's replay, if one was written
  PlayTotals totals;   // what this play did
};

struct Records {
  std::map<int, LevelRecord> levels;
  PlayTotals totals;
  DailyRecord daily;
};

/// What a play adds to the records: totals always; per level a better score (with its replay)
/// or a faster time; the daily best and streak for a scored daily attempt. True when the play
/// made a new best score, so its replay should be kept.
bool addPlayed(Records& records, const LevelPlayed& played);
/// Whether `day` (YYYY-MM-DD) is the day after `before`.
bool isNextDay(const std::string& before, const std::string& day);

std::string recordsToJson(const Records& records);
/// Nothing, with `error` naming the field, for a file that is not a records file.
std::optional<Records> recordsFromJson(const std::string& text, std::string& error);

}  // namespace player
