#include "gameplay/level_config.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/event_bus.hpp"
#include "core/screens.hpp"
#include "engine/areas.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/the_item.hpp"
#include "player/the_player_data_manager.hpp"

namespace gameplay {

engine::Ref<LevelConfig> LevelConfig::Instance;

namespace {
core::ThEventManager::SupportEvent tntHandler(LevelConfig* self) {
  return core::ThEventManager::SupportEvent(self, &LevelConfig::HandleTnt);
}
}  // namespace

void LevelConfig::onCreate() {
  // A removed layout reads as none, so the next level's layout registers itself; a second live
  // layout leaves the first in place.
  if (!Instance) Instance = this;
  if (_isRandomBackground || _spriteBg.empty()) {
    int k = world().random().range(1, 6);
    _spriteBg = fmt::format("2_Background/Map0{}", k);
  }
  auto& resources = world().resources();
  if (!resources.find(_spriteBg, {".png"})) {
    // A missing picture falls back to the first built-in field that is there, else none.
    resources.reportMissing(_spriteBg, "background picture");
    _spriteBg.clear();
    for (int k = 1; k <= 6 && _spriteBg.empty(); ++k) {
      std::string map = fmt::format("2_Background/Map0{}", k);
      if (resources.find(map, {".png"})) _spriteBg = map;
    }
  }
}

void LevelConfig::onStart() {
  if (!bPlayersLevel) return;
  if (auto* data = player::ThePlayerDataManager::Instance.get())
    data->MAIN_PLAYER.iCurrentScore = 0;
  if (auto* ui = core::Screens::Instance.get())
    ui->ShowPopup(core::POP_UP::target, kTargetBoardDelay);
  else
    engine::log::warn("level: no popup manager; the target board is not shown");
}

}  // namespace gameplay

namespace gameplay {

void LevelConfig::onActivate() {
  core::ThEventManager::OnTntExplosion += tntHandler(this);
}

void LevelConfig::onDeactivate() {
  core::ThEventManager::OnTntExplosion -= tntHandler(this);
}

void LevelConfig::HandleTnt(engine::Vec2 _pos) {
  std::vector<engine::Area*> near;
  world().areasNear(_pos, kBlastRadius, near);
  std::vector<TheItem*> reached;
  for (engine::Area* area : near) {
    engine::Object& o = area->object();
    if (o.parent() != &object()) continue;  // not an item of this layout
    if (auto* item = o.get<TheItem>(); item && item->blastTurn() != 0) reached.push_back(item);
  }
  std::sort(reached.begin(), reached.end(),
            [](const TheItem* a, const TheItem* b) { return a->blastTurn() < b->blastTurn(); });
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
  for (TheItem* item : reached) item->HandleTnt(_pos);
}

}  // namespace gameplay
