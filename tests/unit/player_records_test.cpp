// The records' rules: totals add up, a level keeps its best score with that play's replay and its
// fastest time apart, the daily challenge takes one scored try a day and counts days in a row,
// and the file reads back what it wrote (a broken one is refused, not half read).

#include <gtest/gtest.h>

#include "player/records.hpp"

namespace {

using player::LevelPlayed;
using player::Records;

LevelPlayed play(int level, int score, std::optional<float> toTarget, std::string replay) {
  LevelPlayed p;
  p.level = level;
  p.score = score;
  p.timeToTarget = toTarget;
  p.replay = std::move(replay);
  p.totals.throws = 3;
  p.totals.catches = {{"gold_1", 2}};
  p.totals.gold = score;
  p.totals.secondsPlayed = 30;
  return p;
}

TEST(Records, ALevelKeepsItsBestScoreWithItsReplayAndItsFastestTimeApart) {
  Records r;
  struct Step {
    int score;
    std::optional<float> toTarget;
    bool best;
    int bestScore;
    std::string replay;
    std::optional<float> fastest;
  };
  const Step steps[] = {
      {0, std::nullopt, true, 0, "a", std::nullopt},  // a first play is a best, even at 0
      {400, 20.0f, true, 400, "b", 20.0f},
      {300, 12.0f, false, 400, "b", 12.0f},  // slower to beat, but faster to the target
      {400, 25.0f, false, 400, "b", 12.0f},  // a tie keeps the first
      {900, 15.0f, true, 900, "e", 12.0f},
  };
  char name = 'a';
  for (const auto& s : steps) {
    SCOPED_TRACE(s.score);
    EXPECT_EQ(player::addPlayed(r, play(3, s.score, s.toTarget, std::string(1, name++))), s.best);
    EXPECT_EQ(r.levels[3].bestScore, s.bestScore);
    EXPECT_EQ(r.levels[3].replay, s.replay);
    EXPECT_EQ(r.levels[3].bestTimeToTarget, s.fastest);
  }
  EXPECT_EQ(r.totals.throws, 15);
  EXPECT_EQ(r.totals.catches["gold_1"], 10);
  EXPECT_EQ(r.totals.gold, 2000);
  EXPECT_DOUBLE_EQ(r.totals.secondsPlayed, 150);
}

TEST(Records, EndlessAndMatchesCountInTheTotalsOnly) {
  Records r;
  auto p = play(7, 5000, 3.0f, "x");
  p.discovery = false;
  EXPECT_FALSE(player::addPlayed(r, p));
  EXPECT_TRUE(r.levels.empty());
  EXPECT_EQ(r.totals.throws, 3);
}

TEST(Records, TheDailyTakesOneScoredTryADayAndCountsDaysInARow) {
  struct Try {
    std::string day;
    int score;
    bool counted;
    int best, streak;
  };
  const Try tries[] = {
      {"2027-02-27", 100, true, 100, 1}, {"2027-02-27", 900, false, 100, 1},
      {"2027-02-28", 50, true, 50, 2},   {"2027-03-01", 70, true, 70, 3},  // over a month's end
      {"2027-03-03", 80, true, 80, 1},  // a day missed starts again
      {"2027-12-31", 10, true, 10, 1},   {"2028-01-01", 20, true, 20, 2},  // and a year's
  };
  Records r;
  for (const auto& t : tries) {
    SCOPED_TRACE(t.day);
    auto p = play(1, t.score, std::nullopt, "daily-" + t.day);
    p.discovery = false;
    p.daily = true;
    p.day = t.day;
    EXPECT_EQ(player::addPlayed(r, p), t.counted);
    EXPECT_EQ(r.daily.best, t.best);
    EXPECT_EQ(r.daily.streak, t.streak);
    EXPECT_TRUE(r.daily.scored);
  }
  EXPECT_EQ(r.daily.replay, "daily-2028-01-01");
}

TEST(Records, NextDayFollowsTheCalendar) {
  EXPECT_TRUE(player::isNextDay("2028-02-28", "2028-02-29"));  // a leap year
  EXPECT_TRUE(player::isNextDay("2027-02-28", "2027-03-01"));
  EXPECT_FALSE(player::isNextDay("2027-02-28", "2027-02-28"));
  EXPECT_FALSE(player::isNextDay("", "2027-01-01"));
  EXPECT_FALSE(player::isNextDay("yesterday", "2027-01-01"));
}

TEST(Records, TheFileReadsBackWhatItWroteAndRefusesABrokenOne) {
  Records r;
  player::addPlayed(r, play(2, 640, 9.5f, "replays/best/level-002-640.replay"));
  player::addPlayed(r, play(11, 0, std::nullopt, ""));
  r.daily = {"2027-01-02", true, 300, "replays/best/daily-2027-01-02.replay", 4};
  std::string error;
  auto back = player::recordsFromJson(player::recordsToJson(r), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(player::recordsToJson(*back), player::recordsToJson(r));
  EXPECT_FALSE(back->levels[11].bestTimeToTarget);
  EXPECT_EQ(back->daily.streak, 4);

  for (const char* bad :
       {"", "[1,2]", "{\"levels\": {\"3\": {\"replay\": \"x\"}}}",
        "{\"levels\": {\"three\": {\"best_score\": 1}}}", "{\"totals\": {\"throws\": \"many\"}}"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(player::recordsFromJson(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
