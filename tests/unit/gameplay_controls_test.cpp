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

bool showing(GameplayRun& run, POP_UP p) {
  return run.ui().LIST_POP_UP[static_cast<size_t>(p)].objPopup->activeSelf();
}

TEST(GameplayFocus, LeavingTheWindowMidThrowPausesAndTheCountdownHolds) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.tapField();
  run.step(5);
  ASSERT_TRUE(Module_Holder::_allowMove);
  run.world.input().focusLost = true;
  run.step();
  EXPECT_TRUE(showing(run, POP_UP::pause));
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::pausing);
  const float left = run.game().fCurrentTime;
  const engine::Vec3 claw = run.hook()._currentPos;
  run.run(5);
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
  run.runUntil([&] { return run.ui().isShowing(); }, 2);  // the target board
  run.world.input().focusLost = true;
  run.step();
  EXPECT_FALSE(showing(run, POP_UP::pause));
  EXPECT_TRUE(showing(run, POP_UP::target));
}

}  // namespace
