// The game counts its levels up to the first that is missing or broken, and says which one broke.

#include <gtest/gtest.h>

#include <string>

#include "engine/log.hpp"
#include "managers_harness.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"

namespace {

TEST(LevelCount, StopsAtABrokenLevelFileAndNamesIt) {
  testing_managers::GameRun run(testing_managers::freshDataDir());
  run.world.resources().setRoots(TARNWICK_RESOURCES,
                                 std::string(TARNWICK_FIXTURES) + "/broken_level");
  std::string logged;
  engine::log::Listener logListener(
      [&](engine::log::Level, std::string_view text) { logged += text; });
  scenes::spawnManagers(run.world);
  ASSERT_TRUE(player::ThePlayerDataManager::Instance);
  EXPECT_EQ(player::ThePlayerDataManager::Instance->TOTAL_LEVEL, 2);
  EXPECT_NE(logged.find("Level_3.json"), std::string::npos) << logged;
}

}  // namespace
