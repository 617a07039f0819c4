#include "gameplay/player_controls.hpp"

#include "gameplay/module_holder.hpp"

namespace gameplay {
namespace {

/// The canvas is 720 pixels wide; its middle parts the two halves of the field.
constexpr float kCanvasMiddle = 360;

}  // namespace

PlayerControls PlayerControls::of(int player) {
  using engine::Key;
  if (player == 2) return {Key::down, Key::rightShift, Key::up, 1, false};
  return {Key::s, Key::leftShift, Key::w, 0, true};
}

bool PlayerControls::asksThrow(const engine::Input& in, const engine::Camera& camera) const {
  if (in.keyPressed(throwKey) || in.keyPressed(throwKeyAlt)) return true;
  if (in.padPressed(pad, engine::PadButton::a)) return true;
  if (!in.tapped()) return false;  // a press a button or popup took is not the field's
  bool onLeft = in.pointer.x < kCanvasMiddle;
  return onLeft == leftHalf && camera.screenToWorld(in.pointer).y < kThrowBandTop;
}

bool PlayerControls::asksBomb(const engine::Input& in) const {
  return in.keyPressed(bombKey) || in.padPressed(pad, engine::PadButton::y);
}

bool asksPause(const engine::Input& in) {
  if (in.keyPressed(engine::Key::p) || in.backUp) return true;
  for (int pad = 0; pad < engine::Input::kMaxPads; ++pad)
    if (in.padPressed(pad, engine::PadButton::start)) return true;
  return false;
}

}  // namespace gameplay
