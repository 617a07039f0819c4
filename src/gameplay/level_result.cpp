/*
 * Decides a level's result once, stores it on the current layout, and later moves a win into the
 * player record. PostLevelResult must come first; KeepPostedWin then works from the stored copy
 * rather than computing anything again, so what is shown and what is saved agree. Two marks on the
 * layout, `result` and `resultKept`, make each step take effect once per layout.
 */
#include "gameplay/level_result.hpp"

#include <nlohmann/json.hpp>

#include "core/event_bus.hpp"
#include "core/saturating.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "player/the_player_data_manager.hpp"

namespace gameplay {

using MODE = core::TheEnumManager::MODE;

void PostLevelResult(bool won, int32_t target) {
  auto* level = LevelConfig::Instance.get();
  // Without a layout there is nowhere to store a result, and a layout that already has one keeps
  // it.
  if (!level || level->result) return;
  LevelResult result;
  result.target = target;
  result.won = won;
  auto* data = player::ThePlayerDataManager::Instance.get();
  // With no data manager the result is still posted, holding only the target and won or lost;
  // score, stars and gift stay 0.
  if (data) {
    const auto& record = data->MAIN_PLAYER;
    result.levelIndex = record.iCurrentLevel;
    result.score = record.iCurrentScore;
    if (won) {
      result.stars = player::ThePlayerDataManager::GetStarForLevel(result.score, target);
      result.gift = data->GemGift(result.stars);
      result.recorded = record.eMode == MODE::descovery;
    }
  }
  // Stored before the game-over event goes out, so a listener that asks for the posted result
  // finds it.
  level->result = result;
  if (!won) core::ThEventManager::PostEvent_OnGameover();
}

// The pointer leads into the layout's own optional, so it must not be held beyond the life of that
// layout.
const LevelResult* PostedLevelResult() {
  auto* level = LevelConfig::Instance.get();
  return level && level->result ? &*level->result : nullptr;
}

void KeepPostedWin() {
  auto* level = LevelConfig::Instance.get();
  if (!level || !level->result || !level->result->won || level->resultKept) return;
  // Set before the record is touched, so a second call cannot add the gift again, even when the
  // save below fails.
  level->resultKept = true;
  const LevelResult& result = *level->result;
  auto* data = player::ThePlayerDataManager::Instance.get();
  bool saved = false;
  if (data && result.recorded) {
    auto& record = data->MAIN_PLAYER;
    record.SaveStar(result.levelIndex, result.stars);
    // Saturating addition keeps a very large gem count at the limit instead of overflowing.
    record.GEM(core::saturatingAdd(record.GEM(), result.gift));
    saved = data->SaveDataPlayer();
  }
  // A result the record keeps counts as recorded only once a save has gone through; until then
  // it waits in the record for the next save point.
  level->world().trace().emit("win.result", {{"level", result.levelIndex + 1},
                                             {"stars", result.stars},
                                             {"gift", result.gift},
                                             {"recorded", saved},
                                             {"pending", result.recorded && !saved}});
  core::ThEventManager::PostEvent_OnWin();
}

}  // namespace gameplay
