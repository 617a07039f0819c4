#include "engine/fixed_step.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int FixedStep::advance(double realSeconds, double faster) {
  constexpr double step = kStep;
  // A hair of slack, so a frame of exactly one step (a float a little short) still pays for it.
  constexpr double slack = 1e-7;
  const double pace = speed_ * std::max(0.0, faster);
  owed_ += std::max(0.0, realSeconds) * pace;
  const double most = std::max(kMaxCatchUp * pace, step);
  if (owed_ > most) owed_ = most;
  const int steps = static_cast<int>(std::floor((owed_ + slack) / step));
  owed_ = std::max(0.0, owed_ - steps * step);
  return steps;
}

}  // namespace engine
