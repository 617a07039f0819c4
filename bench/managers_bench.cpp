// Cost of the long-lived managers: a frame with them idle (no drawing), a popup shown and
// hidden, and a whole faded scene change with its overlay.
// Budget: the game logic of a frame at most 20 µs.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/event_bus.hpp"
#include "engine/world.hpp"
#include "scenes/managers.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ManagersWorld {
  ManagersWorld() {
    dir = std::filesystem::temp_directory_path() / "tarnwick_managers_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    world.setDataDir(dir);
    world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
    world.prefs().open(dir / "prefs.json");
    world.registerScene("Menu", [](engine::World&) {});
    world.registerScene("Slash", [](engine::World&) {});
    scenes::spawnManagers(world);
    world.loadScene("Menu");
    for (int i = 0; i < 90; ++i) world.step(kDt, kDt);  // past the services' start-up
  }
  ~ManagersWorld() {
    world.shutdown();
    core::ThEventManager::ClearAll();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  engine::World world;
};

void BM_ManagersIdleFrame(benchmark::State& state) {
  ManagersWorld w;
  for (auto _ : state) w.world.step(kDt, kDt);
}
BENCHMARK(BM_ManagersIdleFrame);

void BM_ShowAndHidePopup(benchmark::State& state) {
  ManagersWorld w;
  auto* ui = ui::TheUiManager::Instance.get();
  for (auto _ : state) {
    ui->ShowPopup(core::POP_UP::pause);
    ui->HidePopup(core::POP_UP::pause);
  }
}
BENCHMARK(BM_ShowAndHidePopup);

// 1.7 s of frames: darkening, the change, the overlay clearing.
void BM_FadedSceneChange(benchmark::State& state) {
  ManagersWorld w;
  auto* ui = ui::TheUiManager::Instance.get();
  bool toB = true;
  for (auto _ : state) {
    ui->LoadScene(toB ? core::SCENE::Menu : core::SCENE::Slash);
    for (int i = 0; i < 102; ++i) w.world.step(kDt, kDt);
    toB = !toB;
  }
}
BENCHMARK(BM_FadedSceneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
