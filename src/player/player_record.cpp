// The rules of the player record: stars per level and unlocking.

#include "player/the_player_data_manager.hpp"

namespace player {

using Player = ThePlayerDataManager::Player;

int32_t Player::GetTotalStar() const {
  int64_t sum = 0;
  for (int32_t s : LIST_STAR) sum += s;
  return static_cast<int32_t>(sum);
}

int32_t Player::GetStar(int32_t _level) const {
  if (_level < 0 || static_cast<size_t>(_level) >= LIST_STAR.size()) return -1;
  return LIST_STAR[static_cast<size_t>(_level)];
}

void Player::SaveStar(int32_t _level, int32_t _star) {
  if (_level < 0) return;
  auto index = static_cast<size_t>(_level);
  if (index == LIST_STAR.size()) {
    LIST_STAR.push_back(_star);  // even 0 stars: the next level is now open
  } else if (index < LIST_STAR.size()) {
    if (LIST_STAR[index] < _star) LIST_STAR[index] = _star;  // the best result stays
  }
  // Beyond the next unplayed level: a caller error, nothing changes.
}

bool Player::IsLevelUnlocked(int32_t _level) const {
  if (_level < 0) return false;
  return _level == 0 || LIST_STAR.size() >= static_cast<size_t>(_level);
}

void Player::Reset() {
  iCurrentScore = 0;
}

}  // namespace player
