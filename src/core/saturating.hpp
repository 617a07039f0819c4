#pragma once
// Counts that only grow by play (gems, scores, level totals, support items) stop at the largest
// 32-bit value instead of wrapping negative: crafted data or a very long run must never turn a
// full purse into a debt that is then saved.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace core {

/// a + b, held within the 32-bit signed range.
inline constexpr int32_t saturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = int64_t{a} + std::clamp<int64_t>(b, INT32_MIN, INT32_MAX);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace core
