#pragma once
// A headless game for the gameplay scene's tests: the managers, every scene registered, the
// game's resources with the small fixture levels of tests/fixtures/gameplay laid over them, a
// fake sound device, and helpers to start a level, let play begin, aim and tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/module_holder.hpp"
#include "managers_harness.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "ui/the_ui_manager.hpp"

namespace testing_gameplay {

using GAME_STATUS = core::TheEnumManager::GAME_STATUS;
using gameplay::LevelConfig;
using gameplay::MainCode_Gameplay;
using gameplay::Module_Holder;

inline std::string fixtureRoot() {
  return std::string(TARNWICK_FIXTURES) + "/gameplay";
}

struct GameplayRun : testing_managers::GameRun {
  GameplayRun() : GameRun(testing_managers::freshDataDir()) {
    world.resources().setRoots(TARNWICK_RESOURCES, fixtureRoot());
    scenes::registerAll(world);
    scenes::spawnManagers(world);
  }

  player::ThePlayerDataManager::Player& record() {
    return player::ThePlayerDataManager::Instance->MAIN_PLAYER;
  }
  ui::TheUiManager& ui() { return *ui::TheUiManager::Instance; }
  MainCode_Gameplay& game() { return *MainCode_Gameplay::Instance; }
  LevelConfig& level() { return *LevelConfig::Instance; }
  Module_Holder& hook() { return *game().PLAYER_HOLDER; }

  /// Loads the gameplay scene on level `number` (from 1) and steps until the level is set up.
  void startLevel(int number) {
    record().iCurrentLevel = number - 1;
    world.loadScene("Gameplay");
    step(2);
    ASSERT_TRUE(MainCode_Gameplay::Instance);
    ASSERT_TRUE(LevelConfig::Instance);
  }

  /// Waits for the target board, closes it as its button would, and waits until play is allowed.
  /// The hook then hangs still at `angle` (its swing stopped), ready to be thrown.
  void beginPlay(float angle = 0) {
    Module_Holder& h = hook();
    h._speedRotate = 0;
    h._euler.z = angle;
    h.object().euler.z = angle;
    runUntil([&] { return ui().isShowing(); }, 2);
    ui().HidePopup(core::POP_UP::target);
    runUntil([&] { return game().ALLOW_GAME; }, 1);
    ASSERT_TRUE(game().ALLOW_GAME);
    ASSERT_EQ(game().eGAME_STATUS, GAME_STATUS::playing);
  }

  /// A tap at world point (x, y): down in one frame, up in the next.
  void tapWorld(float x, float y) {
    auto& in = world.input();
    in.pointer = world.camera().worldToScreen({x, y, 0});
    in.pointerDown = in.pointerHeld = true;
    step();
    in.pointerUp = true;
    in.pointerHeld = false;
    step();
  }
  /// A tap in the middle of the field: throws.
  void tapField() { tapWorld(0, -2); }

  /// Throws and steps until the hook is home again (at most `limit` seconds).
  void throwAndWaitHome(float limit = 8) {
    tapField();
    runUntil([&] { return !hook()._allowMove; }, limit);
  }

  /// How many times the sound `name` has been started.
  size_t played(const std::string& name) const { return audio.startsOf("Sounds/" + name).size(); }
  /// The last of the three grab sounds that played, or "".
  std::string lastGrabSound() const {
    for (auto it = audio.order.rbegin(); it != audio.order.rend(); ++it) {
      const std::string& p = audio.voices.at(*it).path;
      for (const char* s : {"sfx_value_special", "sfx_value_normal", "sfx_value_low"})
        if (p == std::string("Sounds/") + s) return s;
    }
    return "";
  }
  /// Live objects named `name`.
  size_t count(const std::string& name) const { return world.findAll(name).size(); }
};

/// Records what OnUpdateScore carries.
struct ScoreListener {
  std::vector<int> scores;
  void onScore(int s) { scores.push_back(s); }
  void subscribe() {
    core::ThEventManager::OnUpdateScore +=
        core::ThEventManager::ScoreEvent(this, &ScoreListener::onScore);
  }
  ~ScoreListener() {
    core::ThEventManager::OnUpdateScore -=
        core::ThEventManager::ScoreEvent(this, &ScoreListener::onScore);
  }
};

}  // namespace testing_gameplay
