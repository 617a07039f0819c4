#pragma once
// The record's counter of each support item, and the counter's element in the save file: the
// one place that names the seven counters of the player record. The save, the shop and the
// gameplay controller loop over kSupportCounters.

#include <cstdint>
#include <string_view>
#include <vector>

#include "player/support_items.hpp"
#include "player/the_player_data_manager.hpp"

namespace player {

using Player = ThePlayerDataManager::Player;

/// A support item's counter in the player record, and its element in the save file.
struct SupportCounter {
  ITEMS_SUPPORT eItem;
  int32_t Player::*counter;
  std::string_view saveName;
};

/// Every support item's counter, in the order the save file holds them.
inline constexpr SupportCounter kSupportCounters[] = {
    {ITEMS_SUPPORT::lucky, &Player::LUCKY_LOVER, "LUCKY_LOVER"},
    {ITEMS_SUPPORT::bomb, &Player::BOMB, "BOMB"},
    {ITEMS_SUPPORT::clock, &Player::CLOCK, "CLOCK"},
    {ITEMS_SUPPORT::gold, &Player::GOLD_WATER, "GOLD_WATER"},
    {ITEMS_SUPPORT::diamond, &Player::DIAMOND_WATER, "DIAMOND_WATER"},
    {ITEMS_SUPPORT::zipper, &Player::ZIPPER, "ZIPPER"},
    {ITEMS_SUPPORT::book, &Player::BOOK, "BOOK"},
};

/// The record's counter of `item`.
int32_t& CounterOf(Player& record, ITEMS_SUPPORT item);
int32_t CounterOf(const Player& record, ITEMS_SUPPORT item);

/// Sets every one-level counter back to 0 (LastingOf with `items`): the level is over.
void ClearOneLevelItems(Player& record, const std::vector<SupportItem>& items);

}  // namespace player
