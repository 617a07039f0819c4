/*
 * Pays a video reward, named by its text id, straight into the player record. IsReward and
 * CreditReward both turn the text into the enum and turn down Null and continue_game, so a new
 * kind has to be handled in both.
 */
#include "player/rewards.hpp"

#include "core/enums.hpp"
#include "core/saturating.hpp"

namespace player {

namespace {

using REWARED_VIDEO = core::REWARED_VIDEO;

/// A counter raised to at least 1.
void atLeastOne(int32_t& counter) {
  // Only an exact 0 is raised: a level of 3 stays 3, and a second gift adds nothing.
  if (counter == 0) counter = 1;
}

void add(int32_t& counter, int32_t n) {
  counter = core::saturatingAdd(counter, n);
}

}  // namespace

bool IsReward(std::string_view id) {
  auto kind = core::fromName<REWARED_VIDEO>(id);
  return kind && *kind != REWARED_VIDEO::Null && *kind != REWARED_VIDEO::continue_game;
}

bool CreditReward(ThePlayerDataManager::Player& p, std::string_view id, int32_t gemForFree) {
  auto kind = core::fromName<REWARED_VIDEO>(id);
  if (!kind) return false;
  switch (*kind) {
    case REWARED_VIDEO::free_gem:
      p.GEM(core::saturatingAdd(p.GEM(), gemForFree));
      return true;
    case REWARED_VIDEO::gift_1:
      add(p.BOMB, 1);
      atLeastOne(p.GOLD_WATER);
      return true;
    case REWARED_VIDEO::gift_2:
      add(p.CLOCK, 1);
      add(p.BOMB, 2);
      atLeastOne(p.LUCKY_LOVER);
      return true;
    case REWARED_VIDEO::gift_3:
      add(p.BOMB, 2);
      add(p.CLOCK, 2);
      atLeastOne(p.ZIPPER);
      atLeastOne(p.BOOK);
      return true;
    case REWARED_VIDEO::gift_4:
      add(p.BOMB, 3);
      atLeastOne(p.GOLD_WATER);
      atLeastOne(p.DIAMOND_WATER);
      add(p.CLOCK, 3);
      return true;
    // Named instead of using a default label, so a compiler that checks enum switches can point
    // out an unhandled kind.
    case REWARED_VIDEO::Null:
    case REWARED_VIDEO::continue_game:
      break;
  }
  return false;
}

}  // namespace player
