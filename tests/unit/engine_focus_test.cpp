// The focus ring: keys and gamepads move it over the buttons of the topmost popup or screen and
// press the one it is on; what it takes is used up; the mouse hides it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using engine::Key;
using engine::Object;
using engine::PadButton;

class EngineFocus : public testing::Test {
 protected:
  Object& canvas(const std::string& name) {
    auto root = Object::make(name);
    root->add<engine::Canvas>();
    root->position = {360, 640, 0};
    root->size = {720, 1280};
    return world.spawn(root);
  }
  engine::Button& button(Object& parent, const std::string& name, engine::Vec3 offset) {
    auto& o = parent.child(name);
    o.position = offset;
    o.size = {160, 80};
    o.add<engine::Image>();
    auto& b = o.add<engine::Button>();
    b.onClick([this, name] { clicked.push_back(name); });
    return b;
  }
  void key(Key k) {
    world.input().pressKey(k);
    step();
    world.input().releaseKey(k);
    step();
  }
  void padKey(PadButton b) {
    world.input().pressPad(0, b);
    step();
    world.input().releasePad(0, b);
    step();
  }
  void step() { world.step(1 / 60.f, 1 / 60.f); }
  std::string focused() const {
    auto* b = world.focusedButton();
    return b ? b->object().name() : "";
  }
  engine::World world;
  std::vector<std::string> clicked;
};

TEST_F(EngineFocus, TheFirstKeyShowsTheRingThenKeysMoveAndPressIt) {
  Object& c = canvas("Menu");
  // A 2×2 grid, made out of reading order.
  button(c, "d", {100, 100, 0});
  button(c, "a", {-100, -100, 0});
  button(c, "c", {-100, 100, 0});
  button(c, "b", {100, -100, 0});
  step();
  EXPECT_EQ(focused(), "");
  key(Key::down);  // shows the ring on the first button, moves and presses nothing
  EXPECT_EQ(focused(), "a");
  EXPECT_TRUE(clicked.empty());

  key(Key::tab);
  EXPECT_EQ(focused(), "b");
  key(Key::down);
  EXPECT_EQ(focused(), "d");
  key(Key::left);
  EXPECT_EQ(focused(), "c");
  key(Key::left);  // nothing further left: stays
  EXPECT_EQ(focused(), "c");
  key(Key::tab);
  EXPECT_EQ(focused(), "d");
  key(Key::tab);  // wraps
  EXPECT_EQ(focused(), "a");
  world.input().pressKey(Key::leftShift);
  key(Key::tab);  // Shift+Tab goes back, wrapping
  world.input().releaseKey(Key::leftShift);
  EXPECT_EQ(focused(), "d");

  key(Key::space);
  key(Key::enter);
  EXPECT_EQ(clicked, (std::vector<std::string>{"d", "d"}));
}

TEST_F(EngineFocus, AGamepadMovesWithTheDpadAndTheStickAndPressesWithA) {
  Object& c = canvas("Menu");
  button(c, "top", {0, -200, 0});
  button(c, "bottom", {0, 200, 0});
  auto& in = world.input();
  in.connectPad(1);
  in.pressPad(1, PadButton::dpadDown);  // shows the ring
  step();
  in.releasePad(1, PadButton::dpadDown);
  EXPECT_EQ(focused(), "top");
  in.setPadAxis(1, engine::PadAxis::leftY, 0.9f);  // the stick pushed down: one step
  step();
  step();
  EXPECT_EQ(focused(), "bottom");
  in.setPadAxis(1, engine::PadAxis::leftY, 0.0f);
  step();
  in.pressPad(1, PadButton::a);
  step();
  in.releasePad(1, PadButton::a);
  step();
  EXPECT_EQ(clicked, std::vector<std::string>{"bottom"});
}

TEST_F(EngineFocus, WhatTheRingTakesIsUsedUpAndWhatItDoesNotIsLeft) {
  struct Reader : engine::Component {
    int spaces = 0, downs = 0;
    void onUpdate() override {
      spaces += world().input().keyPressed(Key::space);
      downs += world().input().keyPressed(Key::down);
    }
  };
  auto reader = Object::make("reader");
  Reader& r = reader->add<Reader>();
  world.spawn(reader);
  Object& hud = canvas("HUD");
  button(hud, "buPause", {0, -500, 0}).focusable = false;  // a level's keys are its own
  step();
  key(Key::space);
  key(Key::down);
  EXPECT_EQ(r.spaces, 1);
  EXPECT_EQ(r.downs, 1);
  EXPECT_EQ(focused(), "");

  Object& popup = canvas("Popup");
  popup.add<engine::Image>();  // the dimmer: covers what is below
  button(popup, "buResume", {0, 0, 0});
  step();
  key(Key::space);  // shows the ring
  key(Key::space);  // presses
  EXPECT_EQ(clicked, std::vector<std::string>{"buResume"});
  EXPECT_EQ(r.spaces, 1) << "a key the ring took reached the level";
}

TEST_F(EngineFocus, TheRingWaitsForAKeyOnEachNewPopupAndHidesWhenTheMouseMoves) {
  Object& screen = canvas("Menu");
  button(screen, "buPlay", {0, 0, 0});
  step();
  key(Key::tab);
  EXPECT_EQ(focused(), "buPlay");
  Object& popup = canvas("Popup");
  popup.add<engine::Image>();
  button(popup, "buClose", {0, 300, 0});
  step();
  // A new popup: the ring waits for a key there, then stands on its button, not the covered one.
  EXPECT_EQ(focused(), "");
  key(Key::space);
  EXPECT_EQ(focused(), "buClose");
  EXPECT_TRUE(clicked.empty());
  popup.setActive(false);
  step();
  key(Key::tab);
  EXPECT_EQ(focused(), "buPlay");
  world.input().pointerMoved = true;
  step();
  EXPECT_EQ(focused(), "");
  key(Key::space);  // back with the keyboard: shows the ring again, presses nothing
  EXPECT_EQ(focused(), "buPlay");
  EXPECT_TRUE(clicked.empty());
}

// On a popup not seen before, the first key shows the ring; a key that can only mean one thing
// also acts: Enter presses the default button, the back key the close button. Space and A also
// throw the hook, so they only show the ring there.
TEST_F(EngineFocus, TheFirstKeyOnAPopupActsWhenItCanMeanOnlyOneThing) {
  struct Case {
    const char* what;
    std::function<void()> press;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {"Enter", [this] { key(Key::enter); }, {"buDefault"}},
      {"keypad Enter", [this] { key(Key::keypadEnter); }, {"buDefault"}},
      {"Escape", [this] { key(Key::escape); }, {"buClose"}},
      {"gamepad B", [this] { padKey(PadButton::b); }, {"buClose"}},
      {"Space", [this] { key(Key::space); }, {}},
      {"gamepad A", [this] { padKey(PadButton::a); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& popup = canvas("Popup");
    popup.add<engine::Image>();
    button(popup, "buOther", {-200, 0, 0});
    button(popup, "buDefault", {200, 0, 0}).focusFirst = true;
    button(popup, "buClose", {250, -300, 0}).goesBack = true;
    step();
    clicked.clear();
    c.press();
    EXPECT_EQ(clicked, c.clicked);
    if (c.clicked.empty()) {
      EXPECT_EQ(focused(), "buDefault");
    }
    popup.remove();
    step();
  }
}

TEST_F(EngineFocus, TheBackKeyPressesOnlyTheUncoveredCloseButton) {
  Object& screen = canvas("Menu");
  button(screen, "buBackScreen", {0, 400, 0}).goesBack = true;
  Object& popup = canvas("Popup");
  popup.add<engine::Image>();  // covers the screen's button
  button(popup, "buClosePopup", {0, -300, 0}).goesBack = true;
  step();
  key(Key::escape);
  EXPECT_EQ(clicked, (std::vector<std::string>{"buClosePopup"}));
  popup.setActive(false);
  step();
  key(Key::escape);
  EXPECT_EQ(clicked, (std::vector<std::string>{"buClosePopup", "buBackScreen"}));
}

}  // namespace
