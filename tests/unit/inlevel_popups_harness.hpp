#pragma once
// A running game for tests of the in-level popups (target board, pause, game over, win): the
// game's managers with a controllable ad network (shop_harness.hpp), a running level layout whose
// target and time the test chooses, and the trace read back as short lines ("sound ui_coin",
// "scene.load Gameplay", "ad.show", ...).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/level_file.hpp"
#include "shop_harness.hpp"

namespace inlevel_testing {

class LevelGame : public shop_testing::ShopGame {
 public:
  LevelGame() {
    world().registerScene("LevelSelection", [](engine::World&) {});
    // The gameplay scene as far as these popups care: the chosen level's layout.
    world().registerScene("Gameplay", [](engine::World& w) {
      auto* data = player::ThePlayerDataManager::Instance.get();
      const int number = data ? data->MAIN_PLAYER.iCurrentLevel + 1 : 1;
      auto layout =
          gameplay::loadLevelLayout(w.resources(), "5_Levels/Level_" + std::to_string(number));
      if (layout) w.spawn(gameplay::buildLevel(*layout));
    });
    video().ready = true;  // so a full-screen ad asked for is shown (and traced)
  }

  /// Starts a level layout with this target and time, lets its target board come and hides it
  /// (silently), so the level is under way with nothing on screen.
  gameplay::LevelConfig& startLevel(int totalValue, int time) {
    auto root = engine::Object::make("Level_test");
    auto& level = root->add<gameplay::LevelConfig>();
    level._time = time;
    level.iTotalValueOfLevel = totalValue;
    world().spawn(root);
    run(gameplay::kTargetBoardDelay + 0.1f);
    uiManager().HideAll();
    return level;
  }

  /// The trace lines since the mark that the popups cause, each as "<ev> <detail>". The fade
  /// overlay of a scene change is left out: it belongs to the change, not to the popup.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& l : since())
      if (auto c = call(l); !c.empty()) out.push_back(c);
    return out;
  }
  /// Scaled times of the trace lines since the mark that read exactly `wanted` (see calls()).
  std::vector<double> timesOf(const std::string& wanted) const {
    std::vector<double> out;
    for (const auto& l : since())
      if (call(l) == wanted) out.push_back(l["t"].get<double>());
    return out;
  }
  double now() { return world().time().time; }

 private:
  static std::string call(const nlohmann::json& l) {
    const std::string ev = l["ev"];
    if (ev == "sound") return "sound " + l["sound"].get<std::string>();
    if (ev == "scene.load") return "scene.load " + l["name"].get<std::string>();
    if ((ev == "popup.show" || ev == "popup.hide") && l["popup"] != "loading")
      return ev + " " + l["popup"].get<std::string>();
    if (ev == "ad.show" || ev == "music.play" || ev == "music.stop" || ev == "sound.stop")
      return ev;
    return "";
  }
};

}  // namespace inlevel_testing
