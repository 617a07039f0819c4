// Bindings: the stored form read back whole or refused, a choice equal to the defaults
// forgotten, and pad buttons limited to a player's own pad.

#include <gtest/gtest.h>

#include "engine/bindings.hpp"

namespace {

using engine::Binding;
using engine::Bindings;
using engine::Key;
using engine::PadButton;

const engine::Action kJump{"jump", {{Key::space}, {PadButton::a}}};

TEST(Bindings, TheStoredFormReadsBackOrIsRefusedWhole) {
  struct Case {
    const char* text;
    bool reads;
    Binding binding;
  } cases[] = {
      {"Space,Down|a", true, {{Key::space, Key::down}, {PadButton::a}}},
      {"Left Shift|dpup,stickleft",
       true,
       {{Key::leftShift}, {PadButton::dpadUp, PadButton::stickLeft}}},
      {"|", true, {}},
      {"T|", true, {{Key::t}, {}}},
      {"Space", false, {}},     // no bar
      {"Nokey|a", false, {}},   // a key the game does not know
      {"Space|zz", false, {}},  // a button no pad has
      {"Space,|a", false, {}},  // an empty name
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto b = Bindings::decode(c.text);
    ASSERT_EQ(b.has_value(), c.reads);
    if (!c.reads) continue;
    EXPECT_EQ(*b, c.binding);
    EXPECT_EQ(Bindings::decode(Bindings::encode(*b)), b);
  }
}

TEST(Bindings, AChoiceLikeTheDefaultsIsNoChoiceAndResetForgetsAll) {
  Bindings bindings;
  EXPECT_EQ(bindings.of(kJump), kJump.defaults);
  bindings.set(kJump, {{Key::j}, {PadButton::b}});
  EXPECT_FALSE(bindings.isDefault(kJump));
  EXPECT_EQ(bindings.of(kJump).keys, std::vector<Key>{Key::j});
  bindings.set(kJump, kJump.defaults);
  EXPECT_TRUE(bindings.isDefault(kJump));
  bindings.set(kJump, {{Key::j}, {}});
  bindings.reset();
  EXPECT_EQ(bindings.of(kJump), kJump.defaults);
}

TEST(Bindings, PressesAreReadOnceAndPadsByTheirSlot) {
  Bindings bindings;
  engine::Input in;
  in.pressPad(1, PadButton::a);
  EXPECT_TRUE(bindings.pressed(in, kJump));
  EXPECT_TRUE(bindings.pressed(in, kJump, 1));
  EXPECT_FALSE(bindings.pressed(in, kJump, 0));  // another player's pad
  bindings.take(in, kJump);
  EXPECT_FALSE(bindings.pressed(in, kJump));
  in.beginFrame();
  in.pressKey(Key::space);
  bindings.set(kJump, {{Key::j}, {}});
  EXPECT_FALSE(bindings.pressed(in, kJump));  // the old key no longer does it
  EXPECT_EQ(in.keyWentDown(), Key::space);    // but a choice sees what went down
}

}  // namespace
