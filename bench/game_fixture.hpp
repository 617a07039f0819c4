#pragma once
// The game headless with its managers and no data folder (nothing is written), for benchmarks
// that play the gameplay scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "core/event_bus.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "ui/the_ui_manager.hpp"

namespace bench {

inline constexpr float kDt = 1.0f / 60.0f;

struct Game {
  engine::World world;
  /// `overlay`: a folder whose files take the place of the game's own (generated levels).
  explicit Game(std::optional<std::filesystem::path> overlay = std::nullopt) {
    engine::log::setThreshold(engine::log::Level::error);
    world.resources().setRoots(TARNWICK_RESOURCES, std::move(overlay));
    scenes::registerAll(world);
    scenes::spawnManagers(world);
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
  /// One frame of level `index` an iteration, with a throw every `throwEvery` frames; every ten
  /// seconds the field is laid out afresh (untimed), before the hook has thinned it out.
  void playFrames(benchmark::State& state, int index, int throwEvery) {
    auto fresh = [&] {
      load(index);
      beginPlay();
    };
    fresh();
    int frame = 0;
    for (auto _ : state) {
      if (++frame % 600 == 0) {
        state.PauseTiming();
        fresh();
        state.ResumeTiming();
      }
      if (frame % throwEvery == 0) tap();
      step();
    }
  }
};

}  // namespace bench
