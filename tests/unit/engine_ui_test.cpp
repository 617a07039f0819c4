// UI taps: a tap that goes down and up on a button clicks it; what lies on top decides who gets
// the tap (popups, images that catch taps or not, canvas order); canvas rects follow placement.

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::World;

class EngineUi : public testing::Test {
 protected:
  // A full-screen canvas root of `order`.
  Object& canvas(const std::string& name, int order = 0) {
    auto root = Object::make(name);
    root->add<engine::Canvas>().order = order;
    root->position = {360, 640, 0};
    root->size = {720, 1280};
    return world.spawn(root);
  }
  // A button of 200×100 at `offset` from the parent's centre; counts its clicks in `clicks`.
  engine::Button& button(Object& parent, const std::string& name, engine::Vec3 offset,
                         int& clicks) {
    auto& o = parent.child(name);
    o.position = offset;
    o.size = {200, 100};
    o.add<engine::Image>();
    auto& b = o.add<engine::Button>();
    b.onClick([&clicks] { ++clicks; });
    return b;
  }
  void down(engine::Vec2 p) {
    world.input().pointer = p;
    world.input().pointerDown = world.input().pointerHeld = true;
    world.step(1 / 60.f, 1 / 60.f);
  }
  void up(engine::Vec2 p) {
    world.input().pointer = p;
    world.input().pointerUp = true;
    world.input().pointerHeld = false;
    world.step(1 / 60.f, 1 / 60.f);
  }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  World world;
};

TEST_F(EngineUi, TapDownAndUpOnAButtonClicksIt) {
  Object& c = canvas("Canvas");
  int clicks = 0;
  auto& b = button(c, "buPlay", {0, 200, 0}, clicks);  // centre at canvas (360, 840)
  tap({360, 840});
  EXPECT_EQ(clicks, 1);
  tap({455, 885});  // inside, near the corner
  EXPECT_EQ(clicks, 2);
  tap({470, 840});  // outside
  EXPECT_EQ(clicks, 2);

  // Down inside and up outside, or down outside and up inside: no click.
  down({360, 840});
  EXPECT_TRUE(b.pressed());
  up({600, 100});
  EXPECT_FALSE(b.pressed());
  down({600, 100});
  up({360, 840});
  EXPECT_EQ(clicks, 2);

  // Down and up within one frame still clicks.
  world.input().pointer = {360, 840};
  world.input().pointerDown = world.input().pointerUp = true;
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(clicks, 3);
}

TEST_F(EngineUi, InactiveOrNonInteractableButtonsDoNotClick) {
  Object& c = canvas("Canvas");
  int clicks = 0;
  auto& b = button(c, "buPlay", {0, 0, 0}, clicks);
  b.interactable = false;
  tap({360, 640});
  b.click();
  EXPECT_EQ(clicks, 0);
  b.interactable = true;
  b.object().setActive(false);
  tap({360, 640});
  b.click();
  EXPECT_EQ(clicks, 0);
  b.object().setActive(true);
  c.setActive(false);  // the whole canvas
  tap({360, 640});
  EXPECT_EQ(clicks, 0);
  c.setActive(true);
  b.click();  // the script's press
  EXPECT_EQ(clicks, 1);
}

TEST_F(EngineUi, WhatLiesOnTopDecides) {
  Object& c = canvas("Canvas");
  int under = 0, onPopup = 0;
  button(c, "buUnder", {0, 0, 0}, under);
  // A popup after the button in sibling order: drawn in front, its panel catches the tap.
  auto& popup = c.child("popup");
  popup.size = {720, 1280};
  auto& dim = popup.add<engine::Image>();
  button(popup, "buOnPopup", {0, 300, 0}, onPopup);
  tap({360, 640});
  EXPECT_EQ(under, 0) << "the popup's image blocks";
  tap({360, 940});
  EXPECT_EQ(onPopup, 1);

  // An image that does not catch taps (the fade overlay) lets them through.
  dim.catchesTaps = false;
  tap({360, 640});
  EXPECT_EQ(under, 1);

  // A hidden popup blocks nothing; bringing the button to the front puts it on top again.
  dim.catchesTaps = true;
  popup.setActive(false);
  tap({360, 640});
  EXPECT_EQ(under, 2);
  popup.setActive(true);
  c.find("buUnder")->setAsLastSibling();
  tap({360, 640});
  EXPECT_EQ(under, 3);
}

TEST_F(EngineUi, TextsDoNotCatchTapsAndIconsPassThemToTheirButton) {
  Object& c = canvas("Canvas");
  int clicks = 0;
  auto& b = button(c, "buGo", {0, 0, 0}, clicks);
  auto& icon = b.object().child("imaIcon");
  icon.size = {80, 80};
  icon.add<engine::Image>();  // catches, but belongs to the button
  tap({360, 640});
  EXPECT_EQ(clicks, 1);
  auto& label = c.child("txtOver");
  label.size = {720, 1280};
  label.add<engine::Text>().text = "over everything";
  tap({360, 640});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EngineUi, HigherCanvasOrderIsOnTop) {
  Object& low = canvas("Low", 0);
  int lowClicks = 0, highClicks = 0;
  button(low, "buLow", {0, 0, 0}, lowClicks);
  Object& high = canvas("High", 5);
  button(high, "buHigh", {0, 0, 0}, highClicks);
  // Spawned in the other order: order still wins.
  Object& lower = canvas("Lower", -1);
  int lowerClicks = 0;
  button(lower, "buLower", {0, 0, 0}, lowerClicks);
  tap({360, 640});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks + lowerClicks, 0);
  high.setActive(false);
  tap({360, 640});
  EXPECT_EQ(lowClicks, 1);
}

TEST_F(EngineUi, ClickHandlersRunInOrderAndMayAddMore) {
  Object& c = canvas("Canvas");
  auto& o = c.child("buX");
  o.size = {100, 100};
  auto& b = o.add<engine::Button>();
  std::vector<int> calls;
  b.onClick([&] { calls.push_back(1); });
  b.onClick([&] {
    calls.push_back(2);
    b.onClick([&] { calls.push_back(3); });  // from the next click on
  });
  b.click();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  b.click();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST_F(EngineUi, CanvasRectFollowsParentsAndScale) {
  auto root = Object::make("Canvas");
  root->position = {360, 640, 0};
  root->size = {720, 1280};
  auto& panel = root->child("panel");
  panel.position = {100, -200, 0};
  panel.scale = {0.5f, 0.5f, 1};
  auto& kid = panel.child("kid");
  kid.position = {40, 20, 0};
  kid.size = {100, 60};
  engine::CanvasRect r = engine::canvasRect(kid);
  EXPECT_FLOAT_EQ(r.x, 480);
  EXPECT_FLOAT_EQ(r.y, 450);
  EXPECT_FLOAT_EQ(r.w, 50);
  EXPECT_FLOAT_EQ(r.h, 30);
  EXPECT_TRUE(r.contains({505, 465}));
  EXPECT_FALSE(r.contains({506, 450}));
}

}  // namespace
