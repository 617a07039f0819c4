#pragma once
// TextCoin: a counting number. The Text on the same object runs from the value it shows to a
// target over several frames: each frame closes a fixed share of the gap (15 times the engine's
// fixed physics step, 0.3 at the usual 0.02 s), truncated toward zero, and lands on the target
// once the gap is under 15. It counts down the same way.

#include <cstdint>

#include "engine/object.hpp"

namespace ui {

class TextCoin : public engine::Component {
 public:
  /// Sets the value to run to. Open for any screen that wants a counting number.
  void SetTargetCoin(int32_t _target) { _targetCoin = _target; }

  /// The value shown now.
  int32_t shown() const { return _coin; }
  int32_t target() const { return _targetCoin; }

  void onStart() override;
  void onUpdate() override;

  /// Share of the gap closed each frame, per second of fixed step.
  static constexpr int32_t kSpeed = 15;
  /// Snap distance: closer than this, the value jumps to the target.
  static constexpr int32_t kSnap = 15;

 private:
  int32_t _coin = 0;
  int32_t _targetCoin = 0;
  int32_t _coinFactor = 0;
};

}  // namespace ui
