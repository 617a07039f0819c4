// The shop's rows as data: the shipped file, and what a broken file falls back to.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "ui/shop.hpp"

namespace {

using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;
using ui::ShopRowData;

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
  engine::log::setSink([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) out.log.emplace_back(text);
  });
  out.rows = ui::loadShopRows(resources);
  engine::log::setSink(nullptr);
  return out;
}

ShopRowData defaultOf(ITEMS_SUPPORT item) {
  return ui::defaultShopRows()[static_cast<size_t>(item)];
}

TEST(ShopRowsData, TheShippedFileSellsEverySupportItemOnceWithPositivePricesAndCaps) {
  engine::Resources resources;
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  std::vector<std::string> log;
  engine::log::setSink([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) log.emplace_back(text);
  });
  auto rows = ui::loadShopRows(resources);
  engine::log::setSink(nullptr);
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
    EXPECT_EQ(got.rows, ui::defaultShopRows());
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
      { "item": "zipper", "price": 3000000000, "max": 2 }
  ] })");
  const ShopRowData expected[] = {
      {ITEMS_SUPPORT::clock, 7, 4},
      {ITEMS_SUPPORT::gold, defaultOf(ITEMS_SUPPORT::gold)._Price,
       defaultOf(ITEMS_SUPPORT::gold).iMaxNumberOfItem},
      {ITEMS_SUPPORT::book, defaultOf(ITEMS_SUPPORT::book)._Price,
       defaultOf(ITEMS_SUPPORT::book).iMaxNumberOfItem},
      {ITEMS_SUPPORT::lucky, defaultOf(ITEMS_SUPPORT::lucky)._Price, 3},
      {ITEMS_SUPPORT::zipper, defaultOf(ITEMS_SUPPORT::zipper)._Price, 2},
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
        "'rows[8].price'"})
    EXPECT_TRUE(logged(part)) << part;
}

}  // namespace
