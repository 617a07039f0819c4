// The win popup: the stars lit one by one, the rating request on level numbers 5, 9, 13 ...,
// the result and the gem gift recorded in the descovery mode only (and before the first wait),
// and a replay after a high score starting the level from a score of 0.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/level_config.hpp"
#include "gameplay/level_result.hpp"
#include "inlevel_popups_harness.hpp"
#include "ui/win.hpp"

namespace {

using core::POP_UP;
using inlevel_testing::LevelGame;
using MODE = core::TheEnumManager::MODE;

constexpr double kFrame = 1.0 / 60.0;

/// A won level of target 1000 with `score`, at `levelIndex`, in `mode`; its result posted and
/// kept as the gameplay controller does, and the win popup shown.
void win(LevelGame& game, int score, int levelIndex, MODE mode = MODE::descovery) {
  game.startLevel(1000, 60);
  auto& p = game.player();
  p.eMode = mode;
  p.iCurrentLevel = levelIndex;
  p.iCurrentScore = score;
  game.mark();
  gameplay::PostLevelResult(true, 1000);
  gameplay::KeepPostedWin();
  game.show(POP_UP::win);
}

bool starLit(LevelGame& game, int n) {
  return game.in(POP_UP::win, "imaStar" + std::to_string(n)).activeSelf();
}

/// The gems of the gift line "+<n>".
int giftShown(LevelGame& game) {
  std::string line = game.text(POP_UP::win, "txtGiftCoin");
  EXPECT_EQ(line.rfind('+', 0), 0u) << line;
  return std::stoi(line.substr(1));
}

TEST(InlevelPopupsWin, StarsLightHalfASecondApartAndTheRatingFollowsOnEveryFourthLevel) {
  struct Case {
    int score;  // of 1000
    int levelIndex;
    std::vector<double> stars;  // seconds after showing
    std::optional<double> rate;
  };
  const Case cases[] = {
      {300, 4, {}, 0.8},  // exactly three tenths: won, but no star
      {400, 4, {0.5}, 0.8},
      {570, 8, {0.5}, 0.8},
      {571, 8, {0.5, 1.0}, 1.3},
      {820, 12, {0.5, 1.0}, 1.3},
      {821, 12, {0.5, 1.0, 1.5}, 2.3},
      {1000, 3, {0.5, 1.0, 1.5}, std::nullopt},  // level number 4
      {1000, 0, {0.5, 1.0, 1.5}, std::nullopt},  // level number 1
      {400, 1, {0.5}, std::nullopt},
      {400, 16, {0.5}, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score) + ", level index " +
                 std::to_string(c.levelIndex));
    LevelGame game;
    win(game, c.score, c.levelIndex);
    const double shown = game.now();
    // The popup opens with the music and every sound stopped, then the win sound.
    EXPECT_EQ(game.calls(), (std::vector<std::string>{"music.stop", "sound.stop", "sound ui_win",
                                                      "popup.show win"}));
    std::vector<double> lit;
    for (int f = 0; f < static_cast<int>(3.0 / kFrame); ++f) {
      game.step();
      for (int n = static_cast<int>(lit.size()) + 1; n <= 3 && starLit(game, n); ++n)
        lit.push_back(game.now() - shown);
    }
    ASSERT_EQ(lit.size(), c.stars.size());
    auto coins = game.timesOf("sound ui_coin");
    ASSERT_EQ(coins.size(), c.stars.size());
    for (size_t i = 0; i < c.stars.size(); ++i) {
      EXPECT_NEAR(lit[i], c.stars[i], 2 * kFrame) << "star " << i + 1;
      EXPECT_NEAR(coins[i] - shown, c.stars[i], 2 * kFrame) << "coin " << i + 1;
    }
    auto rates = game.timesOf("popup.show rate");
    ASSERT_EQ(rates.size(), c.rate ? 1u : 0u);
    if (c.rate) {
      EXPECT_NEAR(rates[0] - shown, *c.rate, 2 * kFrame);
    }
    EXPECT_EQ(game.popup(POP_UP::win).get<ui::Win>()->_starForThisLevel,
              static_cast<int>(c.stars.size()));
  }
}

TEST(InlevelPopupsWin, TheRatingIsAskedOnLevelNumbersFiveNineThirteenOnly) {
  std::vector<int> asking;
  for (int index = -1; index <= 20; ++index)
    if (ui::Win::AsksForRating(index)) asking.push_back(index + 1);
  EXPECT_EQ(asking, (std::vector<int>{5, 9, 13, 17, 21}));
}

TEST(InlevelPopupsWin, StarsAndGemsAreKeptInTheDescoveryModeOnlyAndAtOnce) {
  struct Case {
    MODE mode;
    int score;
    int stars;
    int giftLeast, giftMost;
  };
  const Case cases[] = {
      {MODE::descovery, 300, 0, 0, 0},   {MODE::descovery, 400, 1, 10, 14},
      {MODE::descovery, 700, 2, 15, 19}, {MODE::descovery, 900, 3, 20, 29},
      {MODE::endless, 300, 0, 0, 0},     {MODE::endless, 400, 1, 10, 14},
      {MODE::endless, 900, 3, 20, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(core::nameOf(c.mode)) + " " + std::to_string(c.score));
    LevelGame game;
    game.player().LIST_STAR = {3, 1};
    const int gems = game.player().GEM();
    win(game, c.score, 2, c.mode);
    game.step();  // before the first star
    const int gift = giftShown(game);
    EXPECT_GE(gift, c.giftLeast);
    EXPECT_LE(gift, c.giftMost);
    if (c.mode == MODE::descovery) {
      EXPECT_EQ(game.player().LIST_STAR, (std::vector<int>{3, 1, c.stars}));
      EXPECT_EQ(game.player().GEM(), gems + gift);
    } else {
      EXPECT_EQ(game.player().LIST_STAR, (std::vector<int>{3, 1}));
      EXPECT_EQ(game.player().GEM(), gems);
    }
    // The texts of the result, in every mode.
    EXPECT_EQ(game.text(POP_UP::win, "txtLevel"), "LEVEL 3");
    EXPECT_EQ(game.text(POP_UP::win, "txtTarget"), "TARGET: 1000");
    EXPECT_EQ(game.text(POP_UP::win, "txtCurrentScore"), "YOUR SCORE: " + std::to_string(c.score));
    // A recorded result is saved as the popup records it (a kill while it shows loses nothing);
    // the stars still show one by one, in every mode.
    EXPECT_EQ(game.saves(), c.mode == MODE::descovery ? 1 : 0);
    if (c.mode == MODE::descovery) {
      auto saved = player::ThePlayerDataManager::Instance->DeserialzerPlayerData();
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->LIST_STAR, game.player().LIST_STAR);
      EXPECT_EQ(saved->GEM(), gems + gift);
    }
    game.run(2.0f);
    EXPECT_EQ(starLit(game, 1), c.stars >= 1);
    EXPECT_EQ(starLit(game, 3), c.stars >= 3);
  }
}

TEST(InlevelPopupsWin, ABetterResultRaisesTheStarsAWorseOneKeepsThemAndBothPay) {
  for (int before : {1, 3}) {
    SCOPED_TRACE(before);
    LevelGame game;
    game.player().LIST_STAR = {before};
    const int gems = game.player().GEM();
    win(game, 700, 0);  // two stars
    game.step();
    EXPECT_EQ(game.player().LIST_STAR, (std::vector<int>{std::max(before, 2)}));
    EXPECT_EQ(game.player().GEM(), gems + giftShown(game));
  }
}

TEST(InlevelPopupsWin, ATapBeforeTheLastStarLeavesTheRestDarkAndNoRatingButLosesNothing) {
  LevelGame game;
  game.player().LIST_STAR = {1, 1, 1, 1};
  const int gems = game.player().GEM();
  win(game, 1000, 4);  // three stars, a rating due at 2.3 s
  game.run(0.7f);
  EXPECT_TRUE(starLit(game, 1));
  game.press(POP_UP::win, "buContinue");
  game.run(3.0f);
  EXPECT_TRUE(game.timesOf("popup.show rate").empty());
  EXPECT_EQ(game.timesOf("sound ui_coin").size(), 1u);
  EXPECT_FALSE(starLit(game, 2));
  EXPECT_FALSE(starLit(game, 3));
  EXPECT_EQ(game.player().LIST_STAR, (std::vector<int>{1, 1, 1, 1, 3}));
  EXPECT_GE(game.player().GEM(), gems + 20);
}

TEST(InlevelPopupsWin, ReplayAfterAHighScoreStartsTheLevelAgainFromZero) {
  LevelGame game;
  game.player().LIST_STAR = {3, 2};
  win(game, 980, 2);
  game.run(0.2f);
  game.press(POP_UP::win, "buReplay");
  EXPECT_EQ(game.player().iCurrentScore, 980);  // until the new level starts
  game.run(1.0f);
  ASSERT_EQ(game.world().activeScene(), "Gameplay");
  auto* level = gameplay::LevelConfig::Instance.get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->object().name(), "Level_3");
  EXPECT_EQ(game.player().iCurrentScore, 0);
  EXPECT_EQ(game.player().iCurrentLevel, 2);
  EXPECT_EQ(game.player().LIST_STAR, (std::vector<int>{3, 2, 3}));
  // The new level's target board follows a second after it starts.
  game.run(1.0f);
  EXPECT_TRUE(game.showing(POP_UP::target));
  EXPECT_FALSE(game.showing(POP_UP::win));
}

// Space hammered to throw as the level ends: the keys reach the win popup's buttons only once
// its stars have shown, and then the first press only shows the ring.
TEST(InlevelPopupsWin, SpaceHammeredAtTheEndPressesNothingBeforeTheStarsHaveShown) {
  LevelGame game;
  win(game, 900, 0);  // three stars: the last at 1.5 s, the routine done at 2.0 s
  const double shown = game.now();
  auto& in = game.world().input();
  auto space = [&] {
    in.pressKey(engine::Key::space);
    game.step();
    in.releaseKey(engine::Key::space);
    game.step();
  };
  while (game.now() < shown + 1.9) space();
  EXPECT_TRUE(game.showing(POP_UP::win));
  EXPECT_EQ(game.world().focusedButton(), nullptr);
  game.run(0.3f);  // the stars have shown
  space();
  EXPECT_TRUE(game.showing(POP_UP::win)) << "the first press only shows the ring";
  EXPECT_NE(game.world().focusedButton(), nullptr);
  space();
  EXPECT_FALSE(game.showing(POP_UP::win));
}

}  // namespace
