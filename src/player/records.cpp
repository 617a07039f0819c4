/*
 * Merges finished plays into the records and turns the records into JSON text and back. addPlayed
 * changes the Records in place: totals first, then either the daily record or one level's record,
 * and its result tells whether this play's replay name was taken over. No file is touched here;
 * callers handle the text and the replays.
 */
#include "player/records.hpp"

#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>

namespace player {
namespace {

std::optional<std::tm> parseDay(const std::string& day) {
  std::tm tm{};
  int y = 0, m = 0, d = 0;
  if (day.size() != 10 || std::sscanf(day.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return {};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d + 1;  // the next day; mktime carries over months and years
  // Noon leaves room on both sides, so a clock change of an hour cannot push the time into another
  // date.
  tm.tm_hour = 12;
  return tm;
}

}  // namespace

// Adds a day to `before` and compares as text, so `day` must be zero-padded. "2023-12-31" becomes
// day 32 of December, which mktime turns into "2024-01-01". An empty `before` fails the length
// check and gives false.
bool isNextDay(const std::string& before, const std::string& day) {
  auto tm = parseDay(before);
  if (!tm) return false;
  std::mktime(&*tm);
  char next[16];
  std::strftime(next, sizeof next, "%Y-%m-%d", &*tm);
  return day == next;
}

bool addPlayed(Records& records, const LevelPlayed& played) {
  auto& t = records.totals;
  t.throws += played.totals.throws;
  t.gold += played.totals.gold;
  t.tnt += played.totals.tnt;
  t.secondsPlayed += played.totals.secondsPlayed;
  for (auto& [kind, n] : played.totals.catches) t.catches[kind] += n;

  if (played.daily) {
    auto& d = records.daily;
    // The totals are already added at this point, so a repeated attempt still counts there while
    // the daily record stays as it is.
    if (d.day == played.day && d.scored) return false;  // one scored attempt a day
    // A streak of 3 scored on 2024-02-28 becomes 4 with a play on 2024-02-29, but restarts at 1
    // with a play on 2024-03-02. This has to run before d.day is overwritten.
    d.streak = d.scored && isNextDay(d.day, played.day) ? d.streak + 1 : 1;
    d.day = played.day;
    d.scored = true;
    d.best = played.score;
    d.replay = played.replay;
    return true;
  }
  if (!played.discovery) return false;
  // Asked before operator[] creates the entry. Without it, a first play scoring 0 would lose to
  // the new entry's default 0 and its replay would not be kept.
  const bool first = records.levels.count(played.level) == 0;
  auto& l = records.levels[played.level];
  // Settled before the score check returns, so a faster run with a lower score still improves the
  // time.
  if (played.timeToTarget && (!l.bestTimeToTarget || *played.timeToTarget < *l.bestTimeToTarget))
    l.bestTimeToTarget = played.timeToTarget;
  if (!first && played.score <= l.bestScore) return false;
  l.bestScore = played.score;
  l.replay = played.replay;
  return true;
}

std::string recordsToJson(const Records& r) {
  nlohmann::json j;
  j["format"] = 1;
  auto& levels = j["levels"] = nlohmann::json::object();
  for (auto& [n, l] : r.levels) {
    nlohmann::json one{{"best_score", l.bestScore}, {"replay", l.replay}};
    // Left out when no run reached the target; the reader takes a missing key as no time.
    if (l.bestTimeToTarget) one["best_time_to_target"] = *l.bestTimeToTarget;
    levels[std::to_string(n)] = one;
  }
  j["totals"] = {{"throws", r.totals.throws},
                 {"catches", r.totals.catches},
                 {"gold", r.totals.gold},
                 {"tnt", r.totals.tnt},
                 {"seconds_played", r.totals.secondsPlayed}};
  j["daily"] = {{"day", r.daily.day},
                {"scored", r.daily.scored},
                {"best", r.daily.best},
                {"replay", r.daily.replay},
                {"streak", r.daily.streak}};
  return j.dump(2) + "\n";
}

std::optional<Records> recordsFromJson(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value instead of a throw.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not JSON";
    return std::nullopt;
  }
  Records r;
  try {
    // Stands in for absent sections, which then read as defaults; it must outlive the references
    // bound to it below.
    const nlohmann::json empty = nlohmann::json::object();
    const auto& levels = j.contains("levels") ? j["levels"] : empty;
    for (auto& [key, one] : levels.items()) {
      LevelRecord l;
      // at throws when best_score is missing, and std::stoi throws on a key that is not a number.
      // Either one rejects the whole text, not just that level.
      l.bestScore = one.at("best_score").get<int32_t>();
      l.replay = one.value("replay", "");
      if (one.contains("best_time_to_target"))
        l.bestTimeToTarget = one["best_time_to_target"].get<float>();
      r.levels[std::stoi(key)] = l;
    }
    const auto& totals = j.contains("totals") ? j["totals"] : empty;
    r.totals.throws = totals.value("throws", int64_t{0});
    r.totals.gold = totals.value("gold", int64_t{0});
    r.totals.tnt = totals.value("tnt", int64_t{0});
    r.totals.secondsPlayed = totals.value("seconds_played", 0.0);
    if (totals.contains("catches"))
      r.totals.catches = totals["catches"].get<std::map<std::string, int64_t>>();
    const auto& daily = j.contains("daily") ? j["daily"] : empty;
    r.daily.day = daily.value("day", "");
    r.daily.scored = daily.value("scored", false);
    r.daily.best = daily.value("best", 0);
    r.daily.replay = daily.value("replay", "");
    r.daily.streak = daily.value("streak", 0);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return r;
}

}  // namespace player
