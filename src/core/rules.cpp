#include "core/rules.hpp"

namespace core {
namespace {

// Stores through a volatile float so that a product or quotient is rounded to single precision
// here, whatever the compiler would otherwise keep in a wider register or fuse into an FMA.
float rounded(float value) {
  volatile float stored = value;
  return stored;
}

}  // namespace

bool isLevelWon(int totalValue, int score) {
  float target = rounded(static_cast<float>(totalValue) * kWinRatio);
  return target <= static_cast<float>(score);
}

int starCount(int score, int totalValue) {
  if (totalValue <= 0) return 0;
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
