#include "gameplay/player_controls.hpp"

#include "gameplay/controls.hpp"
#include "gameplay/module_holder.hpp"

namespace gameplay {
namespace {

/// The canvas is 720 pixels wide; its middle parts the two halves of the field.
constexpr float kCanvasMiddle = 360;

}  // namespace

PlayerControls PlayerControls::of(int player) {
  if (player == 2) return {&controls::player2Throw, &controls::player2Bomb, 1, false};
  return {&controls::player1Throw, &controls::player1Bomb, 0, true};
}

bool PlayerControls::asksThrow(const engine::Input& in, const engine::Bindings& bindings,
                               const engine::Camera& camera) const {
  if (bindings.pressed(in, *throwAction, pad)) return true;
  if (!in.tapped()) return false;  // a press a button or popup took is not the field's
  bool onLeft = in.pointer.x < kCanvasMiddle;
  return onLeft == leftHalf && camera.screenToWorld(in.pointer).y < kThrowBandTop;
}

bool PlayerControls::asksBomb(const engine::Input& in, const engine::Bindings& bindings) const {
  return bindings.pressed(in, *bombAction, pad);
}

bool asksPause(const engine::Input& in, const engine::Bindings& bindings) {
  return in.backUp || bindings.pressed(in, controls::pause);
}

}  // namespace gameplay
