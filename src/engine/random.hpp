#pragma once
// The one random source of the game, seeded once, so a replay with the same seed is exact.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  /// A whole number from a to b, both ends included (a > b is swapped).
  int range(int a, int b);
  /// A float from a to b, both ends included.
  float range(float a, float b);
  uint64_t next();
  /// Where the sequence stands: equal states give equal draws from here on.
  uint64_t state() const { return state_; }
  /// Puts the sequence back where state() said it stood.
  void restore(uint64_t state) { state_ = state; }

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
