/*
 * Maps key and gamepad presses to three yes-or-no questions about a level's actions; one matching
 * input is enough, and no state is kept between calls.
 */
#include "gameplay/controls.hpp"

namespace gameplay::controls {

using engine::Key;
using engine::PadButton;

bool throwPressed(const engine::Input& in) {
  return in.keyPressed(Key::space) || in.keyPressed(Key::down) || in.anyPadPressed(PadButton::a);
}

bool bombPressed(const engine::Input& in) {
  return in.keyPressed(Key::b) || in.anyPadPressed(PadButton::x);
}

bool clockPressed(const engine::Input& in) {
  return in.keyPressed(Key::c) || in.anyPadPressed(PadButton::y);
}

}  // namespace gameplay::controls
