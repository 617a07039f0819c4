// Level files: reading and checking item definitions and layouts, the clear line a broken file
// gets, counting the levels, and the background a layout picks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/rules.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay_harness.hpp"

namespace {

namespace fs = std::filesystem;

/// A content root of its own for one test, with files written by the test.
struct ContentRoot {
  fs::path dir;
  engine::Resources resources;
  std::vector<std::string> lines;
  // The callback reaches lines through this, so lines is declared first and destroyed last, and a
  // ContentRoot has to stay at the address it was built at.
  engine::log::Listener logListener{
      [this](engine::log::Level, std::string_view text) { lines.emplace_back(text); }};

  ContentRoot() {
    // The directory is named after the running test, so tests don't share files. Two ContentRoots
    // alive at once in one test would: the second constructor would wipe the files of the first.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          (std::string("tarnwick_levels_") + info->test_suite_name() + "_" + info->name());
    // Clears what a run that ended before the destructor may have left, so a stale level file
    // can't change a count.
    fs::remove_all(dir);
    fs::create_directories(dir / "4_Items");
    fs::create_directories(dir / "5_Levels");
    resources.setRoots(dir, std::nullopt);
    // The one definition the test layouts can refer to. The item "Ingot" further down is refused
    // because no file of that name is written here.
    write("4_Items/Nugget.json",
          R"({"item": "gold_1", "sprite": "1_Sprites/Items/gold_1", "speed": 3.6, "value": 50,
              "radius": 0.22})");
  }
  ~ContentRoot() { fs::remove_all(dir); }
  // The parent directory must exist already, as ofstream doesn't create it. The temporary stream
  // closes at the end of the statement, so the text is on disk before a loader reads it.
  void write(const std::string& path, const std::string& text) {
    std::ofstream(dir / path) << text;
  }
  void level(int n, const std::string& text) {
    write("5_Levels/Level_" + std::to_string(n) + ".json", text);
  }
  // Both texts must stand in the same log line; a file name in one message and the field in
  // another don't count.
  bool logged(const std::string& a, const std::string& b) const {
    for (const auto& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
};

const char* kPlain = R"({"time": 60, "items": [{"definition": "Nugget", "x": 1, "y": -2}]})";

TEST(GameplayLevelFile, ReadsALayoutWithItsDefaults) {
  ContentRoot root;
  // The raw string needs the json delimiter: the name "Gold_1 (2)" contains a closing parenthesis
  // followed by a quote, which would end a plain raw string there.
  root.level(1, R"json({"time": 45, "background": "2_Background/Map03",
    "items": [{"definition": "Nugget", "x": 1.5, "y": -2},
              {"definition": "Nugget", "x": 0, "y": 0, "name": "Gold_1 (2)", "swims": true,
               "active": false, "sprite": "1_Sprites/Items_shadow/Black_gold_1"}]})json");
  auto layout = gameplay::loadLevelLayout(root.resources, "5_Levels/Level_1");
  ASSERT_TRUE(layout) << (root.lines.empty() ? "" : root.lines.back());
  EXPECT_EQ(layout->time, 45);
  // The file doesn't set random_background, so this is the default, and naming a background
  // doesn't switch it off.
  EXPECT_TRUE(layout->randomBackground);
  EXPECT_EQ(layout->background, "2_Background/Map03");
  ASSERT_EQ(layout->items.size(), 2u);
  const auto& a = layout->items[0];
  // The first item gives neither name nor sprite: the name comes from the definition's file name,
  // the sprite from inside that file.
  EXPECT_EQ(a.name, "Nugget");
  EXPECT_EQ(a.sprite, "1_Sprites/Items/gold_1");
  EXPECT_FLOAT_EQ(a.x, 1.5f);
  EXPECT_FALSE(a.swims);
  EXPECT_TRUE(a.active);
  EXPECT_EQ(a.definition->eItem, core::TheEnumManager::ITEMS::gold_1);
  EXPECT_EQ(a.definition->iValue, 50);
  EXPECT_FLOAT_EQ(a.definition->fRadius, 0.22f);
  const auto& b = layout->items[1];
  EXPECT_EQ(b.name, "Gold_1 (2)");
  EXPECT_EQ(b.sprite, "1_Sprites/Items_shadow/Black_gold_1");
  EXPECT_TRUE(b.swims);
  EXPECT_FALSE(b.active);
  EXPECT_EQ(a.definition, b.definition);  // one shared definition
}

TEST(GameplayLevelFile, ABrokenLayoutIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Fields are matched with their quotes and full path, counted from 0: a bad y in the second item
  // must be reported as 'items[1].y'. A wrong type is refused and not converted, so 1 is no bool,
  // 12.5 no time, and null is not the same as leaving the field out.
  const Case cases[] = {
      {"{\"time\": 60, \"items\": [", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"items": []})", "'time'"},
      {R"({"time": 0, "items": []})", "'time'"},
      {R"({"time": 12.5, "items": []})", "'time'"},
      {R"({"time": 60})", "'items'"},
      {R"({"time": 60, "items": {}})", "'items'"},
      {R"({"time": 60, "random_background": "yes", "items": []})", "'random_background'"},
      {R"({"time": 60, "background": 3, "items": []})", "'background'"},
      {R"({"time": 60, "items": [7]})", "'items[0]'"},
      {R"({"time": 60, "items": [{"x": 1, "y": 1}]})", "'items[0].definition'"},
      {R"({"time": 60, "items": [{"definition": "Nugget", "y": 1}]})", "'items[0].x'"},
      {R"({"time": 60, "items": [{"definition": "Nugget", "x": 0, "y": 0},
          {"definition": "Nugget", "x": 0, "y": "low"}]})",
       "'items[1].y'"},
      {R"({"time": 60, "items": [{"definition": "Nugget", "x": 0, "y": 0, "swims": 1}]})",
       "'items[0].swims'"},
      {R"({"time": 60, "items": [{"definition": "Nugget", "x": 0, "y": 0, "active": null}]})",
       "'items[0].active'"},
      {R"({"time": 60, "items": [{"definition": "Ingot", "x": 0, "y": 0}]})",
       "'items[0].definition'"},
  };
  for (const Case& c : cases) {
    // A fresh root for each case starts with no log lines, so a message from an earlier case can't
    // satisfy the check.
    ContentRoot root;
    root.level(1, c.text);
    EXPECT_FALSE(gameplay::loadLevelLayout(root.resources, "5_Levels/Level_1")) << c.text;
    EXPECT_TRUE(root.logged("Level_1.json", c.field))
        << c.text << " -> " << (root.lines.empty() ? "" : root.lines.back());
  }
}

TEST(GameplayLevelFile, ABrokenDefinitionIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each case spoils or drops a single field and keeps the others well formed, so the logged name
  // can only come from that field.
  const Case cases[] = {
      {R"({"sprite": "a", "speed": 1, "value": 1, "radius": 1})", "'item'"},
      {R"({"item": "ingot", "sprite": "a", "speed": 1, "value": 1, "radius": 1})", "'item'"},
      {R"({"item": "gold_1", "speed": 1, "value": 1, "radius": 1})", "'sprite'"},
      {R"({"item": "gold_1", "sprite": "a", "speed": 0, "value": 1, "radius": 1})", "'speed'"},
      {R"({"item": "gold_1", "sprite": "a", "speed": "fast", "value": 1, "radius": 1})", "'speed'"},
      {R"({"item": "gold_1", "sprite": "a", "speed": 1, "value": -5, "radius": 1})", "'value'"},
      {R"({"item": "gold_1", "sprite": "a", "speed": 1, "value": 2.5, "radius": 1})", "'value'"},
      {R"({"item": "gold_1", "sprite": "a", "speed": 1, "value": 1})", "'radius'"},
  };
  for (const Case& c : cases) {
    ContentRoot root;
    root.write("4_Items/Bad.json", c.text);
    EXPECT_FALSE(gameplay::loadItemDefinition(root.resources, "Bad")) << c.text;
    EXPECT_TRUE(root.logged("Bad.json", c.field)) << c.text;
  }
}

TEST(GameplayLevelFile, LevelsCountUpToTheFirstMissingOrBrokenOne) {
  struct Case {
    std::vector<int> present;
    // The check below looks for Level_3.json, so a case with a broken level has to break level 3.
    int broken;  // 0: none
    int count;
  };
  // Counting starts at 1 and stops at the first gap: 1 to 5 and 7 give 5, while 2 and 3 alone give
  // 0. With level 3 broken the count is 2, although level 4 reads well.
  const Case cases[] = {
      {{}, 0, 0},
      {{1, 2, 3, 4, 5, 7}, 0, 5},
      {{2, 3}, 0, 0},
      {{1, 2, 3, 4}, 3, 2},
  };
  for (const Case& c : cases) {
    ContentRoot root;
    for (int n : c.present)
      root.level(n, n == c.broken ? R"({"time": "soon", "items": []})" : kPlain);
    EXPECT_EQ(gameplay::countLevels(root.resources), c.count);
    if (c.broken) {
      EXPECT_TRUE(root.logged("Level_3.json", "'time'"));
    }
  }
  // Built after the loop, when the roots of the cases, which used the same directory, are gone.
  ContentRoot forty;
  for (int n = 1; n <= 40; ++n) forty.level(n, kPlain);
  EXPECT_EQ(gameplay::countLevels(forty.resources), 40);
}

TEST(GameplayLevelFile, TheGamesOwnLevelsAllRead) {
  engine::Resources resources;
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  int count = gameplay::countLevels(resources);
  EXPECT_GE(count, 40);
  for (int i = 0; i < count; ++i) {
    // Indices start at 0 and level numbers at 1, hence i + 1 in the messages.
    auto layout = gameplay::loadLevelLayout(resources, core::levelResource(i));
    ASSERT_TRUE(layout) << i + 1;
    int worthy = 0;
    // The comparison adds 1 for each item worth at least 1; items of value 0 don't enter the
    // level's total.
    for (const auto& item : layout->items) worthy += item.definition->iValue >= 1;
    EXPECT_GE(worthy, 1) << "level " << i + 1 << " cannot be ended by catching";
  }
}

TEST(GameplayLevelFile, BackgroundIsKeptOnlyWhenTheLayoutAsksForIt) {
  testing_gameplay::GameplayRun run;
  run.startLevel(5);  // random_background false, Map04
  EXPECT_EQ(run.level()._spriteBg, "2_Background/Map04");
  EXPECT_EQ(run.game().imaBACKGROUND->picture, "2_Background/Map04");
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    run.startLevel(7);  // random_background false without a picture: a random one anyway
    seen.insert(run.level()._spriteBg);
  }
  for (const auto& bg : seen)
    EXPECT_TRUE(bg >= "2_Background/Map01" && bg <= "2_Background/Map06") << bg;
  // The set drops repeats. If the six pictures were equally likely, 30 starts would show three or
  // fewer with a chance of about 20 / 2^30, roughly 2 in 100 million.
  EXPECT_GE(seen.size(), 4u);
}

TEST(GameplayLevelFile, AMissingBackgroundFallsBackToABuiltInField) {
  testing_gameplay::GameplayRun run;
  run.startLevel(9);  // asks for 2_Background/Map99, which does not exist
  // The layout's own field takes the fallback name too, so it agrees with the picture on screen.
  EXPECT_EQ(run.level()._spriteBg, "2_Background/Map01");
  EXPECT_EQ(run.game().imaBACKGROUND->picture, "2_Background/Map01");
}

}  // namespace
