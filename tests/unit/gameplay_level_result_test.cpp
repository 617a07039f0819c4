// A level's result has one owner: decided once when the level ends, posted on its layout, a win
// kept once as its popup opens; the popups only show it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/level_config.hpp"
#include "gameplay/level_result.hpp"
#include "inlevel_popups_harness.hpp"
#include "ui/win.hpp"

namespace {

using core::POP_UP;
using gameplay::KeepPostedWin;
using gameplay::PostedLevelResult;
using gameplay::PostLevelResult;
using inlevel_testing::LevelGame;
using MODE = core::TheEnumManager::MODE;

/// A level of target 1000 under way at `levelIndex`, in `mode`, with `score`.
void play(LevelGame& game, int score, MODE mode = MODE::descovery, int levelIndex = 1) {
  game.startLevel(1000, 60);
  game.player().LIST_STAR = {2};
  game.player().eMode = mode;
  game.player().iCurrentLevel = levelIndex;
  game.player().iCurrentScore = score;
  game.mark();
}

TEST(LevelResult, DecidedOnceFromTheScoreAndKeptInTheDescoveryModeOnly) {
  struct Case {
    bool won;
    MODE mode;
    int score;
    int stars;
    int giftLeast, giftMost;
    bool recorded;
  };
  const Case cases[] = {
      {true, MODE::descovery, 300, 0, 0, 0, true},  // won at exactly three tenths: no star
      {true, MODE::descovery, 301, 1, 10, 14, true},
      {true, MODE::descovery, 571, 2, 15, 19, true},
      {true, MODE::descovery, 821, 3, 20, 29, true},
      {true, MODE::endless, 821, 3, 20, 29, false},
      {false, MODE::descovery, 200, 0, 0, 0, false},
      {false, MODE::descovery, 900, 0, 0, 0, false},  // lost as the controller says
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + (c.won ? " won " : " lost ") +
                 std::string(core::nameOf(c.mode)));
    LevelGame game;
    play(game, c.score, c.mode);
    const int gems = game.player().GEM();
    EXPECT_EQ(PostedLevelResult(), nullptr);
    PostLevelResult(c.won, 1000);
    ASSERT_NE(PostedLevelResult(), nullptr);
    const gameplay::LevelResult result = *PostedLevelResult();
    EXPECT_EQ(result.won, c.won);
    EXPECT_EQ(result.levelIndex, 1);
    EXPECT_EQ(result.score, c.score);
    EXPECT_EQ(result.target, 1000);
    EXPECT_EQ(result.stars, c.stars);
    EXPECT_GE(result.gift, c.giftLeast);
    EXPECT_LE(result.gift, c.giftMost);
    EXPECT_EQ(result.recorded, c.recorded);
    // Posting changes nothing yet; a loss reaches analytics at once, a win only when kept.
    EXPECT_EQ(game.player().LIST_STAR, std::vector<int>{2});
    EXPECT_EQ(game.analytics(),
              c.won ? std::vector<std::string>{} : std::vector<std::string>{"GAMEOVER gameover=2"});

    // A later post (the status set again) and the score growing leave the result alone.
    game.player().iCurrentScore = 1000;
    PostLevelResult(!c.won, 1000);
    EXPECT_EQ(PostedLevelResult()->won, c.won);
    EXPECT_EQ(PostedLevelResult()->score, c.score);

    // Kept twice, a win is kept once: one save, one gift, one analytics event.
    KeepPostedWin();
    KeepPostedWin();
    const bool kept = c.won && c.recorded;
    EXPECT_EQ(game.player().LIST_STAR, kept ? (std::vector<int>{2, c.stars}) : std::vector<int>{2});
    EXPECT_EQ(game.player().GEM(), kept ? gems + result.gift : gems);
    EXPECT_EQ(game.saves(), kept ? 1 : 0);
    EXPECT_EQ(game.since("win.result").size(), c.won ? 1u : 0u);
    if (c.won) {
      EXPECT_EQ(game.analytics(), std::vector<std::string>{"VICTORY win=2"});
    }
  }
}

TEST(LevelResult, TheWinPopupShowsThePostedResultAndShownAgainPaysNothingMore) {
  LevelGame game;
  play(game, 700);
  PostLevelResult(true, 1000);
  KeepPostedWin();
  const int gems = game.player().GEM();
  const int gift = PostedLevelResult()->gift;
  // The record's score moving on does not change what the popup shows.
  game.player().iCurrentScore = 5;
  for (int shown = 0; shown < 2; ++shown) {
    game.show(POP_UP::win);
    game.step();
    EXPECT_EQ(game.text(POP_UP::win, "txtCurrentScore"), "YOUR SCORE: 700");
    EXPECT_EQ(game.text(POP_UP::win, "txtGiftCoin"), "+" + std::to_string(gift));
    EXPECT_EQ(game.popup(POP_UP::win).get<ui::Win>()->_starForThisLevel, 2);
    game.uiManager().HideAll();
  }
  EXPECT_EQ(game.player().GEM(), gems);
  EXPECT_EQ(game.player().LIST_STAR, (std::vector<int>{2, 2}));
}

TEST(LevelResult, AWinPopupWithNoLevelEndedShowsNothingWonAndKeepsNothing) {
  LevelGame game;
  play(game, 900);
  const auto before = game.player();
  game.show(POP_UP::win);
  game.run(2.0f);
  EXPECT_EQ(game.text(POP_UP::win, "txtGiftCoin"), "+0");
  EXPECT_TRUE(game.timesOf("sound ui_coin").empty());
  EXPECT_EQ(game.player(), before);
  EXPECT_EQ(game.saves(), 0);
}

TEST(LevelResult, ANewLayoutStartsWithoutAResult) {
  LevelGame game;
  play(game, 900);
  PostLevelResult(true, 1000);
  ASSERT_NE(PostedLevelResult(), nullptr);
  gameplay::LevelConfig::Instance->object().remove();
  game.step();
  EXPECT_EQ(PostedLevelResult(), nullptr);
  play(game, 100);
  EXPECT_EQ(PostedLevelResult(), nullptr);
  KeepPostedWin();  // nothing posted: nothing kept
  EXPECT_EQ(game.saves(), 0);
}

}  // namespace
