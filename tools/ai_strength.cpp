// ai_strength: how strong the computer opponent of the two-player match is. It plays many
// seeded matches, headless, of each strength (as player 2) against yardsticks playing player 1
// through the same keys: the casual and the good player of the balance panel (their reaction
// times and aim errors from rules.json's "bots"), a greedy player, who always throws at the
// item worth most with perfect timing, and a player who throws at random moments. It prints,
// for each pairing, the computer's wins, draws and losses and both players' mean scores.
//
//   build/ai_strength [MATCHES] [FIRST_SEED]     (default 100 matches from seed 1)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data_file.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/computer_player.hpp"
#include "gameplay/main_code_multiplayer.hpp"
#include "scenes/scenes.hpp"

namespace {

using gameplay::MainCode_Multiplayer;
using gameplay::Skill;
using gameplay::Strength;

struct Tally {
  int wins = 0, draws = 0, losses = 0;
  double computerScore = 0, otherScore = 0;
};

/// Plays one match of the computer at `strength` against `opponent`; false if it never ended.
bool playMatch(uint64_t seed, Strength strength, const Skill& opponent,
               const std::filesystem::path& dataDir, Tally& tally) {
  engine::World world;
  world.setDataDir(dataDir);
  world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
  world.prefs().open(dataDir / "prefs.json");
  world.random().reseed(seed);
  engine::HeadlessBackend backend(world, 60);
  world.setAudio(&backend.audio());
  world.setLinks(&backend.links());
  scenes::registerAll(world);
  scenes::start(world, {"Gameplay_Multiplayer", std::nullopt, std::nullopt});
  const float dt = 1.0f / 60;
  for (int i = 0; i < 3; ++i) world.step(dt, dt);
  auto found = world.findAll("MainCode_Multiplayer");
  if (found.empty()) return false;
  auto* game = found.front()->get<MainCode_Multiplayer>();
  game->StartMatch(gameplay::MatchMode::computer, strength);
  auto& player1 = *game->SIDES[0].computer;
  player1.skill = opponent;
  player1.object().setActive(true);
  for (int frame = 0; frame < 60 * 600 && !game->result(); ++frame) world.step(dt, dt);
  if (!game->result()) return false;
  const auto& r = *game->result();
  tally.computerScore += r.score2;
  tally.otherScore += r.score1;
  if (r.winner == 2)
    ++tally.wins;
  else if (r.winner == 0)
    ++tally.draws;
  else
    ++tally.losses;
  world.shutdown();
  return true;
}

/// A player of the balance panel as the computer plays: its reaction and aim from rules.json,
/// timing its press fully ahead as the bots do.
Skill panelPlayer(const char* name) {
  engine::Resources resources;
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  Skill s;
  s.lead = 1;
  auto doc = engine::DataReader::open(resources, "rules", {});
  if (!doc) return s;
  const auto bot = doc->group("bots", "").group(name, "");
  s.reaction = bot.wanted("reaction", 0.0f);
  s.jitter = bot.wanted("jitter", 0.0f);
  s.aimError = bot.wanted("aim_error", 0.0f);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  int matches = argc > 1 ? std::atoi(argv[1]) : 100;
  uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  engine::log::setThreshold(engine::log::Level::error);
  auto dataDir = std::filesystem::temp_directory_path() /
                 ("tarnwick_ai_strength_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);

  Skill greedy, random;
  greedy.byValueOnly = true;
  random.tapsPerSecond = 0.8f;
  const Skill casual = panelPlayer("casual"), good = panelPlayer("good");
  struct Row {
    const char* strength;
    Strength value;
    const char* opponent;
    const Skill* skill;
  };
  const Row rows[] = {{"hard", Strength::hard, "casual", &casual},
                      {"normal", Strength::normal, "casual", &casual},
                      {"easy", Strength::easy, "casual", &casual},
                      {"hard", Strength::hard, "good", &good},
                      {"normal", Strength::normal, "good", &good},
                      {"easy", Strength::easy, "good", &good},
                      {"hard", Strength::hard, "greedy", &greedy},
                      {"normal", Strength::normal, "greedy", &greedy},
                      {"easy", Strength::easy, "greedy", &greedy},
                      {"hard", Strength::hard, "random", &random},
                      {"normal", Strength::normal, "random", &random},
                      {"easy", Strength::easy, "random", &random}};
  std::printf(
      "| Computer | Opponent | Matches | Won | Drawn | Lost | Computer's mean | "
      "Opponent's mean |\n|---|---|---|---|---|---|---|---|\n");
  int status = 0;
  for (const Row& row : rows) {
    Tally t;
    int played = 0;
    for (int i = 0; i < matches; ++i)
      if (playMatch(first + static_cast<uint64_t>(i), row.value, *row.skill, dataDir, t))
        ++played;
      else
        status = 1;
    double n = played > 0 ? played : 1;
    std::printf("| %s | %s | %d | %d | %d | %d | %.0f | %.0f |\n", row.strength, row.opponent,
                played, t.wins, t.draws, t.losses, t.computerScore / n, t.otherScore / n);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dataDir);
  return status;
}
