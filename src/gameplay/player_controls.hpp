#pragma once
// Which inputs belong to which player of a two-player match on one screen.
//
//   player 1: S or Left Shift throws, W throws the bomb, a tap on the left half of the field,
//             the first gamepad (A throws, Y the bomb);
//   player 2: Down or Right Shift throws, Up throws the bomb, a tap on the right half, the
//             second gamepad.
// A tap throws only below world y 2.0, where the screen's buttons are not.

#include "engine/camera.hpp"
#include "engine/input.hpp"

namespace gameplay {

struct PlayerControls {
  engine::Key throwKey, throwKeyAlt, bombKey;
  int pad = 0;
  bool leftHalf = true;

  /// The controls of player 1 or 2.
  static PlayerControls of(int player);
  /// Whether the player asked for a throw in this frame.
  bool asksThrow(const engine::Input& in, const engine::Camera& camera) const;
  /// Whether the player asked for their bomb in this frame (the bomb button is apart).
  bool asksBomb(const engine::Input& in) const;
};

/// Whether a pause was asked from a keyboard or a gamepad in this frame: P, the back key
/// (Escape), or Start on any gamepad.
bool asksPause(const engine::Input& in);

}  // namespace gameplay
