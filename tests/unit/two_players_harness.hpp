#pragma once
// A headless two-player scene for tests: the gameplay harness's game and fixtures, the scene
// loaded, and helpers to start a match on a fixture layout with both hooks held still at chosen
// angles, and to throw for either player through their own inputs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gameplay/level_file.hpp"
#include "gameplay/main_code_multiplayer.hpp"
#include "gameplay_harness.hpp"

namespace testing_two_players {

using gameplay::MainCode_Multiplayer;
using gameplay::MatchMode;
using gameplay::Module_Holder;

struct PairRun : testing_gameplay::GameplayRun {
  PairRun() {
    if (const char* t = std::getenv("PAIR_TRACE")) world.trace().open(t);
    world.loadScene("Gameplay_Multiplayer");
    step(2);
  }

  MainCode_Multiplayer& game() {
    return *world.findAll("MainCode_Multiplayer").front()->get<MainCode_Multiplayer>();
  }
  Module_Holder& hook(int player) { return *game().SIDES[player - 1].hook; }

  /// Starts a match in `mode` on the fixture layout Pairs/<name>, the hooks hanging still at
  /// the two angles, and steps until they may move.
  void start(const std::string& name, MatchMode mode, float angle1 = 0, float angle2 = 0) {
    auto layout = gameplay::loadLevelLayout(world.resources(), "Pairs/" + name);
    ASSERT_TRUE(layout) << name;
    game().StartMatch(mode, gameplay::Strength::normal, *layout, 1);
    hold(1, angle1);
    hold(2, angle2);
    runUntil([&] { return game().ALLOW_GAME; }, 1);
    ASSERT_TRUE(game().ALLOW_GAME);
  }
  void hold(int player, float angle) {
    Module_Holder& h = hook(player);
    h._speedRotate = 0;
    h._euler.z = angle;
    h.object().euler.z = angle;
  }

  /// One frame with `key` pressed, then one with it released.
  void pressKey(engine::Key key) {
    world.input().pressKey(key);
    step();
    world.input().releaseKey(key);
    step();
  }
  /// Steps until neither hook travels (at most `limit` seconds).
  void waitHome(float limit = 8) {
    runUntil([&] { return !hook(1)._allowMove && !hook(2)._allowMove; }, limit);
  }
  int score(int player) { return game().SIDES[player - 1].iScore; }
};

}  // namespace testing_two_players
