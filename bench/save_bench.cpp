// Cost of saving and loading the player record: the format alone (XML + AES + Base64), and the
// whole save and load through the manager on a real file (temporary file, fsync, rename).
// Argument: the number of won levels in the record (a new player, a typical one, the most).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/save_file.hpp"
#include "player/the_encryption_manager.hpp"
#include "player/the_player_data_manager.hpp"

namespace {

namespace fs = std::filesystem;
using player::Player;

constexpr std::string_view kPass = "benchpassphras12345678";

Player recordWithStars(int64_t stars) {
  Player p;
  p.LIST_STAR.assign(static_cast<size_t>(stars), 3);
  p.GEM(12345);
  p.iCurrentLevel = static_cast<int32_t>(stars);
  return p;
}

void BM_EncodeSaveFile(benchmark::State& state) {
  Player p = recordWithStars(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    auto file = player::EncodeSaveFile(p, kPass);
    bytes = file->size();
    benchmark::DoNotOptimize(file);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSaveFile)->Arg(0)->Arg(40)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_DecodeSaveFile(benchmark::State& state) {
  std::string file = *player::EncodeSaveFile(recordWithStars(state.range(0)), kPass);
  for (auto _ : state) {
    auto record = player::DecodeSaveFile(file, kPass);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_DecodeSaveFile)->Arg(0)->Arg(40)->Arg(999)->Unit(benchmark::kMicrosecond);

/// A world with the player data manager over a fresh temporary data folder.
struct ManagerFixture {
  fs::path dir = fs::temp_directory_path() / ("tarnwick-save-bench-" + std::to_string(::getpid()));
  engine::World world;
  player::ThePlayerDataManager* manager = nullptr;
  ManagerFixture() {
    engine::log::setThreshold(engine::log::Level::error);
    fs::remove_all(dir);
    world.setDataDir(dir);
    world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
    auto managers = engine::Object::make("Managers");
    manager = &player::addPlayerDataManager(*managers);
    world.spawn(managers);
  }
  ~ManagerFixture() {
    world.shutdown();
    fs::remove_all(dir);
  }
};

void BM_SaveDataPlayer(benchmark::State& state) {
  ManagerFixture f;
  f.manager->MAIN_PLAYER = recordWithStars(state.range(0));
  for (auto _ : state) f.manager->SaveDataPlayer();
}
BENCHMARK(BM_SaveDataPlayer)->Arg(0)->Arg(40)->Arg(999)->Unit(benchmark::kMicrosecond);

void BM_DeserialzerPlayerData(benchmark::State& state) {
  ManagerFixture f;
  f.manager->MAIN_PLAYER = recordWithStars(state.range(0));
  f.manager->SaveDataPlayer();
  for (auto _ : state) {
    auto record = f.manager->DeserialzerPlayerData();
    if (!record) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_DeserialzerPlayerData)->Arg(0)->Arg(40)->Arg(999)->Unit(benchmark::kMicrosecond);

}  // namespace
