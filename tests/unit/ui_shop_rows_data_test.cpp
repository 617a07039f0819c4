// The support items as data (the shop's rows): the shipped file, what a broken file falls back
// to, and the lifetimes the gameplay scene clears by.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "player/support_counters.hpp"
#include "player/support_items.hpp"

namespace {

using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;
using player::Lasting;
using ShopRowData = player::SupportItem;

/// Reads `content` as the only shop.json of a content root (none when `content` is null) and
/// keeps the log lines it writes.
struct Loaded {
  std::vector<ShopRowData> rows;
  std::vector<std::string> log;
};
Loaded load(const char* content) {
  // One folder per test: CTest runs the tests of this file side by side.
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("tarnwick_shop_rows_") +
              testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (content) std::ofstream(dir / "shop.json") << content;
  engine::Resources resources;
  resources.setRoots(dir, std::nullopt);
  Loaded out;
  engine::log::Listener logListener([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) out.log.emplace_back(text);
  });
  out.rows = player::loadSupportItems(resources);
  return out;
}

ShopRowData defaultOf(ITEMS_SUPPORT item) {
  return player::defaultSupportItems()[static_cast<size_t>(item)];
}

TEST(ShopRowsData, TheShippedFileSellsEverySupportItemOnceWithPositivePricesAndCaps) {
  engine::Resources resources;
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  std::vector<std::string> log;
  engine::log::Listener logListener2([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) log.emplace_back(text);
  });
  auto rows = player::loadSupportItems(resources);
  EXPECT_TRUE(log.empty()) << log.front();
  ASSERT_EQ(rows.size(), static_cast<size_t>(core::enumCount<ITEMS_SUPPORT>()));
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].eItem, static_cast<ITEMS_SUPPORT>(k));
    EXPECT_GT(rows[k]._Price, 0);
    EXPECT_GT(rows[k].iMaxNumberOfItem, 0);
  }
}

TEST(ShopRowsData, AFileThatCannotBeUsedGivesTheDefaultRowsWithALogLine) {
  const char* cases[] = {
      nullptr,                                                             // missing
      "{ \"rows\": [ ",                                                    // not JSON
      "[ {\"item\": \"bomb\"} ]",                                          // not an object
      "{ \"rows\": {} }",                                                  // rows not a list
      "{ \"rows\": [] }",                                                  // no row at all
      "{ \"rows\": [ {\"item\": \"rope\", \"price\": 5, \"max\": 1} ] }",  // no usable row
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text ? text : "(missing)");
    auto got = load(text);
    EXPECT_EQ(got.rows, player::defaultSupportItems());
    ASSERT_FALSE(got.log.empty());
    EXPECT_NE(got.log.back().find("shop"), std::string::npos) << got.log.back();
  }
}

TEST(ShopRowsData, ABadRowIsLeftOutAndABadValueTakesTheItemsDefault) {
  auto got = load(R"({ "rows": [
      { "item": "clock", "price": 7, "max": 4 },
      { "item": "Bomb", "price": 5, "max": 1 },
      { "price": 5, "max": 1 },
      "bomb",
      { "item": "clock", "price": 1, "max": 1 },
      { "item": "gold", "price": 0, "max": -2 },
      { "item": "book", "price": "5", "max": 2.5 },
      { "item": "lucky", "max": 3 },
      { "item": "zipper", "price": 3000000000, "max": 2, "lasts": "forever" },
      { "item": "bomb", "price": 4, "max": 2, "lasts": "level" },
      { "item": "diamond", "price": 4, "max": 2, "lasts": 1 }
  ] })");
  const ShopRowData expected[] = {
      {ITEMS_SUPPORT::clock, 7, 4, Lasting::kept},
      {ITEMS_SUPPORT::gold, defaultOf(ITEMS_SUPPORT::gold)._Price,
       defaultOf(ITEMS_SUPPORT::gold).iMaxNumberOfItem, Lasting::oneLevel},
      {ITEMS_SUPPORT::book, defaultOf(ITEMS_SUPPORT::book)._Price,
       defaultOf(ITEMS_SUPPORT::book).iMaxNumberOfItem, Lasting::oneLevel},
      {ITEMS_SUPPORT::lucky, defaultOf(ITEMS_SUPPORT::lucky)._Price, 3, Lasting::oneLevel},
      {ITEMS_SUPPORT::zipper, defaultOf(ITEMS_SUPPORT::zipper)._Price, 2, Lasting::oneLevel},
      {ITEMS_SUPPORT::bomb, 4, 2, Lasting::oneLevel},  // the data may say so
      {ITEMS_SUPPORT::diamond, 4, 2, Lasting::oneLevel},
  };
  EXPECT_EQ(got.rows, std::vector<ShopRowData>(std::begin(expected), std::end(expected)));
  // Names are exact (case counts), a repeated item keeps the first row, and every fault says
  // which row and which field.
  auto logged = [&](const std::string& part) {
    for (auto& line : got.log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  for (const char* part :
       {"'rows[1].item' names \"Bomb\"", "'rows[2].item' is missing", "'rows[3]' is not an object",
        "'rows[4].item' names \"clock\", which an earlier row already sells", "'rows[5].price'",
        "'rows[5].max'", "'rows[6].price'", "'rows[6].max'", "'rows[7].price' is missing",
        "'rows[8].price'", "'rows[8].lasts' is \"forever\"", "'rows[10].lasts'"})
    EXPECT_TRUE(logged(part)) << part;
}

TEST(ShopRowsData, TheEndOfALevelClearsTheOneLevelCountersWhetherTheShopSellsThemOrNot) {
  player::Player record;
  for (const auto& c : player::kSupportCounters) record.*c.counter = 2;
  // The data keeps gold and makes bombs one-level; diamonds, which no row sells (a gift may
  // still give them), last one level as the shipped default has it.
  const std::vector<ShopRowData> items = {{ITEMS_SUPPORT::gold, 1, 1, Lasting::kept},
                                          {ITEMS_SUPPORT::bomb, 1, 1, Lasting::oneLevel}};
  player::ClearOneLevelItems(record, items);
  std::vector<std::pair<std::string, int>> left;
  for (const auto& c : player::kSupportCounters)
    left.emplace_back(std::string(c.saveName), record.*c.counter);
  EXPECT_EQ(left, (std::vector<std::pair<std::string, int>>{{"LUCKY_LOVER", 0},
                                                            {"BOMB", 0},
                                                            {"CLOCK", 2},
                                                            {"GOLD_WATER", 2},
                                                            {"DIAMOND_WATER", 0},
                                                            {"ZIPPER", 0},
                                                            {"BOOK", 0}}));
}

}  // namespace
