#pragma once
// The keys and gamepad buttons of a level in play, beside the mouse and touch. Each reads only
// what the UI has not taken this frame (a key that pressed a focused button is not also a throw).
//
//   throw   Space, Down, or A on any gamepad
//   pause   asksPause (player_controls.hpp): P, the back key (Escape, a gamepad's B), Start
//   bomb    B, or X on any gamepad
//   clock   C, or Y on any gamepad

#include "engine/input.hpp"

namespace gameplay::controls {

bool throwPressed(const engine::Input& in);
bool bombPressed(const engine::Input& in);
bool clockPressed(const engine::Input& in);

}  // namespace gameplay::controls
