#pragma once
// The game rules that several parts of the game apply with the same numbers: the win ratio, the
// star bands, the zipper speed factor and the level numbering.
//
// Every ratio and factor is computed in single precision: integers become 32-bit floats, the
// constants are the nearest 32-bit floats to 0.3, 0.57, 0.82, 0.4 and 1.4, and every product or
// quotient is rounded to a 32-bit float before it is compared or added. That rounding is part of
// the rule: 30 of 100 loses (100 × 0.3f is 30.0000019) while 3 of 10 wins.

#include <string>

namespace core {

/// Share of a level's total value the score must reach to win.
inline constexpr float kWinRatio = 0.3f;
/// Upper ends of the one-star and two-star bands; the one-star band starts above kWinRatio.
inline constexpr float kOneStarTop = 0.57f;
inline constexpr float kTwoStarTop = 0.82f;
/// The hook's own speed grows by this share while the zipper is on.
inline constexpr float kZipperHookBonus = 0.4f;
/// Every item's reel speed is multiplied by this while the zipper is on.
inline constexpr float kZipperItemFactor = 1.4f;

/// `value` rounded to single precision here, whatever the compiler would otherwise keep in a
/// wider register or fuse into an FMA: every product or quotient of the rules passes through it.
float rounded(float value);

/// Whether a level that ends with `score` out of `totalValue` is won:
/// float(totalValue) × 0.3f, rounded to float, is at most float(score).
/// A total of 0 is won by any score of at least 0.
bool isLevelWon(int totalValue, int score);

/// The least score that wins a level of `totalValue`: the smallest score isLevelWon accepts; 0
/// for a total of 0 or less.
int scoreToWin(int totalValue);
/// The least score that earns a level of `totalValue` its first star (starCount 1): one more
/// than scoreToWin where a win at exactly three tenths earns none; 0 for a negative total, which
/// no score can star.
int scoreForFirstStar(int totalValue);

/// Stars for `score` out of `totalValue`, with r = float(score) / float(totalValue):
/// 0.3 < r ≤ 0.57 → 1, 0.57 < r ≤ 0.82 → 2, r > 0.82 → 3, else 0 (so a positive score of a total
/// of 0 earns 3, and 0 of 0 none). The win popup records these; the score bar lights as many.
int starCount(int score, int totalValue);

/// The hook's speed at the start of a level while the zipper is on: s + s × 0.4f.
float zipperHookSpeed(float speed);
/// An item's reel speed while the zipper is on: s × 1.4f.
float zipperItemSpeed(float speed);

/// The number shown and loaded for the level at `levelIndex` (the record counts from 0).
inline constexpr int levelNumber(int levelIndex) {
  return levelIndex + 1;
}
/// The level's title as shown to the player: "LEVEL 1" for index 0.
std::string levelTitle(int levelIndex);
/// The resource path of the level's layout: "5_Levels/Level_1" for index 0.
std::string levelResource(int levelIndex);

}  // namespace core
