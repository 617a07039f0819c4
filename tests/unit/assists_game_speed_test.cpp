// The game-speed assist: the clock runs fewer of the same 1/60 s steps a real second, so a slow
// game is the same game step for step, only longer in real time; real time stays real, and a
// level won slowly counts as any other.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "gameplay_harness.hpp"
#include "player/assists.hpp"

namespace {

using testing_gameplay::GAME_STATUS;
using testing_gameplay::GameplayRun;

/// Level 1 at `percent` of the game's pace, ready to be thrown.
void beginAt(GameplayRun& run, int percent) {
  player::assists::setSpeed(run.world, percent);
  run.startLevel(1);
  run.beginPlay();
}

TEST(GameSpeed, ASixtySecondLevelIsTheSameStepsAndLastsSixtyOverTheSpeedInRealTime) {
  struct Case {
    int percent;
    double realSeconds;  // 60 s of countdown at that pace
  } cases[] = {{100, 60.0}, {85, 70.6}, {70, 85.7}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.percent);
    GameplayRun run;
    beginAt(run, c.percent);
    auto& g = run.game();
    g.fCurrentTime = 60;
    const int firstStep = run.world.time().frame;
    const double gameStart = run.world.time().time, realStart = run.world.time().realTime;
    double presented =
        run.presentUntil([&] { return g.eGAME_STATUS != GAME_STATUS::playing; }, 100);
    EXPECT_NEAR(presented, c.realSeconds, 0.1);
    EXPECT_NEAR(run.world.time().realTime - realStart, c.realSeconds, 0.1);
    // Game time is counted in whole steps of 1/60 s whatever the pace.
    EXPECT_NEAR(run.world.time().frame - firstStep, 3600, 2);
    EXPECT_NEAR(run.world.time().time - gameStart, 60.0, 0.05);
  }
}

TEST(GameSpeed, TheSameInputsMakeTheSameGameStepForStepAtAnyPace) {
  // Hook angle and place, score and countdown after every step, with throws on fixed steps.
  using Snapshot = std::tuple<float, float, float, int, float>;
  auto play = [](int percent) {
    GameplayRun run;
    beginAt(run, percent);
    auto& h = run.hook();
    h._speedRotate = 40;  // swinging, so a shorter step would aim elsewhere
    std::vector<Snapshot> seen;
    for (int i = 0; i < 600; ++i) {
      if (i == 30 || i == 330) run.tapField();
      run.step();
      seen.emplace_back(h._euler.z, h.object().position.x, h.object().position.y,
                        run.record().iCurrentScore, run.game().fCurrentTime);
    }
    return seen;
  };
  auto full = play(100);
  for (int percent : {85, 70}) {
    SCOPED_TRACE(percent);
    auto slow = play(percent);
    ASSERT_EQ(slow.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i)
      ASSERT_EQ(slow[i], full[i]) << "first differs after step " << i;
  }
}

TEST(GameSpeed, TheSwingAndTheReelSlowByTheSameFactorInRealTime) {
  auto swingInOneRealSecond = [](int percent) {
    GameplayRun run;
    beginAt(run, percent);
    auto& h = run.hook();
    h._speedRotate = 40;  // degrees a second, well inside one sweep
    float before = h._euler.z;
    run.presentUntil([] { return false; }, 1.0);
    return std::abs(h._euler.z - before);
  };
  auto reelHomeInRealSeconds = [](int percent) {
    GameplayRun run;
    beginAt(run, percent);
    run.tapField();
    return run.presentUntil([&] { return !run.hook()._allowMove; }, 30);
  };
  float full = swingInOneRealSecond(100);
  ASSERT_GT(full, 0);
  EXPECT_NEAR(swingInOneRealSecond(70) / full, 0.7, 0.03);
  double home = reelHomeInRealSeconds(100);
  ASSERT_GT(home, 0.2);
  EXPECT_NEAR(reelHomeInRealSeconds(70) / home, 1 / 0.7, 0.05);
}

TEST(GameSpeed, ALevelWonAtSeventyPerCentCountsWithItsStars) {
  GameplayRun run;
  beginAt(run, 70);
  auto& g = run.game();
  run.record().iCurrentScore = 100;  // the whole of level 1
  g.fCurrentTime = 0.05f;
  run.presentUntil([&] { return g.eGAME_STATUS != GAME_STATUS::playing; }, 2);
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::win);
  run.presentUntil([] { return false; }, 4);  // the win popup records the stars
  ASSERT_FALSE(run.record().LIST_STAR.empty());
  EXPECT_EQ(run.record().LIST_STAR.at(0), 3);
}

}  // namespace
