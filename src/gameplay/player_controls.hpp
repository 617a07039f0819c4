#pragma once
// Which inputs belong to which player of a two-player match on one screen. The keys are the
// actions player1_throw, player1_bomb, player2_throw and player2_bomb (controls.hpp), which the
// player can bind anew; by default:
//
//   player 1: S or Left Shift throws, W throws the bomb, a tap on the left half of the field,
//             the first gamepad (A throws, Y the bomb);
//   player 2: Down or Right Shift throws, Up throws the bomb, a tap on the right half, the
//             second gamepad.
// A tap throws only below world y 2.0, where the screen's buttons are not.

#include "engine/bindings.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"

namespace gameplay {

struct PlayerControls {
  const engine::Action* throwAction;
  const engine::Action* bombAction;
  int pad = 0;
  bool leftHalf = true;

  /// The controls of player 1 or 2.
  static PlayerControls of(int player);
  /// The key a computer playing this side presses to throw: the action's first default key,
  /// whatever the person has bound.
  engine::Key computerKey() const { return throwAction->defaults.keys.front(); }
  /// The key it presses to drop its bomb, likewise.
  engine::Key computerBombKey() const { return bombAction->defaults.keys.front(); }
  /// Whether the player asked for a throw in this frame.
  bool asksThrow(const engine::Input& in, const engine::Bindings& bindings,
                 const engine::Camera& camera) const;
  /// Whether the player asked for their bomb in this frame (the bomb button is apart).
  bool asksBomb(const engine::Input& in, const engine::Bindings& bindings) const;
};

/// Whether a pause was asked from a keyboard or a gamepad in this frame: the pause action (P,
/// Start on any gamepad) or the back key (Escape).
bool asksPause(const engine::Input& in, const engine::Bindings& bindings);

}  // namespace gameplay
