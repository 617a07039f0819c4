// The support-item shop as the game builds it: buying with enough and too few gems, rows at and
// reaching their cap, rows reloading when the shop opens, and the back and ready buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/support_counters.hpp"
#include "player/support_items.hpp"
#include "shop_harness.hpp"
#include "ui/module_track_shop.hpp"
#include "ui/shop.hpp"

namespace {

using core::POP_UP;
using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;
using shop_testing::ShopGame;
using ui::Module_TrackShop;

// Every test starts with the shop already open, because SetUp shows it. The rows read the player's
// counts when the shop appears, so a test that writes a counter straight into the record must call
// reopen() before it checks that row's text or tint.
class ShopItems : public testing::Test {
 protected:
  void SetUp() override { game.show(POP_UP::shop); }

  // A row is found by its item's enum name, so ITEMS_SUPPORT::bomb is the object "bomb" in the
  // popup. Tests hold the returned reference across reopen(), which relies on hiding the shop
  // keeping its row objects alive.
  Module_TrackShop& row(ITEMS_SUPPORT item) {
    return *game.in(POP_UP::shop, std::string(core::nameOf(item))).get<Module_TrackShop>();
  }
  std::string rowPath(ITEMS_SUPPORT item, const char* child) {
    return std::string(core::nameOf(item)) + "/" + child;
  }
  void buy(ITEMS_SUPPORT item) { game.press(POP_UP::shop, rowPath(item, "buBuy")); }
  std::string number(ITEMS_SUPPORT item) {
    return game.text(POP_UP::shop, rowPath(item, "txtNumber"));
  }
  engine::Color buyTint(ITEMS_SUPPORT item) {
    return game.tint(POP_UP::shop, rowPath(item, "buBuy"));
  }
  /// Closes and opens the shop again, as the player would between two levels.
  void reopen() {
    // Hiding comes first because the rows reload on becoming active again.
    game.uiManager().HidePopup(POP_UP::shop);
    game.show(POP_UP::shop);
  }

  ShopGame game;
};

// The expected values come from the same loader and resources as the game's, so a new price or cap
// in the data needs no edit here. Only the starting counts at the end are fixed numbers.
TEST_F(ShopItems, HoldsOneRowPerSupportItemWithItsPriceCountAndCapFromTheData) {
  auto rows = player::loadSupportItems(game.world().resources());
  ASSERT_EQ(rows.size(), static_cast<size_t>(core::enumCount<ITEMS_SUPPORT>()));
  for (const auto& data : rows) {
    SCOPED_TRACE(std::string(core::nameOf(data.eItem)));
    auto& r = row(data.eItem);
    EXPECT_EQ(r._Price, data._Price);
    EXPECT_EQ(r.iMaxNumberOfItem, data.iMaxNumberOfItem);
    EXPECT_EQ(game.text(POP_UP::shop, rowPath(data.eItem, "txtPrice")),
              std::to_string(data._Price));
    int held = player::CounterOf(game.player(), data.eItem);
    EXPECT_EQ(number(data.eItem),
              std::to_string(held) + "/" + std::to_string(data.iMaxNumberOfItem));
  }
  // A new record holds 3 bombs and 3 clocks and none of the rest.
  EXPECT_EQ(row(ITEMS_SUPPORT::bomb).iCurrentNumberOfItem, 3);
  EXPECT_EQ(row(ITEMS_SUPPORT::zipper).iCurrentNumberOfItem, 0);
}

TEST_F(ShopItems, EachRowBuysIntoItsOwnCounterOfThePlayerRecord) {
  for (int k = 0; k < core::enumCount<ITEMS_SUPPORT>(); ++k) {
    auto item = static_cast<ITEMS_SUPPORT>(k);
    SCOPED_TRACE(std::string(core::nameOf(item)));
    // Refilled on each pass, so that what earlier items cost can never make a later purchase fail
    // the gem test.
    game.player().GEM(1000);
    // A copy, not a reference: the purchase must not change it, as it becomes the expected record
    // below.
    auto before = game.player();
    buy(item);
    auto after = game.player();
    // Exactly the item's own counter moved, by one.
    player::CounterOf(before, item) += 1;
    // With the bomb at 15 gems, for example, the expected record has 985 gems and one bomb more.
    before.GEM(1000 - row(item)._Price);
    EXPECT_EQ(after, before);
  }
}

// The boundary of the gem test: a price equal to the gems held still buys.
TEST_F(ShopItems, GemsEqualToThePriceBuyAndLeaveNothing) {
  auto& bomb = row(ITEMS_SUPPORT::bomb);
  game.player().GEM(bomb._Price);
  // Opening the shop in SetUp has already posted a board update. The mark leaves that out, so the
  // sounds, posts and analytics below belong to the press alone.
  game.mark();
  buy(ITEMS_SUPPORT::bomb);

  EXPECT_EQ(game.player().GEM(), 0);
  EXPECT_EQ(game.player().BOMB, 4);
  // The row keeps its own count beside the record's; both must go from 3 to 4, and the text must
  // follow.
  EXPECT_EQ(bomb.iCurrentNumberOfItem, 4);
  EXPECT_EQ(number(ITEMS_SUPPORT::bomb), "4/" + std::to_string(bomb.iMaxNumberOfItem));
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_purchase"});
  EXPECT_EQ(game.boardPosts(), 1);
  EXPECT_EQ(game.analytics(), std::vector<std::string>{"BUY_ITEMS item=bomb"});
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_EQ(game.saves(), 0) << "a purchase waits for the next save moment";
}

TEST_F(ShopItems, OneGemBelowThePriceOpensTheNoGemNoteOverTheShopAndChangesNothing) {
  auto& bomb = row(ITEMS_SUPPORT::bomb);
  // The other side of the boundary: with a price of 15 this is 14 gems.
  game.player().GEM(bomb._Price - 1);
  auto before = game.player();
  game.mark();
  buy(ITEMS_SUPPORT::bomb);

  EXPECT_EQ(game.player(), before);
  EXPECT_EQ(bomb.iCurrentNumberOfItem, 3);
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"sfx_wrong"});
  EXPECT_EQ(game.boardPosts(), 0);
  EXPECT_TRUE(game.analytics().empty());
  EXPECT_TRUE(game.showing(POP_UP::shop));
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(ui::Note::NOTE_CONTENT, "no_gem");
  EXPECT_EQ(game.popup(POP_UP::note).parent()->children().back().get(), &game.popup(POP_UP::note))
      << "the note is drawn in front of the shop";
}

// One pass holds exactly the cap and the other two more. The second fails if the row tests for
// equality with the cap instead of at or above it.
TEST_F(ShopItems, ARowAlreadyAtItsCapIsGrayAndAPressIsRefusedWithNoPurchaseReported) {
  auto& zipper = row(ITEMS_SUPPORT::zipper);
  // Gifts can take a counter past the cap; the row shows what the player holds.
  for (int held : {zipper.iMaxNumberOfItem, zipper.iMaxNumberOfItem + 2}) {
    SCOPED_TRACE(held);
    game.player().ZIPPER = held;
    // Enough gems for the price, so the refusal can only come from the cap.
    game.player().GEM(500);
    reopen();
    EXPECT_EQ(number(ITEMS_SUPPORT::zipper),
              std::to_string(held) + "/" + std::to_string(zipper.iMaxNumberOfItem));
    EXPECT_EQ(buyTint(ITEMS_SUPPORT::zipper), Module_TrackShop::kAtCap);

    auto before = game.player();
    game.mark();
    buy(ITEMS_SUPPORT::zipper);
    EXPECT_EQ(game.player(), before);
    EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_back"});
    EXPECT_EQ(game.boardPosts(), 0);
    EXPECT_TRUE(game.analytics().empty());
  }
}

TEST_F(ShopItems, TheGemTestComesBeforeTheCapTest) {
  // At the cap with too few gems it is the no-gem note, not the quiet press.
  game.player().ZIPPER = row(ITEMS_SUPPORT::zipper).iMaxNumberOfItem;
  // Both tests would refuse this press, so the sound tells which ran first: "sfx_wrong" for the
  // gems, "ui_click_back" for the cap.
  game.player().GEM(0);
  reopen();
  game.mark();
  buy(ITEMS_SUPPORT::zipper);
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"sfx_wrong"});
  EXPECT_TRUE(game.showing(POP_UP::note));
  EXPECT_TRUE(game.analytics().empty());
}

TEST_F(ShopItems, TheLastPurchaseToTheCapTurnsTheButtonGrayAtOnce) {
  auto& bomb = row(ITEMS_SUPPORT::bomb);
  // This must pay for every purchase up to the cap: a refused press leaves the count as it was,
  // and the loop below would never end.
  game.player().GEM(10000);
  EXPECT_EQ(buyTint(ITEMS_SUPPORT::bomb), Module_TrackShop::kOpen);
  while (bomb.iCurrentNumberOfItem < bomb.iMaxNumberOfItem - 1) buy(ITEMS_SUPPORT::bomb);
  EXPECT_EQ(buyTint(ITEMS_SUPPORT::bomb), Module_TrackShop::kOpen) << "one below the cap";
  // Read after the loop, so the checks below measure the last purchase alone, and the extra press
  // must leave the same amount.
  int gems = game.player().GEM();
  buy(ITEMS_SUPPORT::bomb);
  EXPECT_EQ(buyTint(ITEMS_SUPPORT::bomb), Module_TrackShop::kAtCap);
  EXPECT_EQ(game.player().BOMB, bomb.iMaxNumberOfItem);
  EXPECT_EQ(game.player().GEM(), gems - bomb._Price);
  // One more press at the cap spends nothing.
  buy(ITEMS_SUPPORT::bomb);
  EXPECT_EQ(game.player().BOMB, bomb.iMaxNumberOfItem);
  EXPECT_EQ(game.player().GEM(), gems - bomb._Price);
}

TEST_F(ShopItems, RowsReloadTheirCountsEachTimeTheShopOpens) {
  game.player().BOMB = 0;
  game.player().GOLD_WATER = 1;
  EXPECT_EQ(number(ITEMS_SUPPORT::bomb),
            "3/" + std::to_string(row(ITEMS_SUPPORT::bomb).iMaxNumberOfItem))
      << "changed elsewhere while the shop is open: shown the next time";
  reopen();
  EXPECT_EQ(number(ITEMS_SUPPORT::bomb),
            "0/" + std::to_string(row(ITEMS_SUPPORT::bomb).iMaxNumberOfItem));
  EXPECT_EQ(buyTint(ITEMS_SUPPORT::bomb), Module_TrackShop::kOpen);
  // One held gold item is already at its cap, while the bomb row at 0 stays open.
  EXPECT_EQ(buyTint(ITEMS_SUPPORT::gold), Module_TrackShop::kAtCap);
  // A used-up one-level item is for sale again after the level.
  game.player().GOLD_WATER = 0;
  reopen();
  EXPECT_EQ(buyTint(ITEMS_SUPPORT::gold), Module_TrackShop::kOpen);
}

TEST_F(ShopItems, ReadyWithAVideoReadyOpensTheGiftsOverTheOpenShop) {
  game.video().ready = true;
  game.mark();
  game.press(POP_UP::shop, "buReady");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_TRUE(game.showing(POP_UP::reward));
  EXPECT_TRUE(game.showing(POP_UP::shop));
  EXPECT_TRUE(game.since("scene.load").empty());
  // The same second is long enough for the scene change in the next test, so still being in "Menu"
  // shows that no load was waiting behind the fade.
  game.run(1.0f);
  EXPECT_EQ(game.world().activeScene(), "Menu");
}

TEST_F(ShopItems, ReadyWithoutAVideoLoadsTheGameplaySceneBehindTheFade) {
  game.mark();
  game.press(POP_UP::shop, "buReady");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_FALSE(game.showing(POP_UP::reward));
  // The load is logged at the press, but the active scene changes only after the frames run below.
  // The ASSERT also guards the [0] on the next line.
  ASSERT_EQ(game.since("scene.load").size(), 1u);
  EXPECT_EQ(game.since("scene.load")[0]["name"], "Gameplay");
  EXPECT_TRUE(game.showing(POP_UP::shop)) << "ready does not close the shop itself";
  game.run(1.0f);
  EXPECT_EQ(game.world().activeScene(), "Gameplay");
  EXPECT_FALSE(game.showing(POP_UP::shop)) << "the scene change hides every popup";
}

TEST_F(ShopItems, BackPlaysTheBackClickAndClosesTheShop) {
  game.mark();
  game.press(POP_UP::shop, "buBack");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_back"});
  EXPECT_FALSE(game.showing(POP_UP::shop));
  // Exactly one hide is logged, so the button does not close the popup twice.
  ASSERT_EQ(game.since("popup.hide").size(), 1u);
  EXPECT_EQ(game.since("popup.hide")[0]["popup"], "shop");
}

}  // namespace
