#pragma once
// LevelConfig: the component on the root of a level layout (built from
// resources/5_Levels/Level_<n>.json by level_file.hpp). On creation, before any of its items, it
// registers itself as the current layout and picks the background picture; the items keep its
// two totals up to date. Before its first frame it sets the player's score to 0 and has the
// popup manager show the target board 1.0 second later.
//
// TNT blasts reach the layout's items through it: it hears every blast on the event bus and finds
// the items near it through the world's area index (not every item hearing every blast), then
// hands the blast to them in the order they became active.
//
// Readers: the gameplay controller (_time, _spriteBg, iTotalValueOfLevel), the hook
// (iTotalItemInLevel, iTotalValueOfLevel), the target board (iTotalValueOfLevel, _time) and
// the result popups (result).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "gameplay/level_result.hpp"

namespace gameplay {

class LevelConfig : public engine::Component {
 public:
  /// The current level layout; empty once its layout has been removed.
  static engine::Ref<LevelConfig> Instance;

  /// Time of the level in seconds.
  int32_t _time = 60;
  /// Items in the field whose value is at least 1; raised and lowered by the items.
  int32_t iTotalItemInLevel = 0;
  /// Sum of the base values of the counted items; only ever raised. The level's target.
  int32_t iTotalValueOfLevel = 0;
  /// Pick a random background picture (2_Background/Map01..06) whatever _spriteBg holds.
  bool _isRandomBackground = true;
  /// The level's background picture (resource path); empty plays without one.
  std::string _spriteBg;
  /// The level of the player record: its start zeroes the record's score and opens the target
  /// board. A two-player match's level does neither.
  bool bPlayersLevel = true;
  /// The level's result, posted once when it ends (level_result.hpp), and whether a win has
  /// been kept in the record.
  std::optional<LevelResult> result;
  bool resultKept = false;

  int32_t GetTargetScore() const { return iTotalValueOfLevel; }

  /// A rising number for an item of this layout that has just become active: blasts reach the
  /// items in the order of these numbers.
  uint64_t nextBlastTurn() { return ++blastTurns_; }
  /// A TNT blast at `_pos`: each active item of this layout close to it hears of it.
  void HandleTnt(engine::Vec2 _pos);

  void onCreate() override;
  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  uint64_t blastTurns_ = 0;
};

/// Delay between the start of a level and the target board.
inline constexpr float kTargetBoardDelay = 1.0f;

}  // namespace gameplay
