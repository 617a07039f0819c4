#pragma once
// The engine's clock. Game code reads these; it never reads the system clock.

namespace engine {

struct Time {
  /// Seconds of the current frame, scaled by timeScale.
  float deltaTime = 0;
  /// Seconds of the current frame, ignoring timeScale.
  float unscaledDeltaTime = 0;
  /// Scaled seconds since start.
  double time = 0;
  /// Real seconds since start (simulated in headless runs: advances with the frame step).
  double realTime = 0;
  float timeScale = 1;
  int frame = 0;
  static constexpr float fixedDeltaTime = 0.02f;
  /// How far short of a wake-up time a clock may be and still count as there. Frame steps are
  /// floats (1/50 s is a hair under 0.02), so fifty of them fall just short of a second; the
  /// slack is far below any frame, so a wait never ends a frame early.
  static constexpr double wakeSlack = 1e-5;
};

}  // namespace engine
