#pragma once
// What each rewarded video pays: free_gem adds the free-gem count to GEM; a gift adds its bombs
// and clocks and raises its one-level items to at least 1.

#include <string_view>

#include "player/the_player_data_manager.hpp"

namespace player {

/// Whether `id` names a video reward (`free_gem`, `gift_1` … `gift_4`).
bool IsReward(std::string_view id);
/// Credits the reward `id` to `record`; false (and nothing changed) for an id that is no reward.
bool CreditReward(ThePlayerDataManager::Player& record, std::string_view id, int32_t gemForFree);

}  // namespace player
