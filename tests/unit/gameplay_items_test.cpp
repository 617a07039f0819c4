// Items: their value and reel speed under the support items bought, the level totals they keep,
// and what they do when they leave the field with and without a running level.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/event_bus.hpp"
#include "engine/world.hpp"
#include "gameplay/items_data.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/the_item.hpp"
#include "gameplay_harness.hpp"

namespace {

using gameplay::ItemsData;
using ITEMS = core::TheEnumManager::ITEMS;
using testing_gameplay::GameplayRun;

ItemsData item(ITEMS kind, int value) {
  ItemsData d;
  d.eItem = kind;
  d.iValue = value;
  d.fSpeed = 4;
  return d;
}

struct Bought {
  int gold = 0, diamond = 0, lucky = 0, book = 0, zipper = 0;
};

void buy(player::ThePlayerDataManager::Player& p, const Bought& b) {
  p.GOLD_WATER = b.gold;
  p.DIAMOND_WATER = b.diamond;
  p.LUCKY_LOVER = b.lucky;
  p.BOOK = b.book;
  p.ZIPPER = b.zipper;
}

TEST(GameplayItems, ValueUnderTheSupportItemsBought) {
  GameplayRun run;
  struct Case {
    ITEMS kind;
    int base;
    Bought bought;
    int value;
  };
  const Bought all{1, 1, 1, 1, 1};
  const Case cases[] = {
      {ITEMS::gold_1, 100, {}, 100},
      {ITEMS::gold_2, 100, {.gold = 1}, 180},
      {ITEMS::gold_3, 25, {.gold = 3}, 45},  // a count of 3 is worth no more than 1
      {ITEMS::gold_1, 100, {.diamond = 1}, 100},
      {ITEMS::diamond_1, 25, {.diamond = 1}, 40},
      {ITEMS::diamond_4, 100, {.diamond = 1}, 160},
      {ITEMS::diamond_2, 25, {.gold = 1}, 25},
      {ITEMS::rock_1, 20, {.diamond = 1}, 40},
      {ITEMS::rock_4, 20, {.book = 1}, 20},
      {ITEMS::bone, 7, {.diamond = 1}, 14},
      {ITEMS::skull, 20, {.diamond = 2}, 40},
      {ITEMS::fish, 50, all, 50},
      {ITEMS::tnt, 0, all, 0},
  };
  for (const Case& c : cases) {
    buy(run.record(), c.bought);
    EXPECT_EQ(item(c.kind, c.base).GetValue(), c.value) << core::nameOf(c.kind) << " " << c.base;
  }
}

TEST(GameplayItems, GoldAndDiamondFactorsTruncateAsTenthsWould) {
  GameplayRun run;
  buy(run.record(), {.gold = 1, .diamond = 1});
  for (int v = 1; v <= 2000; ++v) {
    ASSERT_EQ(item(ITEMS::gold_1, v).GetValue(), v * 18 / 10) << v;
    ASSERT_EQ(item(ITEMS::diamond_1, v).GetValue(), v * 16 / 10) << v;
  }
}

TEST(GameplayItems, RandomBagDrawsAnewAtEveryCall) {
  GameplayRun run;
  for (bool lucky : {false, true}) {
    buy(run.record(), {.lucky = lucky ? 1 : 0});
    ItemsData bag = item(ITEMS::random_bag, 60);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
      int v = bag.GetValue();
      ASSERT_GE(v, lucky ? 15 : 10);
      ASSERT_LE(v, lucky ? 150 : 100);
      seen.insert(v);
    }
    EXPECT_GT(seen.size(), 60u) << (lucky ? "lucky" : "plain");
  }
}

TEST(GameplayItems, ReelSpeedWithAndWithoutTheZipper) {
  GameplayRun run;
  ItemsData d = item(ITEMS::rock_3, 10);
  d.fSpeed = 5;
  EXPECT_FLOAT_EQ(d.GetSpeed(), 5.0f);
  buy(run.record(), {.zipper = 1});
  EXPECT_FLOAT_EQ(d.GetSpeed(), 7.0f);
}

TEST(GameplayItems, TotalsCountWorthyActiveItemsOnly) {
  GameplayRun run;
  run.startLevel(5);  // 100, 50 and 0, and a 50 the layout keeps switched off
  auto& level = run.level();
  EXPECT_EQ(level.iTotalItemInLevel, 2);
  EXPECT_EQ(level.iTotalValueOfLevel, 150);
  // The item of value 0 is not counted out either.
  run.world.findAll("Nothing").front()->remove();
  run.step();
  EXPECT_EQ(level.iTotalItemInLevel, 2);
  run.world.findAll("Fifty").front()->remove();
  run.step();
  EXPECT_EQ(level.iTotalItemInLevel, 1);
  EXPECT_EQ(level.iTotalValueOfLevel, 150);
  // Switched on later, the kept item counts itself in then.
  run.world.findAll("Switched off").front()->setActive(true);
  EXPECT_EQ(level.iTotalItemInLevel, 2);
  EXPECT_EQ(level.iTotalValueOfLevel, 200);
}

TEST(GameplayItems, WithoutALevelRunningAnItemLeavesQuietly) {
  // A layout alone, with no gameplay controller: the scene is being torn down.
  testing_managers::GameRun run(testing_managers::freshDataDir());
  run.world.resources().setRoots(TARNWICK_RESOURCES, testing_gameplay::fixtureRoot());
  auto layout = gameplay::loadLevelLayout(run.world.resources(), "5_Levels/Level_3");
  ASSERT_TRUE(layout);
  size_t before = core::ThEventManager::OnTntExplosion.size();
  run.world.spawn(gameplay::buildLevel(*layout));
  auto* level = gameplay::LevelConfig::Instance.get();
  ASSERT_TRUE(level);
  EXPECT_EQ(core::ThEventManager::OnTntExplosion.size(), before + 1);  // the layout hears blasts
  run.world.findAll("TntA").front()->remove();
  run.world.findAll("EdgeOfA").front()->remove();
  run.step();
  EXPECT_EQ(run.world.findAll("TntB").size(), 1u);  // no blast went off
  EXPECT_EQ(level->iTotalItemInLevel, 3);           // nothing counted out
  EXPECT_TRUE(run.world.findAll("Explosion").empty());
  // A blast still reaches the items left closer than 2.0, and sets off no other.
  core::ThEventManager::PostEvent_OnTntExplosion({0, -1.5f});
  run.step();
  EXPECT_TRUE(run.world.findAll("TntB").empty());
  EXPECT_TRUE(run.world.findAll("NearB").empty());     // 1.9 away
  EXPECT_EQ(run.world.findAll("EdgeOfB").size(), 1u);  // exactly 2.0 away
  EXPECT_TRUE(run.world.findAll("Explosion").empty());
}

TEST(GameplayItems, ARemovedLayoutCountsAsNone) {
  GameplayRun run;
  run.startLevel(1);
  // By object id: a new layout may well be built where the old one's memory was.
  const uint64_t first = run.level().object().id();
  run.world.loadScene("Gameplay");
  run.step(2);
  ASSERT_TRUE(gameplay::LevelConfig::Instance);
  EXPECT_NE(run.level().object().id(), first);
  EXPECT_EQ(run.level().iTotalItemInLevel, 1);  // a fresh layout, from 0
}

}  // namespace
