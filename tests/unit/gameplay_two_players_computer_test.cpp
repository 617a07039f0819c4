// The computer opponent: it sees the field as a player does, prefers worth for the time a catch
// costs, plays only by pressing its player's key, and its strengths are ordered.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/computer_player.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "two_players_harness.hpp"

namespace {

using engine::Key;
using gameplay::MatchMode;
using gameplay::Sight;
using gameplay::Strength;
using testing_two_players::PairRun;

Sight sightOf(std::vector<gameplay::SeenItem> items) {
  Sight s;
  s.rest = {0, 3.2f};
  s.swingSpeed = 65;
  s.minAngle = -70;
  s.maxAngle = 70;
  s.items = std::move(items);
  return s;
}

TEST(ComputerPlayer, ChoosesWorthForTimeAndNeverThroughAnotherItemOrAtTnt) {
  // A heavy big gold far down and a light small gold near: worth for time takes the near one,
  // worth alone the big one.
  Sight s = sightOf({{{-1.5f, -4.0f}, 0.4f, 500, 0.8f}, {{1.0f, 1.0f}, 0.2f, 100, 4.0f}});
  auto quick = gameplay::bestShot(s, false);
  auto greedy = gameplay::bestShot(s, true);
  ASSERT_TRUE(quick && greedy);
  EXPECT_NEAR(quick->angle, gameplay::aimAngle(s.rest, {1.0f, 1.0f}), 1e-3);
  EXPECT_NEAR(greedy->angle, gameplay::aimAngle(s.rest, {-1.5f, -4.0f}), 1e-3);

  // A rock in front of a diamond: the shot at the diamond would catch the rock, so it is worth
  // the rock's worth; TNT is worth nothing.
  Sight blocked = sightOf(
      {{{0, 0}, 0.3f, 11, 1.0f}, {{0, -3}, 0.2f, 600, 5.0f}, {{2.0f, 0.5f}, 0.3f, 0, 5.0f}});
  EXPECT_EQ(gameplay::firstHit(blocked, 0), 0u);
  auto shot = gameplay::bestShot(blocked, true);
  ASSERT_TRUE(shot);
  EXPECT_NEAR(shot->worth, 11, 1e-3);
  EXPECT_FALSE(gameplay::bestShot(sightOf({{{2.0f, 0.5f}, 0.3f, 0, 5.0f}}), false));
}

TEST(ComputerPlayer, PlaysOnlyByPressingItsPlayersKey) {
  for (Key key : {Key::down, Key::s}) {
    PairRun run;
    run.start("Apart", MatchMode::computer);
    run.hook(1)._speedRotate = run.hook(2)._speedRotate = 65;
    run.game().SIDES[1].computer->throwKey = key;
    bool threw1 = false, threw2 = false;
    for (int i = 0; i < 60 * 20; ++i) {
      run.step();
      threw1 = threw1 || run.hook(1)._allowMove;
      threw2 = threw2 || run.hook(2)._allowMove;
    }
    // With its key moved to player 1's, its presses throw player 1's hook and never its own.
    EXPECT_EQ(threw2, key == Key::down);
    EXPECT_EQ(threw1, key == Key::s);
  }
}

/// Mean score of the computer at `strength` against the greedy player over seeded matches on
/// the game's own levels.
double meanAgainstGreedy(Strength strength) {
  double total = 0;
  const int matches = 8;
  for (int seed = 1; seed <= matches; ++seed) {
    testing_managers::GameRun run(testing_managers::freshDataDir());
    run.world.random().reseed(static_cast<uint64_t>(seed));
    scenes::registerAll(run.world);
    scenes::spawnManagers(run.world);
    run.world.loadScene("Gameplay_Multiplayer");
    run.step(2);
    auto& game =
        *run.world.findAll("MainCode_Multiplayer").front()->get<gameplay::MainCode_Multiplayer>();
    game.StartMatch(MatchMode::computer, strength);
    auto& greedy = *game.SIDES[0].computer;
    greedy.skill = {};
    greedy.skill.byValueOnly = true;
    greedy.object().setActive(true);
    run.runUntil([&] { return game.result().has_value(); }, 200);
    EXPECT_TRUE(game.result());
    if (game.result()) total += game.result()->score2;
  }
  return total / matches;
}

TEST(ComputerPlayer, HarderStrengthsScoreMore) {
  double easy = meanAgainstGreedy(Strength::easy);
  double normal = meanAgainstGreedy(Strength::normal);
  double hard = meanAgainstGreedy(Strength::hard);
  EXPECT_LT(easy, normal);
  EXPECT_LT(normal, hard);
}

}  // namespace
