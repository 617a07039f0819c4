// The gameplay scene's logic, headless, without drawing:
//   - one frame of the busiest level (the layout with the most items), in play, with the hook
//     thrown again every two seconds;
//   - a whole level of 60 seconds at 60 frames a second, from loading the scene to its end,
//     throwing every 3.3 seconds.
// Budget: at most 20 µs a frame for the busiest level, so a whole level in well under 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/event_bus.hpp"
#include "core/rules.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/module_holder.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kThrowEvery = 120;            // frames, in the frame benchmark
constexpr int kWholeLevelThrowEvery = 200;  // frames: the busiest level lasts its whole minute

/// Index of the layout with the most items among the game's own levels.
int busiestLevel(const engine::Resources& resources) {
  int best = 0;
  size_t most = 0;
  for (int i = 0, n = gameplay::countLevels(resources); i < n; ++i) {
    auto layout = gameplay::loadLevelLayout(resources, core::levelResource(i));
    if (layout && layout->items.size() > most) {
      most = layout->items.size();
      best = i;
    }
  }
  return best;
}

/// The game headless with its managers, no data folder (nothing is written), on level `index`.
struct Game {
  engine::World world;
  Game() {
    engine::log::setThreshold(engine::log::Level::error);
    world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
    scenes::registerAll(world);
    scenes::spawnManagers(world);
    ui::TheUiManager::Instance->CURRENT_SCENE = core::SCENE::Gameplay;
  }
  ~Game() {
    world.shutdown();
    core::ThEventManager::ClearAll();
  }
  void load(int index) {
    player::ThePlayerDataManager::Instance->MAIN_PLAYER.iCurrentLevel = index;
    world.loadScene("Gameplay");
    world.step(kDt, kDt);
  }
  void step() { world.step(kDt, kDt); }
  /// Past the target board and the half second before the hook may move.
  void beginPlay() {
    while (!ui::TheUiManager::Instance->isShowing()) step();
    ui::TheUiManager::Instance->HidePopup(core::POP_UP::target);
    for (int i = 0; i < 40; ++i) step();
  }
  /// A tap in the field in this frame.
  void tap() {
    auto& in = world.input();
    in.pointer = world.camera().worldToScreen({0, -2, 0});
    in.pointerDown = in.pointerHeld = true;
  }
};

void BM_BusiestLevelFrame(benchmark::State& state) {
  Game game;
  int index = busiestLevel(game.world.resources());
  auto fresh = [&] {
    game.load(index);
    game.beginPlay();
  };
  fresh();
  int frame = 0;
  for (auto _ : state) {
    // Ten seconds of play a field: the hook keeps catching, so the field is laid out afresh
    // (untimed) before it thins out.
    if (++frame % 600 == 0) {
      state.PauseTiming();
      fresh();
      state.ResumeTiming();
    }
    if (frame % kThrowEvery == 0) game.tap();
    game.step();
  }
  state.SetLabel("level " + std::to_string(index + 1));
}
BENCHMARK(BM_BusiestLevelFrame);

void BM_WholeLevelSixtySeconds(benchmark::State& state) {
  Game game;
  int index = busiestLevel(game.world.resources());
  int64_t frames = 0;
  for (auto _ : state) {
    game.load(index);
    game.beginPlay();
    auto& g = *gameplay::MainCode_Gameplay::Instance;
    g.fCurrentTime = g.m_SliderOfTime.fMaxTime = 60;  // the busiest level, given a whole minute
    int frame = 0;
    while (g.eGAME_STATUS == core::TheEnumManager::GAME_STATUS::playing) {
      if (++frame % kWholeLevelThrowEvery == 0) game.tap();
      game.step();
    }
    frames += frame;
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevelSixtySeconds)->Unit(benchmark::kMillisecond);

}  // namespace
