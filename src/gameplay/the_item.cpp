#include "gameplay/the_item.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/saturating.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/play_field.hpp"

namespace gameplay {

void TheItem::onCreate() {
  m_tranform = &object();
}

void TheItem::onActivate() {
  // An item counts itself in when it first takes part in the level: at once for an item that
  // is active when its layout is made, later (or never) for one the layout keeps switched off.
  if (!seenActive_) {
    seenActive_ = true;
    if (!DATA) {
      engine::log::error("item '" + object().name() + "' has no definition; it is not counted");
    } else if (auto* level = LevelConfig::Instance.get(); level && DATA->GetValue() >= 1) {
      level->iTotalItemInLevel += 1;
      level->iTotalValueOfLevel = core::saturatingAdd(level->iTotalValueOfLevel, DATA->iValue);
      counted_ = true;
    }
  }
  // Blasts reach the items in the order they became active.
  engine::Object* layout = object().parent();
  if (auto* config = layout ? layout->get<LevelConfig>() : nullptr)
    blastTurn_ = config->nextBlastTurn();
}

void TheItem::onDeactivate() {
  PlayField* field = PlayField::Instance.get();
  if (!field || !DATA) {
    // The level is closing: nothing counts out and nothing explodes.
    blastTurn_ = 0;
    return;
  }
  if (DATA->GetValue() >= 1 && counted_) {
    if (auto* level = LevelConfig::Instance.get()) level->iTotalItemInLevel -= 1;
    counted_ = false;
  }
  if (DATA->eItem == core::TheEnumManager::ITEMS::tnt) {
    engine::Vec3 p = m_tranform->worldPosition();
    engine::Vec2 pos{p.x, p.y};
    world().trace().emit("tnt",
                         {{"x", std::round(p.x * 1e4) / 1e4}, {"y", std::round(p.y * 1e4) / 1e4}});
    field->Explosion(pos);
    core::ThEventManager::PostEvent_OnTntExplosion(pos);
  }
  blastTurn_ = 0;
}

void TheItem::HandleTnt(engine::Vec2 _pos) {
  if (object().isRemoved() || !m_tranform) return;
  engine::Vec3 p = m_tranform->worldPosition();
  float dx = p.x - _pos.x, dy = p.y - _pos.y;
  if (std::sqrt(dx * dx + dy * dy) < kBlastRadius) object().remove();
}

}  // namespace gameplay
