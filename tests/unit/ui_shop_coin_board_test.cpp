// The coin boards: every active board shows the gems after a purchase, a board that appears
// refreshes them all, a hidden board is not told, and pressing a board opens the gem store.

#include <gtest/gtest.h>

#include <string>

#include "core/event_bus.hpp"
#include "scenes/widgets.hpp"
#include "shop_harness.hpp"
#include "ui/board.hpp"

namespace {

using core::POP_UP;
using shop_testing::ShopGame;

class ShopCoinBoard : public testing::Test {
 protected:
  /// A scene canvas with one board, as the menu holds it.
  ui::Board& sceneBoard() {
    auto canvas = engine::Object::make("SceneCanvas");
    canvas->add<engine::Canvas>();
    auto& board = scenes::addCoinBoard(*canvas, {0, -560, 0});
    game.world().spawn(canvas);
    return board;
  }
  ui::Board& shopBoard() { return *game.in(POP_UP::shop, "Board").get<ui::Board>(); }
  static std::string shown(ui::Board& b) { return b.txtValue ? b.txtValue->text : "<none>"; }

  ShopGame game;
};

TEST_F(ShopCoinBoard, ABoardShowsTheGemsAsSoonAsItAppears) {
  game.player().GEM(1234);
  auto& board = sceneBoard();
  EXPECT_EQ(shown(board), "1234");
  EXPECT_EQ(board.txtValue.get(), board.object().find("txtValue")->get<engine::Text>())
      << "the count is the first text of the board";
}

TEST_F(ShopCoinBoard, APurchaseRefreshesTwoActiveBoardsAtOnce) {
  auto& menu = sceneBoard();
  game.show(POP_UP::shop);
  auto& shop = shopBoard();
  game.player().GEM(40);
  game.press(POP_UP::shop, "bomb/buBuy");
  std::string left = std::to_string(game.player().GEM());
  EXPECT_EQ(left, "25");
  EXPECT_EQ(shown(menu), left);
  EXPECT_EQ(shown(shop), left);
}

TEST_F(ShopCoinBoard, ABoardThatBecomesActiveRefreshesEveryActiveBoard) {
  auto& menu = sceneBoard();
  game.player().GEM(77);  // changed without an event: the menu board still shows the old count
  EXPECT_EQ(shown(menu), "20");
  game.mark();
  game.show(POP_UP::shop);
  EXPECT_EQ(game.boardPosts(), 1);
  EXPECT_EQ(shown(shopBoard()), "77");
  EXPECT_EQ(shown(menu), "77");
}

TEST_F(ShopCoinBoard, AHiddenBoardIsUnsubscribedAndCatchesUpWhenShownAgain) {
  game.show(POP_UP::shop);
  auto& shop = shopBoard();
  auto handler = core::ThEventManager::GameEvent(&shop, &ui::Board::UpdateBoard);
  EXPECT_EQ(core::ThEventManager::OnUpdateBoardCoin.count(handler), 1u);
  game.uiManager().HidePopup(POP_UP::shop);
  EXPECT_EQ(core::ThEventManager::OnUpdateBoardCoin.count(handler), 0u);

  game.player().GEM(5);
  core::ThEventManager::PostEvent_OnUpdateBoardCoin();
  EXPECT_EQ(shown(shop), "20");
  game.show(POP_UP::shop);
  EXPECT_EQ(shown(shop), "5");
  EXPECT_EQ(core::ThEventManager::OnUpdateBoardCoin.count(handler), 1u)
      << "shown again, subscribed once, not twice";
}

TEST_F(ShopCoinBoard, PressingABoardOpensTheGemStore) {
  game.show(POP_UP::shop);
  game.mark();
  game.press(POP_UP::shop, "Board");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_TRUE(game.showing(POP_UP::iap));
  EXPECT_TRUE(game.showing(POP_UP::shop));
}

}  // namespace
