// How the gameplay logic grows with the size of a level: one frame in play of a generated level
// of 10, 100, 1,000 and 10,000 items, and one TNT setting off a chain through a field of TNT.
// Both should grow in step with the items (a level ten times larger costs about ten times more).
// Targets: 1,000 items under 0.5 ms a frame, 10,000 under 5 ms; a chain through 10,000 TNT in
// under 50 ms.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/rules.hpp"
#include "game_fixture.hpp"

namespace {

using bench::Game;

/// A folder holding one generated level file in place of the game's first level.
struct GeneratedLevel {
  std::filesystem::path dir;
  explicit GeneratedLevel(const std::string& itemsJson) {
    dir = std::filesystem::temp_directory_path() / fmt::format("tarnwick-bench-{}", ::getpid());
    std::filesystem::create_directories(dir / "5_Levels");
    std::ofstream(dir / (core::levelResource(0) + ".json"))
        << "{\"time\": 60, \"items\": [" << itemsJson << "]}";
  }
  ~GeneratedLevel() { std::filesystem::remove_all(dir); }
};

std::string item(const char* definition, float x, float y, int i) {
  return fmt::format(
      "{}{{\"definition\": \"{}\", \"x\": {:.3f}, \"y\": {:.3f}, \"name\": \"i{}\"}}", i ? "," : "",
      definition, x, y, i);
}

/// `count` gold, rocks and diamonds spread evenly over the field below the winch.
std::string mixedField(int count) {
  const char* kinds[] = {"Gold_1", "Gold_2", "Rock_1", "Diamond_1", "Rock_2"};
  int side = static_cast<int>(std::ceil(std::sqrt(count)));
  std::string json;
  for (int i = 0; i < count; ++i)
    json +=
        item(kinds[i % 5], -2.6f + 5.2f * (i % side) / side, -5.0f + 6.0f * (i / side) / side, i);
  return json;
}

/// `count` TNT in a square 1.5 apart: each blast reaches the four next to it.
std::string tntField(int count) {
  int side = static_cast<int>(std::ceil(std::sqrt(count)));
  std::string json;
  for (int i = 0; i < count; ++i) json += item("Tnt", 1.5f * (i % side), -1.5f * (i / side), i);
  return json;
}

void BM_LevelFrameItems(benchmark::State& state) {
  GeneratedLevel level(mixedField(static_cast<int>(state.range(0))));
  Game game(level.dir);
  game.playFrames(state, 0, 120);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LevelFrameItems)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_TntChain(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  GeneratedLevel level(tntField(count));
  Game game(level.dir);
  size_t left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.load(0);
    game.beginPlay();
    engine::Object* first = game.world.findAll("i0").front();
    state.ResumeTiming();
    first->remove();
    game.step();
    state.PauseTiming();
    left = game.world.findAll("i1").size();
    state.ResumeTiming();
  }
  state.counters["second_left"] = static_cast<double>(left);  // 0: the chain went through
  state.SetComplexityN(count);
}
BENCHMARK(BM_TntChain)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
