// The shared game rules: single-precision win ratio and star bands, zipper factors, level numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/rules.hpp"
#include "core/saturating.hpp"

namespace {

struct Ratio {
  int score, total;
  bool wins;
  int stars;
};

// Scores around the band edges, where single-precision rounding decides.
constexpr Ratio kRatios[] = {
    {3, 10, true, 0},      // exactly 0.3 wins but earns no star: the band starts above 0.3
    {30, 100, false, 0},   // 100 × 0.3f rounds to 30.0000019
    {31, 100, true, 1},    //
    {29, 100, false, 0},   //
    {57, 100, true, 1},    // exactly 0.57 stays in the one-star band
    {58, 100, true, 2},    //
    {82, 100, true, 2},    // exactly 0.82 stays in the two-star band
    {83, 100, true, 3},    //
    {100, 100, true, 3},   //
    {250, 100, true, 3},   // above the total still three
    {0, 100, false, 0},    //
    {-5, 100, false, 0},   // a negative score never earns anything
    {300, 1000, true, 0},  // 1000 × 0.3f rounds back to 300 in float (not in double)
    {6, 20, true, 0},      // 20 × 0.3f is 6 exactly
    {9, 30, true, 0},      //
};

TEST(CoreRules, WinRatioAndStarBandsAtTheEdges) {
  for (const Ratio& c : kRatios) {
    SCOPED_TRACE(testing::Message() << c.score << " of " << c.total);
    EXPECT_EQ(core::isLevelWon(c.total, c.score), c.wins);
    EXPECT_EQ(core::starCount(c.score, c.total), c.stars);
  }
}

// The rule is the float comparison, not the exact decimal one: check the rounding claim itself.
TEST(CoreRules, WinTargetIsTheRoundedFloatProduct) {
  volatile float product = 100.0f * 0.3f;
  EXPECT_GT(product, 30.0f);
  for (int total : {1, 7, 10, 33, 100, 999, 12345}) {
    volatile float target = static_cast<float>(total) * 0.3f;
    int lowestWin = static_cast<int>(std::ceil(static_cast<float>(target)));
    SCOPED_TRACE(total);
    EXPECT_TRUE(core::isLevelWon(total, lowestWin));
    EXPECT_FALSE(core::isLevelWon(total, lowestWin - 1));
  }
}

// What the target board and the game-over popup tell: the least winning score and the least
// starred one, which differ only where three tenths of the total is a whole number.
TEST(CoreRules, TheLeastScoresThatWinAndThatEarnTheFirstStar) {
  struct Case {
    int total, toWin, firstStar;
  };
  const Case cases[] = {
      {4317, 1296, 1296}, {100, 31, 31}, {10, 3, 4}, {1000, 300, 301},
      {20, 6, 7},         {1, 1, 1},     {0, 0, 1},  {-10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(core::scoreToWin(c.total), c.toWin);
    EXPECT_EQ(core::scoreForFirstStar(c.total), c.firstStar);
    if (c.total > 0) {
      EXPECT_FALSE(core::isLevelWon(c.total, c.toWin - 1));
      EXPECT_EQ(core::starCount(c.firstStar - 1, c.total), 0);
      EXPECT_GE(core::starCount(c.firstStar, c.total), 1);
    }
  }
}

TEST(CoreRules, AnEmptyTotalDividesAsFloatsDo) {
  EXPECT_EQ(core::starCount(0, 0), 0);
  EXPECT_EQ(core::starCount(50, 0), 3);
  EXPECT_EQ(core::starCount(-50, 0), 0);
  EXPECT_EQ(core::starCount(50, -10), 0);
  // With nothing to collect the target is 0: any score of 0 or more wins.
  EXPECT_TRUE(core::isLevelWon(0, 0));
  EXPECT_FALSE(core::isLevelWon(0, -1));
}

TEST(CoreRules, ZipperFactors) {
  // Expected values built step by step in float, as the rule states.
  for (float s : {0.0f, 1.0f, 2.5f, 3.0f, 7.3f, 100.0f}) {
    volatile float part = s * 0.4f;
    volatile float hook = s + part;
    volatile float item = s * 1.4f;
    SCOPED_TRACE(s);
    EXPECT_EQ(core::zipperHookSpeed(s), hook);
    EXPECT_EQ(core::zipperItemSpeed(s), item);
  }
  // The two forms differ by rounding for some speeds; each keeps its own.
  EXPECT_FLOAT_EQ(core::zipperHookSpeed(5.0f), 7.0f);
  EXPECT_FLOAT_EQ(core::zipperItemSpeed(5.0f), 7.0f);
}

TEST(CoreRules, LevelNumbersCountFromOne) {
  struct Case {
    int index;
    int number;
    const char* title;
    const char* resource;
  };
  for (const Case& c :
       {Case{0, 1, "LEVEL 1", "5_Levels/Level_1"}, Case{9, 10, "LEVEL 10", "5_Levels/Level_10"},
        Case{119, 120, "LEVEL 120", "5_Levels/Level_120"}}) {
    EXPECT_EQ(core::levelNumber(c.index), c.number);
    EXPECT_EQ(core::levelTitle(c.index), c.title);
    EXPECT_EQ(core::levelResource(c.index), c.resource);
  }
}

}  // namespace

TEST(CoreRules, GrowingCountsStopAtTheLargestValueInsteadOfWrapping) {
  struct Case {
    int32_t a;
    int64_t b;
    int32_t sum;
  };
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  const Case cases[] = {
      {20, 50, 70}, {kMax, 24, kMax}, {kMax - 1, 1, kMax},  {kMax, kMax, kMax},
      {5, -7, -2},  {kMin, -1, kMin}, {0, INT64_MAX, kMax}, {100, INT64_MIN, kMin + 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}
