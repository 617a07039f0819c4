// The level away from the mouse: leaving the window pauses it, and the keyboard and gamepads
// throw, pause and use the support items.

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "gameplay_harness.hpp"

namespace {

using core::POP_UP;
using testing_gameplay::GAME_STATUS;
using testing_gameplay::GameplayRun;
using testing_gameplay::Module_Holder;

// Looks at one popup by its enum value, whereas isShowing in these tests is asked without naming
// which popup is up. The popup object has to exist, as it is not checked for null.
bool showing(GameplayRun& run, POP_UP p) {
  return run.ui().LIST_POP_UP[static_cast<size_t>(p)].objPopup->activeSelf();
}

TEST(GameplayFocus, LeavingTheWindowMidThrowPausesAndTheCountdownHolds) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.tapField();
  run.step(5);
  ASSERT_TRUE(run.hook()._allowMove);
  // Sets the flag the window would raise; the level reacts to it in the next frame and not at
  // once.
  run.world.input().focusLost = true;
  run.step();
  EXPECT_TRUE(showing(run, POP_UP::pause));
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::pausing);
  const float left = run.game().fCurrentTime;
  const engine::Vec3 claw = run.hook()._currentPos;
  run.run(5);
  // Compared exactly, not within a tolerance: over five seconds not even a rounding's worth of
  // time may be lost.
  EXPECT_EQ(run.game().fCurrentTime, left);
  EXPECT_EQ(run.hook()._currentPos.y, claw.y);
  EXPECT_EQ(run.hook()._currentPos.x, claw.x);
  // Coming back changes nothing: the player resumes from the popup.
  run.world.input().focusGained = true;
  run.step();
  EXPECT_TRUE(showing(run, POP_UP::pause));
  EXPECT_EQ(run.game().fCurrentTime, left);
}

TEST(GameplayFocus, OutsideAPlayingLevelLeavingTheWindowChangesNothing) {
  GameplayRun run;
  run.startLevel(1);
  // While the target board is up the level is paused, not playing, so there is nothing for the
  // lost focus to pause and the board must not be replaced.
  run.runUntil([&] { return run.ui().isShowing(); }, 2);  // the target board
  run.world.input().focusLost = true;
  run.step();
  EXPECT_FALSE(showing(run, POP_UP::pause));
  EXPECT_TRUE(showing(run, POP_UP::target));
}

}  // namespace

namespace {

using engine::Key;
using engine::PadButton;

// Takes two frames, one that sees the key go down and one that sees it come up. Without the
// release a second call with the same key would not be a new press.
void pressKey(GameplayRun& run, Key k) {
  run.world.input().pressKey(k);
  run.step();
  run.world.input().releaseKey(k);
  run.step();
}

// The same two frames for pad 1, which the test has to connect beforehand.
void pressPad(GameplayRun& run, PadButton b) {
  run.world.input().pressPad(1, b);
  run.step();
  run.world.input().releasePad(1, b);
  run.step();
}

TEST(GameplayKeys, SpaceAndDownThrowPAndEscapePauseBAndCUseTheSupportItems) {
  for (Key k : {Key::space, Key::down}) {
    SCOPED_TRACE(engine::keyName(k));
    // A new game for each key, so that a throw or pause caused by one key cannot pass for the work
    // of the next.
    GameplayRun run;
    run.startLevel(1);
    run.beginPlay();
    pressKey(run, k);
    EXPECT_TRUE(run.hook()._allowMove);
  }
  for (Key k : {Key::p, Key::escape}) {
    SCOPED_TRACE(engine::keyName(k));
    GameplayRun run;
    run.startLevel(1);
    run.beginPlay();
    pressKey(run, k);
    EXPECT_TRUE(showing(run, POP_UP::pause));
    // The pause keys must not double as throw keys.
    EXPECT_FALSE(run.hook()._allowMove);
  }
  GameplayRun run;
  run.record().BOMB = 2;
  run.record().CLOCK = 2;
  run.startLevel(1);
  run.beginPlay();
  // Both items are used with the hook at home; two of each are given so that one use shows as a
  // drop to 1 and not to an empty stock.
  pressKey(run, Key::b);
  pressKey(run, Key::c);
  EXPECT_EQ(run.record().BOMB, 1);
  EXPECT_EQ(run.record().CLOCK, 1);
}

TEST(GameplayKeys, APadThrowsPausesAndUsesTheSupportItems) {
  GameplayRun run;
  run.record().BOMB = 2;
  run.record().CLOCK = 2;
  run.world.input().connectPad(1);
  run.startLevel(1);
  run.beginPlay();
  pressPad(run, PadButton::x);
  pressPad(run, PadButton::y);
  EXPECT_EQ(run.record().BOMB, 1);
  EXPECT_EQ(run.record().CLOCK, 1);
  pressPad(run, PadButton::a);
  EXPECT_TRUE(run.hook()._allowMove);
  // Pausing comes last, because with the popup open the buttons would act on the popup instead of
  // the level.
  pressPad(run, PadButton::start);
  EXPECT_TRUE(showing(run, POP_UP::pause));
}

TEST(GameplayKeys, TheKeyThatResumesFromThePausePopupDoesNotThrow) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  pressKey(run, Key::p);
  run.step(10);
  pressKey(run, Key::space);  // shows the ring on RESUME
  ASSERT_NE(run.world.focusedButton(), nullptr);
  EXPECT_EQ(run.world.focusedButton()->object().name(), "buResume");
  // The press closes the popup and the level is playing again while the key is still down. The two
  // frames of pressKey give a leaked press every chance to throw, which the checks below rule out.
  pressKey(run, Key::space);  // presses it
  EXPECT_FALSE(showing(run, POP_UP::pause));
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::playing);
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_EQ(run.world.focusedButton(), nullptr) << "no ring over the level in play";
  // A fresh press does throw, so the key was held back only for the press that resumed and not for
  // good.
  pressKey(run, Key::space);
  EXPECT_TRUE(run.hook()._allowMove);
}

}  // namespace
