// The gameplay scene's logic, headless, without drawing:
//   - one frame of the busiest level (the layout with the most items), in play, with the hook
//     thrown again every two seconds;
//   - a whole level of 60 seconds at 60 frames a second, from loading the scene to its end,
//     throwing every 3.3 seconds.
// Budget: at most 20 µs a frame for the busiest level, so a whole level in well under 50 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/rules.hpp"
#include "engine/sdl/renderer.hpp"
#include "game_fixture.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/module_holder.hpp"

namespace {

using bench::Game;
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

void BM_BusiestLevelFrame(benchmark::State& state) {
  Game game;
  int index = busiestLevel(game.world.resources());
  game.playFrames(state, index, kThrowEvery);
  state.SetLabel("level " + std::to_string(index + 1));
}
BENCHMARK(BM_BusiestLevelFrame);

// The same logic with a frame drawn (untimed) between steps, as in the game: the drawing leaves
// the caches colder than a loop of logic alone does.
void BM_BusiestLevelFrameDrawnBetween(benchmark::State& state) {
  Game game;
  auto renderer = engine::Renderer::offscreen(game.world.resources());
  int index = busiestLevel(game.world.resources());
  auto fresh = [&] {
    game.load(index);
    game.beginPlay();
  };
  fresh();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) fresh();
    if (frame % kThrowEvery == 0) game.tap();
    auto begun = std::chrono::steady_clock::now();
    game.step();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    if (renderer) renderer->draw(game.world);
  }
}
BENCHMARK(BM_BusiestLevelFrameDrawnBetween)->UseManualTime();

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
