#include "engine/random.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void Random::reseed(uint64_t seed) {
  state_ = seed ^ 0x9E3779B97F4A7C15ull;
}

// splitmix64: tiny, fast and the same on every platform, unlike the standard distributions.
uint64_t Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::range(int a, int b) {
  if (a > b) std::swap(a, b);
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

float Random::range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly. The step is taken in double so
  // that a wide range cannot overflow, and the result is kept inside the ends, which float
  // rounding could otherwise pass by a hair.
  double u = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
  return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

}  // namespace engine
