// The player record's rules: defaults, stars per level, unlocking, stars for a score and gem
// gifts.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/rules.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"

namespace {

using player::ThePlayerDataManager;
using Player = ThePlayerDataManager::Player;
using MODE = ThePlayerDataManager::MODE;

TEST(PlayerRecord, NewRecordHasTheStartingProgress) {
  Player p;
  EXPECT_EQ(p.eMode, MODE::descovery);
  EXPECT_TRUE(p.bIsFirstTime);
  EXPECT_EQ(p.iCurrentLevel, 0);
  EXPECT_EQ(p.iCurrentScore, 0);
  EXPECT_TRUE(p.LIST_STAR.empty());
  EXPECT_EQ(p.GEM(), 20);
  EXPECT_EQ(p.BOMB, 3);
  EXPECT_EQ(p.CLOCK, 3);
  for (int32_t counter : {p.LUCKY_LOVER, p.GOLD_WATER, p.DIAMOND_WATER, p.ZIPPER, p.BOOK})
    EXPECT_EQ(counter, 0);
  EXPECT_EQ(p.GetTotalStar(), 0);
  EXPECT_TRUE(p.IsLevelUnlocked(0));
  EXPECT_FALSE(p.IsLevelUnlocked(1));
  EXPECT_EQ(p.GetStar(0), -1);
}

TEST(PlayerRecord, SaveStarKeepsTheBestResultOfEachLevel) {
  struct Step {
    int level, star;
    std::vector<int32_t> after;
  };
  // One player's history, applied in order.
  const std::vector<Step> steps = {
      {0, 2, {2}},         // first win of level 0
      {0, 1, {2}},         // a worse replay keeps 2
      {0, 3, {3}},         // a better one raises it
      {2, 3, {3}},         // beyond the next level: a caller error, nothing changes
      {-1, 3, {3}},        // negative: nothing changes
      {1, 0, {3, 0}},      // zero stars still appends and opens the next level
      {1, 0, {3, 0}},      // equal result: unchanged
      {2, 1, {3, 0, 1}},   //
      {1, 2, {3, 2, 1}},   // an earlier level can still be raised
      {0, -5, {3, 2, 1}},  // lower values never replace
  };
  Player p;
  for (const auto& s : steps) {
    p.SaveStar(s.level, s.star);
    EXPECT_EQ(p.LIST_STAR, s.after) << "after SaveStar(" << s.level << ", " << s.star << ")";
  }
  EXPECT_EQ(p.GetTotalStar(), 6);
  EXPECT_EQ(p.GetStar(0), 3);
  EXPECT_EQ(p.GetStar(2), 1);
  EXPECT_EQ(p.GetStar(3), -1);
  EXPECT_EQ(p.GetStar(-1), -1);
}

TEST(PlayerRecord, LevelsUnlockOneAfterAnotherWin) {
  Player p;
  p.SaveStar(0, 2);
  EXPECT_TRUE(p.IsLevelUnlocked(0));
  EXPECT_TRUE(p.IsLevelUnlocked(1));
  EXPECT_FALSE(p.IsLevelUnlocked(2));
  EXPECT_EQ(p.GetTotalStar(), 2);
  p.LIST_STAR = {1, 1, 1, 1, 1};
  EXPECT_TRUE(p.IsLevelUnlocked(5));
  EXPECT_FALSE(p.IsLevelUnlocked(6));
  EXPECT_FALSE(p.IsLevelUnlocked(-1));
}

TEST(PlayerRecord, ResetClearsOnlyTheScore) {
  Player p;
  p.iCurrentScore = 900;
  p.iCurrentLevel = 4;
  p.GEM(77);
  p.Reset();
  EXPECT_EQ(p.iCurrentScore, 0);
  EXPECT_EQ(p.iCurrentLevel, 4);
  EXPECT_EQ(p.GEM(), 77);
}

TEST(PlayerRecord, StarsForAScoreFollowTheSinglePrecisionBands) {
  struct Case {
    int score, target, stars;
  };
  const Case cases[] = {
      {300, 1000, 0}, {301, 1000, 1},  {570, 1000, 1},  {571, 1000, 2},    {820, 1000, 2},
      {821, 1000, 3}, {1000, 1000, 3}, {5000, 1000, 3}, {0, 1000, 0},      {-50, 1000, 0},
      {30, 100, 0},   {31, 100, 1},    {57, 100, 1},    {82, 100, 2},      {83, 100, 3},
      {1, 0, 3},      {0, 0, 0},       {-1, 0, 0},      {INT32_MAX, 1, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::starCount(c.score, c.target), c.stars) << c.score << " of " << c.target;
}

TEST(PlayerRecord, GemGiftStaysWithinItsBandAndCoversIt) {
  engine::World world;
  auto holder = engine::Object::make("managers");
  auto& manager = holder->add<ThePlayerDataManager>();  // not spawned: only the rules are used
  struct Band {
    int star, lo, hi;
  };
  for (Band b : {Band{1, 10, 14}, Band{2, 15, 19}, Band{3, 20, 29}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int g = manager.GemGift(b.star);
      ASSERT_GE(g, b.lo) << b.star << " stars";
      ASSERT_LE(g, b.hi) << b.star << " stars";
      seen.insert(g);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(b.hi - b.lo + 1)) << "both ends are reachable";
  }
  for (int star : {0, 4, -1, 100}) EXPECT_EQ(manager.GemGift(star), 0) << star << " stars";
}

}  // namespace
