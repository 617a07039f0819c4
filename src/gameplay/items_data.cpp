/*
 * Works out an item's value and speed from its definition and the support items in the player
 * record. The kind of item chooses which support item counts, and a stand-alone empty record takes
 * the place of a missing one. A random bag is drawn anew on every GetValue call, so a caller that
 * needs one figure must keep it.
 */
#include "gameplay/items_data.hpp"

#include "core/rules.hpp"
#include "core/saturating.hpp"
#include "engine/world.hpp"
#include "player/support_counters.hpp"
#include "player/the_player_data_manager.hpp"

namespace gameplay {
namespace {

using ITEMS = core::TheEnumManager::ITEMS;

int32_t scaled(int32_t value, float factor) {
  return static_cast<int32_t>(core::rounded(static_cast<float>(value) * factor));
}

/// The player record, or a record with nothing bought when no manager exists.
const player::ThePlayerDataManager::Player& record() {
  // Built once. The counters are set to 0 explicitly, so no starting value in Player can act as a
  // purchase.
  static const player::ThePlayerDataManager::Player nothingBought = [] {
    player::ThePlayerDataManager::Player p;
    for (const player::SupportCounter& c : player::kSupportCounters) p.*c.counter = 0;
    return p;
  }();
  auto* live = player::ThePlayerDataManager::record();
  return live ? *live : nothingBought;
}

}  // namespace

int32_t ItemsData::GetValue() const {
  const auto& p = record();
  switch (eItem) {
    case ITEMS::random_bag: {
      // Gives 10 to 100, or 15 to 150 with LUCKY_LOVER: a draw of 0.42 is 42, then 63.
      float r = engine::World::current().random().range(0.1f, 1.0f);
      int32_t v = static_cast<int32_t>(core::rounded(r * 100.0f));
      return p.LUCKY_LOVER >= 1 ? scaled(v, 1.5f) : v;
    }
    case ITEMS::bone:
    case ITEMS::rock_1:
    case ITEMS::rock_2:
    case ITEMS::rock_3:
    case ITEMS::rock_4:
    case ITEMS::skull:
      // This group doubles, and the sum saturates instead of overflowing; the next group gets 1.6
      // times from the same counter, so 100 becomes 160.
      return p.DIAMOND_WATER >= 1 ? core::saturatingAdd(iValue, iValue) : iValue;
    case ITEMS::diamond_1:
    case ITEMS::diamond_2:
    case ITEMS::diamond_3:
    case ITEMS::diamond_4:
      return p.DIAMOND_WATER >= 1 ? scaled(iValue, 1.6f) : iValue;
    case ITEMS::gold_1:
    case ITEMS::gold_2:
    case ITEMS::gold_3:
      return p.GOLD_WATER >= 1 ? scaled(iValue, 1.8f) : iValue;
    case ITEMS::fish:
    case ITEMS::tnt:
      // These kinds have no bonus and keep iValue.
      break;
  }
  return iValue;
}

float ItemsData::GetSpeed() const {
  return record().ZIPPER > 0 ? core::zipperItemSpeed(fSpeed) : fSpeed;
}

}  // namespace gameplay
