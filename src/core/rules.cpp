#include "core/rules.hpp"

#include <cmath>

namespace core {

float rounded(float value) {
  // Stored through a volatile float, so nothing wider or fused survives.
  volatile float stored = value;
  return stored;
}

bool isLevelWon(int totalValue, int score) {
  float target = rounded(static_cast<float>(totalValue) * kWinRatio);
  return target <= static_cast<float>(score);
}

int scoreToWin(int totalValue) {
  if (totalValue <= 0) return 0;
  // The ceiling of the rounded target, then a step either way where the float comparison
  // disagrees with the decimal one (30 of 100 loses).
  int score = static_cast<int>(std::ceil(rounded(static_cast<float>(totalValue) * kWinRatio)));
  while (!isLevelWon(totalValue, score)) ++score;
  while (score > 0 && isLevelWon(totalValue, score - 1)) --score;
  return score;
}

int scoreForFirstStar(int totalValue) {
  if (totalValue < 0) return 0;
  int score = scoreToWin(totalValue);
  while (starCount(score, totalValue) < 1) ++score;
  return score;
}

int starCount(int score, int totalValue) {
  // A total of 0 divides as floats do: a positive score is infinitely far above the bands, while
  // 0 of 0 is not a number and fails every comparison.
  float r = rounded(static_cast<float>(score) / static_cast<float>(totalValue));
  if (r > kWinRatio && r <= kOneStarTop) return 1;
  if (r > kOneStarTop && r <= kTwoStarTop) return 2;
  if (r > kTwoStarTop) return 3;
  return 0;
}

float zipperHookSpeed(float speed) {
  float bonus = rounded(speed * kZipperHookBonus);
  return rounded(speed + bonus);
}

float zipperItemSpeed(float speed) {
  return rounded(speed * kZipperItemFactor);
}

std::string levelTitle(int levelIndex) {
  return "LEVEL " + std::to_string(levelNumber(levelIndex));
}

std::string levelResource(int levelIndex) {
  return "5_Levels/Level_" + std::to_string(levelNumber(levelIndex));
}

}  // namespace core
