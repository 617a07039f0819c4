#pragma once
// The game's clock against the wall clock: the game advances in steps of exactly 1/60 s, as many
// as the real time since the last presented frame has paid for, so the same inputs make the same
// game at any frame rate. A long stall runs a bounded number of catch-up steps and lets the rest
// go: a game that froze for a second must not fast-forward through it.

namespace engine {

class FixedStep {
 public:
  /// Seconds of game time in one step.
  static constexpr float kStep = 1.0f / 60.0f;
  /// At most this much real time is caught up after a stall (six steps at normal speed).
  static constexpr double kMaxCatchUp = 0.1;

  /// How many steps to run now that `realSeconds` have passed since the last frame; `faster`
  /// runs them that many times over (a replay watched at 2x), the catch-up limit with them.
  int advance(double realSeconds, double faster = 1);
  /// Game seconds per real second: 1 normally, below 1 for a slower game (the game-speed
  /// assist), 0 holds it still. The one place the pace of the game is set; the step itself
  /// never changes, so a slower game is the same game step for step, only less of it a second.
  void setSpeed(double speed) { speed_ = speed < 0 ? 0 : speed; }
  double speed() const { return speed_; }
  /// The real seconds one step stands for at this pace (a step at 70 % is 1/42 s of real time);
  /// 0 while the game is held still.
  double realSecondsPerStep() const { return speed_ > 0 ? kStep / speed_ : 0; }
  /// Forgets what was owed (after a pause of the clock, say), so nothing catches up.
  void reset() { owed_ = 0; }

 private:
  double speed_ = 1;
  double owed_ = 0;  // game seconds paid for but not yet stepped
};

}  // namespace engine
