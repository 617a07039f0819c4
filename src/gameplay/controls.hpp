#pragma once
// The keys and gamepad buttons of a level in play, beside the mouse and touch, as actions the
// player can bind anew on the Controls page (engine/bindings.hpp). Each reads only what the UI
// has not taken this frame (a key that pressed a focused button is not also a throw). Defaults:
//
//   throw   Space, Down, or A on any gamepad
//   pause   P, or Start on any gamepad; the back key (Escape, a gamepad's B) always pauses too
//   bomb    B, or X on any gamepad
//   clock   C, or Y on any gamepad
//   two players (player_controls.hpp): S or Left Shift and W, Down or Right Shift and Up
//
// Bindings are stored in the prefs store under "controls.<action>" in Bindings::encode's form.

#include <span>
#include <string>
#include <vector>

#include "engine/bindings.hpp"
#include "engine/input.hpp"

namespace engine {
class World;
}

namespace gameplay::controls {

extern const engine::Action throwHook, bomb, clock, pause;
extern const engine::Action player1Throw, player1Bomb, player2Throw, player2Bomb;

/// Actions that are asked for on the same screens: one key in two of them is a conflict.
enum class Group { level, menu, two_players };
struct Entry {
  const engine::Action* action;
  const char* label;  // shown on the Controls page
  Group group;
};
/// Every action the player can bind, in the order the Controls page lists them.
std::span<const Entry> all();

/// The actions of `entry`'s group that share a key or pad button with it.
std::vector<const engine::Action*> conflicts(const engine::Bindings& bindings, const Entry& entry);

/// Reads every stored binding into the world's (one that cannot be read keeps its defaults,
/// with a log line).
void load(engine::World& world);
/// Stores `action`'s binding (or forgets it when it is the default again).
void store(engine::World& world, const engine::Action& action);
/// Every action back to its defaults, stored.
void resetAll(engine::World& world);

/// How keys and pad buttons are named to the player ("LEFT SHIFT", "D-UP", "LB"), listed with
/// `separator` between them; "NONE" for none.
std::string keysText(const std::vector<engine::Key>& keys, const char* separator);
std::string padsText(const std::vector<engine::PadButton>& pads, const char* separator);

bool throwPressed(const engine::Input& in, const engine::Bindings& bindings);
bool bombPressed(const engine::Input& in, const engine::Bindings& bindings);
bool clockPressed(const engine::Input& in, const engine::Bindings& bindings);

}  // namespace gameplay::controls
