// The game's clock against the presented frames: whole steps of 1/60 s, nothing lost or gained
// over a long run at any frame rate, a stall caught up only so far, and the speed factor.

#include <gtest/gtest.h>

#include "engine/fixed_step.hpp"

namespace {

using engine::FixedStep;

/// Steps run over `seconds` of frames `1/fps` apart.
int stepsOver(double fps, double seconds, double speed = 1) {
  FixedStep clock;
  clock.setSpeed(speed);
  int steps = 0;
  const int frames = static_cast<int>(seconds * fps + 0.5);
  for (int i = 0; i < frames; ++i) steps += clock.advance(static_cast<float>(1.0 / fps));
  return steps;
}

TEST(FixedStep, AnHourAtAnyFrameRateIsTheSameNumberOfSteps) {
  // Frame times arrive as floats, a hair off their true value: no rate may drift a step.
  for (double fps : {24.0, 30.0, 59.94, 60.0, 75.0, 120.0, 144.0, 240.0}) {
    SCOPED_TRACE(fps);
    EXPECT_NEAR(stepsOver(fps, 3600), 216000, 1);
  }
}

TEST(FixedStep, FramesFasterThanTheStepRunNoneOrOneAndSlowerOnesSeveral) {
  FixedStep clock;
  EXPECT_EQ(clock.advance(1.0 / 144), 0);
  EXPECT_EQ(clock.advance(1.0 / 144), 0);
  EXPECT_EQ(clock.advance(1.0 / 144), 1);  // 3/144 s pays one step and leaves some over
  FixedStep slow;
  EXPECT_EQ(slow.advance(1.0 / 30), 2);
  EXPECT_EQ(slow.advance(1.0 / 20), 3);
}

TEST(FixedStep, AStallCatchesUpAtMostATenthOfASecond) {
  struct Case {
    double stall, speed;
    int steps;
  };
  for (auto c :
       {Case{0.5, 1, 6}, Case{30, 1, 6}, Case{0.1, 1, 6}, Case{0.5, 4, 24}, Case{0.5, 0.5, 3}}) {
    SCOPED_TRACE(testing::Message() << c.stall << " s at speed " << c.speed);
    FixedStep clock;
    clock.setSpeed(c.speed);
    EXPECT_EQ(clock.advance(c.stall), c.steps);
    // What was let go is not owed afterwards: the next normal frame is a normal frame.
    EXPECT_LE(clock.advance(1.0 / 60 / c.speed), 1);
  }
  // A replay watched at 4x on a 30 Hz display: eight steps a frame, not held to six; its stall
  // catches up a tenth of a second at 4 x its pace.
  FixedStep watched;
  EXPECT_EQ(watched.advance(1.0 / 30, 4), 8);
  FixedStep slow;
  slow.setSpeed(0.7);
  EXPECT_EQ(slow.advance(0.5, 4), 16);
}

TEST(FixedStep, TheSpeedFactorSetsHowManyStepsARealSecondHolds) {
  EXPECT_EQ(stepsOver(60, 10, 0.5), 300);
  EXPECT_EQ(stepsOver(60, 10, 0.85), 510);
  EXPECT_EQ(stepsOver(144, 10, 2), 1200);
  EXPECT_EQ(stepsOver(60, 10, 0), 0);  // held still
  FixedStep clock;
  clock.setSpeed(-1);  // never runs backwards
  EXPECT_EQ(clock.speed(), 0);
  EXPECT_EQ(clock.advance(-5), 0);
  EXPECT_EQ(clock.realSecondsPerStep(), 0);
}

TEST(FixedStep, TheStepsOfARealSecondAddUpToARealSecondAtAnyPace) {
  for (double speed : {1.0, 0.85, 0.7, 0.5, 2.0}) {
    SCOPED_TRACE(speed);
    FixedStep clock;
    clock.setSpeed(speed);
    EXPECT_NEAR(stepsOver(60, 100, speed) * clock.realSecondsPerStep(), 100, 1.0 / 60 / speed);
  }
}

TEST(FixedStep, AResetForgetsWhatWasOwed) {
  FixedStep clock;
  EXPECT_EQ(clock.advance(0.9 / 60), 0);
  clock.reset();
  EXPECT_EQ(clock.advance(0.9 / 60), 0);  // without the reset this frame would pay a step
}

}  // namespace
