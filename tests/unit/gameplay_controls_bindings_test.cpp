// The game's actions on the controls page: the defaults clash nowhere, a key shared within the
// screens where both are asked for clashes, each player's pad is their own, and stored choices
// come back after a restart (a broken one keeps the defaults).

#include <gtest/gtest.h>

#include "gameplay/controls.hpp"
#include "managers_harness.hpp"

namespace {

namespace controls = gameplay::controls;
using engine::Key;
using engine::PadButton;

// Matches by address, so the action passed in must be the very object the table points to. An
// unknown one throws and fails the test.
const controls::Entry& entryOf(const engine::Action& action) {
  for (const auto& e : controls::all())
    if (e.action == &action) return e;
  throw std::logic_error("no such action");
}

TEST(ControlsBindings, TheDefaultsClashNowhere) {
  engine::Bindings bindings;
  for (const auto& e : controls::all())
    EXPECT_TRUE(controls::conflicts(bindings, e).empty()) << e.label;
}

TEST(ControlsBindings, AKeySharedOnTheSameScreensClashes) {
  // A case replaces the whole binding, keys and pad buttons alike; an empty list keeps that half
  // from adding a clash of its own.
  struct Case {
    const char* what;
    const engine::Action* moved;
    engine::Binding to;
    const engine::Action* clashesWith;  // null: no clash
  } cases[] = {
      {"bomb on Space, throw's key", &controls::bomb, {{Key::space}, {}}, &controls::throwHook},
      {"pause on A, throw's button", &controls::pause, {{}, {PadButton::a}}, &controls::throwHook},
      {"menu press on B: no level key", &engine::menu::press, {{Key::b}, {}}, nullptr},
      {"player 1's bomb on A, their throw's button",
       &controls::player1Bomb,
       {{}, {PadButton::a}},
       &controls::player1Throw},
      {"player 2's bomb on A: player 1's pad is another",
       &controls::player2Bomb,
       {{Key::up}, {PadButton::a}},
       &controls::player2Throw},
      {"player 2's throw on S, player 1's key",
       &controls::player2Throw,
       {{Key::s}, {}},
       &controls::player1Throw},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Bindings bindings;
    bindings.set(*c.moved, c.to);
    auto found = controls::conflicts(bindings, entryOf(*c.moved));
    if (c.clashesWith) {
      // Exactly one: with player 2's bomb on A, player 1's throw is on A too and must not be
      // listed. The fatal check also guards the index below.
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0], c.clashesWith);
      // And the other way round.
      auto back = controls::conflicts(bindings, entryOf(*c.clashesWith));
      EXPECT_NE(std::find(back.begin(), back.end(), c.moved), back.end());
    } else {
      EXPECT_TRUE(found.empty());
    }
  }
}

TEST(ControlsBindings, StoredChoicesComeBackAndABrokenOneKeepsTheDefaults) {
  auto dir = testing_managers::freshDataDir();
  {
    testing_managers::GameRun run(dir);
    run.world.bindings().set(controls::throwHook, {{Key::t}, {PadButton::rightShoulder}});
    controls::store(run.world, controls::throwHook);
    // Written past store, straight into the preferences, to get a value there that load cannot
    // read. The save below puts both entries on disk for the next run.
    run.world.prefs().setString("controls.bomb", "Nokey|x");
    ASSERT_TRUE(run.world.prefs().save());
  }
  testing_managers::GameRun again(dir);
  controls::load(again.world);
  EXPECT_EQ(again.world.bindings().of(controls::throwHook).keys, std::vector<Key>{Key::t});
  EXPECT_TRUE(again.world.bindings().isDefault(controls::bomb));
  // No save follows and this run is still alive when the third one opens the directory, so
  // resetAll must itself write the change to disk; otherwise the third run would read the stored T
  // again.
  controls::resetAll(again.world);
  testing_managers::GameRun third(dir);
  controls::load(third.world);
  EXPECT_TRUE(third.world.bindings().isDefault(controls::throwHook));
}

}  // namespace
