// The game-speed assist: the whole level slows by one factor (countdown, swing, reel), real time
// does not, and a level won slowly counts as any other.

#include <gtest/gtest.h>

#include "gameplay_harness.hpp"

namespace {

using testing_gameplay::GAME_STATUS;
using testing_gameplay::GameplayRun;

TEST(GameSpeed, ASixtySecondLevelLastsSixtyOverTheSpeedInRealTime) {
  struct Case {
    float speed;
    double realSeconds;  // 60 s of countdown at that pace
  } cases[] = {{1.0f, 60.0}, {0.85f, 70.6}, {0.7f, 85.7}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.speed);
    GameplayRun run;
    run.world.time().speed = c.speed;
    run.startLevel(1);
    run.beginPlay();
    auto& g = run.game();
    g.fCurrentTime = 60;
    double start = run.world.time().realTime;
    run.runUntil([&] { return g.eGAME_STATUS != GAME_STATUS::playing; }, 100);
    EXPECT_NEAR(run.world.time().realTime - start, c.realSeconds, 0.1);
  }
}

TEST(GameSpeed, TheSwingAndTheReelSlowByTheSameFactor) {
  auto swingInOneSecond = [](float speed) {
    GameplayRun run;
    run.world.time().speed = speed;
    run.startLevel(1);
    run.beginPlay();
    auto& h = run.hook();
    h._speedRotate = 40;  // degrees a second, well inside one sweep
    float before = h._euler.z;
    run.run(1.0f);
    return std::abs(h._euler.z - before);
  };
  auto reelHome = [](float speed) {
    GameplayRun run;
    run.world.time().speed = speed;
    run.startLevel(1);
    run.beginPlay();
    double start = run.world.time().realTime;
    run.throwAndWaitHome(30);
    return run.world.time().realTime - start;
  };
  float full = swingInOneSecond(1.0f);
  ASSERT_GT(full, 0);
  EXPECT_NEAR(swingInOneSecond(0.7f) / full, 0.7, 0.03);
  double home = reelHome(1.0f);
  ASSERT_GT(home, 0.2);
  EXPECT_NEAR(reelHome(0.7f) / home, 1 / 0.7, 0.05);
}

TEST(GameSpeed, ALevelWonAtSeventyPerCentCountsWithItsStars) {
  GameplayRun run;
  run.world.time().speed = 0.7f;
  run.startLevel(1);
  run.beginPlay();
  auto& g = run.game();
  run.record().iCurrentScore = 100;  // the whole of level 1
  g.fCurrentTime = 0.05f;
  run.runUntil([&] { return g.eGAME_STATUS != GAME_STATUS::playing; }, 1);
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::win);
  run.run(4);  // the win popup records the stars
  ASSERT_FALSE(run.record().LIST_STAR.empty());
  EXPECT_EQ(run.record().LIST_STAR.at(0), 3);
}

}  // namespace
