// The in-level popups' texts and what each of their buttons does, step by step: the sounds, the
// music stopped and started again, the scene changes, the full-screen ads and the popup hidden
// (or, for the pause popup's menu button, left to the scene change).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/level_config.hpp"
#include "inlevel_popups_harness.hpp"
#include "managers_harness.hpp"

namespace {

using core::POP_UP;
using inlevel_testing::LevelGame;
using Calls = std::vector<std::string>;

TEST(InlevelPopupsButtons, TheTargetBoardTellsLevelTargetAndTimeEachTimeItShows) {
  LevelGame game;
  auto& level = game.startLevel(1234, 60);
  game.player().iCurrentLevel = 4;
  game.show(POP_UP::target);
  EXPECT_EQ(game.text(POP_UP::target, "txtLevel"), "LEVEL 5");
  // Two lines; the second begins with a blank before IN.
  EXPECT_EQ(game.text(POP_UP::target, "txtContent"), "TARGET 1234\n IN 60");
  game.uiManager().HidePopup(POP_UP::target);
  level.iTotalValueOfLevel = 7;
  level._time = 45;
  game.player().iCurrentLevel = 0;
  game.show(POP_UP::target);
  EXPECT_EQ(game.text(POP_UP::target, "txtLevel"), "LEVEL 1");
  EXPECT_EQ(game.text(POP_UP::target, "txtContent"), "TARGET 7\n IN 45");
}

TEST(InlevelPopupsButtons, ShowingTheResultPopupsStopsTheMusicAndTheSoundsPauseLeavesThem) {
  struct Case {
    POP_UP popup;
    Calls calls;
  };
  const Case cases[] = {
      {POP_UP::gameover, {"music.stop", "sound.stop", "sound ui_fail", "popup.show gameover"}},
      {POP_UP::win, {"music.stop", "sound.stop", "sound ui_win", "popup.show win"}},
      {POP_UP::pause, {"popup.show pause"}},
      {POP_UP::target, {"popup.show target"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(core::nameOf(c.popup));
    LevelGame game;
    game.startLevel(500, 60);
    game.mark();
    game.show(c.popup);
    EXPECT_EQ(game.calls(), c.calls);
    // Showing it again does it all again.
    game.uiManager().HideAll();
    game.mark();
    game.show(c.popup);
    EXPECT_EQ(game.calls(), c.calls);
  }
}

TEST(InlevelPopupsButtons, EachButtonTakesItsStepsInOrder) {
  struct Case {
    POP_UP popup;
    const char* button;
    Calls calls;
    int hideEvents;     // OnHidePopup posted
    const char* scene;  // where the game is a second later
  };
  const Case cases[] = {
      {POP_UP::target, "buDone", {"sound ui_click_next", "popup.hide target"}, 1, "Menu"},
      {POP_UP::pause,
       "buReplay",
       {"sound ui_click_next", "scene.load Gameplay", "popup.hide pause", "ad.show"},
       1,
       "Gameplay"},
      // Left to the scene change, which hides every popup without telling anyone.
      {POP_UP::pause, "buMenu", {"sound ui_click_next", "scene.load Menu", "ad.show"}, 0, "Menu"},
      {POP_UP::pause,
       "buResume",
       {"sound ui_click_next", "popup.hide pause", "ad.show"},
       1,
       "Menu"},
      {POP_UP::gameover,
       "buReplay",
       {"music.play", "sound ui_click_next", "scene.load Gameplay", "ad.show",
        "popup.hide gameover"},
       1,
       "Gameplay"},
      {POP_UP::gameover,
       "buContinue",
       {"music.play", "sound ui_click_next", "scene.load LevelSelection", "ad.show",
        "popup.hide gameover"},
       1,
       "LevelSelection"},
      {POP_UP::win,
       "buMenu",
       {"music.play", "sound ui_click_next", "scene.load Menu", "ad.show", "popup.hide win"},
       1,
       "Menu"},
      {POP_UP::win,
       "buReplay",
       {"music.play", "sound ui_click_next", "scene.load Gameplay", "ad.show", "popup.hide win"},
       1,
       "Gameplay"},
      {POP_UP::win,
       "buContinue",
       {"music.play", "sound ui_click_next", "scene.load LevelSelection", "ad.show",
        "popup.hide win"},
       1,
       "LevelSelection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(core::nameOf(c.popup)) + "/" + c.button);
    testing_managers::PopupListener listener;  // outlives the game, which clears the bus
    LevelGame game;
    game.startLevel(1000, 60);
    game.player().iCurrentScore = 400;
    game.player().iCurrentLevel = 0;
    game.show(c.popup);
    game.step();  // the buttons are wired before the popup's first frame
    listener.subscribe();
    game.mark();
    game.press(c.popup, c.button);
    auto calls = game.calls();
    // The win popup's stars may still be lighting up; only the button's own steps count here.
    std::erase(calls, "sound ui_coin");
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(listener.hidden, c.hideEvents);
    const bool asksAd = std::find(c.calls.begin(), c.calls.end(), "ad.show") != c.calls.end();
    EXPECT_EQ(game.video().shown.size(), asksAd ? 1u : 0u);
    game.run(1.0f);
    EXPECT_EQ(game.world().activeScene(), c.scene);
    EXPECT_FALSE(game.showing(c.popup));
    EXPECT_EQ(listener.hidden, c.hideEvents);  // the scene change hid the rest silently
  }
}

}  // namespace
