// The counting number: how it runs from its shown value to a target over frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "ui/text_coin.hpp"

namespace {

struct Counter {
  engine::World world;
  engine::Text* text = nullptr;
  ui::TextCoin* coin = nullptr;

  Counter() {
    auto o = engine::Object::make("txtCoin");
    text = &o->add<engine::Text>();
    text->text = "untouched";
    coin = &o->add<ui::TextCoin>();
    world.spawn(o);
  }
  /// Runs `frames` frames and gives the value shown after each.
  std::vector<int> run(int frames) {
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
      world.step(1.0f / 60.0f, 1.0f / 60.0f);
      shown.push_back(coin->shown());
    }
    return shown;
  }
};

TEST(ShopTextCoin, RisesFromZeroToAHundredOnTheSixthFrameNeverPassingIt) {
  Counter c;
  c.coin->SetTargetCoin(100);
  auto shown = c.run(8);
  // Each frame closes 30 per cent of the gap (truncated); after the fifth the gap is 18, and
  // the sixth step leaves it under 15, so it snaps.
  EXPECT_EQ(shown, (std::vector<int>{29, 50, 65, 75, 82, 100, 100, 100}));
  EXPECT_EQ(c.text->text, "100");
}

TEST(ShopTextCoin, CountsDownTheSameWayAndSnapsWithinFifteen) {
  struct Case {
    int start, target, firstFrames;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {100, 0, 6, {70, 49, 34, 23, 16, 0}},
      {0, 14, 1, {14}},     // a gap under 15 from the start: the target at once
      {0, -14, 1, {-14}},   // the same below zero
      {0, 22, 2, {6, 22}},  // a gap of 16 after the first step: not yet
      {50, 1050, 3, {349, 559, 706}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.start << " -> " << k.target);
    Counter c;
    if (k.start != 0) {
      c.coin->SetTargetCoin(k.start);
      c.run(30);
      ASSERT_EQ(c.coin->shown(), k.start);
    }
    c.coin->SetTargetCoin(k.target);
    EXPECT_EQ(c.run(k.firstFrames), k.expected);
  }
}

TEST(ShopTextCoin, LeavesTheTextAloneUntilATargetDiffersFromTheShownValue) {
  Counter c;
  c.run(3);
  EXPECT_EQ(c.coin->shown(), 0);
  EXPECT_EQ(c.text->text, "untouched");
  c.coin->SetTargetCoin(0);
  c.run(2);
  EXPECT_EQ(c.text->text, "untouched");
}

TEST(ShopTextCoin, MovesByTheFixedStepWhateverTheFrameLength) {
  // A long frame or a paused game (time scale 0) moves it just as far per frame.
  for (float dt : {1.0f / 30.0f, 0.25f}) {
    for (float scale : {1.0f, 0.0f}) {
      SCOPED_TRACE(testing::Message() << "dt " << dt << " scale " << scale);
      Counter c;
      c.world.time().timeScale = scale;
      c.coin->SetTargetCoin(100);
      c.world.step(dt, dt);
      EXPECT_EQ(c.coin->shown(), 29);
    }
  }
}

}  // namespace
