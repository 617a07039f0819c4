#pragma once
// The keys of a replay watched in a window: Space pauses and resumes, Right (or S) plays one
// step and pauses, 1 to 4 set the speed to 0.5×, 1×, 2× or 4× of the pace it was played at,
// Escape ends the watching. The keys are the viewer's: the game being replayed never sees them.

#include "app/replay_player.hpp"
#include "engine/fixed_step.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace engine {
class World;
}

namespace app {

class ReplayViewer {
 public:
  /// Reads this frame's keys from `in`; true when Escape asks to stop watching.
  bool readKeys(const engine::Input& in, engine::FixedStep& clock);
  /// How much faster than it was played the replay runs (the clock runs its steps this many
  /// times over; the real time each step stands for stays as recorded).
  double rate() const { return rate_; }
  /// Of the `due` steps the clock allows this frame, how many to run.
  int steps(int due);
  /// Says over the game that it is a replay, and how it plays: "REPLAY 2X", "PAUSED", "END".
  /// A line of text that catches no tap, so the replayed taps land where they did.
  void show(engine::World& world, const ReplayPlayer& player);

 private:
  engine::Ref<engine::Text> badge_;  // gone with each scene, made again
  bool paused_ = false;
  bool stepOnce_ = false;
  double rate_ = 1;
};

}  // namespace app
