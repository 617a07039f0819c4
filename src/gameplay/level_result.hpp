#pragma once
// LevelResult: everything the end of a level decides, worked out once and in one place: won or
// lost, the stars (GetStarForLevel of the score against the target), the gem gift drawn for
// them, and whether the record keeps both (the descovery mode only).
//
// The gameplay controller decides the result when the level ends and posts it on the level's
// layout, where the win and game-over popups read it to show it; a loss reaches analytics then
// (OnGameover). A win is kept as its popup opens, once, whatever the popup does: the stars and
// the gift go into the record, the record is saved at once (a kill while the popup shows loses
// nothing) and OnWin reaches analytics. A level left before its popup opens has won nothing. A
// save that fails leaves the result waiting in the record for the next save point.
//
// Trace: `win.result` {level, stars, gift, recorded, pending} when a win is kept: `recorded`
// once a save has kept it, `pending` while it waits for one.

#include <cstdint>

namespace gameplay {

struct LevelResult {
  int32_t levelIndex = 0;
  int32_t score = 0;
  int32_t target = 0;
  bool won = false;
  /// 0..3; a loss has none.
  int32_t stars = 0;
  /// Gems for the stars, drawn once; shown in every mode.
  int32_t gift = 0;
  /// The record keeps the stars and the gift (a win in the descovery mode).
  bool recorded = false;
};

/// Decides the level that has just ended, `won` or lost, from the player record's level and
/// score against `target`, and posts the result on the layout in play. A loss goes to analytics
/// at once. Only the first result of a layout is posted.
void PostLevelResult(bool won, int32_t target);
/// The result posted for the level in play; null before it has ended and outside a level.
const LevelResult* PostedLevelResult();
/// Keeps the posted result if it is a win not kept yet (see above); the win popup opens next.
void KeepPostedWin();

}  // namespace gameplay
