/*
 * Keeps gamepad events as down, up, held and taken bits per slot, and answers the frame's
 * questions about pads, keys and back from such bits. The pressed and released reads leave out
 * what was taken. beginFrame wipes the one-frame bits, so it has to run before a frame's events
 * come in, not between them and the reads. A slot outside 0 to 3 is ignored or reads as nothing
 * pressed.
 */
#include "engine/input.hpp"

namespace engine {
namespace {

/// How far the left stick must lean to count as a step in that direction, and how far back it
/// must come before the next step (so a stick resting near the threshold does not chatter).
constexpr float kStickOn = 0.5f;
constexpr float kStickOff = 0.3f;

size_t bit(PadButton b) {
  return static_cast<size_t>(b);
}

}  // namespace

void Input::connectPad(int pad) {
  if (!valid(pad)) return;
  // A fresh Pad drops buttons the slot still held; a held bit left over would make the next press
  // of that button go unseen.
  pads_[pad] = Pad{};
  pads_[pad].connected = true;
}

void Input::disconnectPad(int pad) {
  if (!valid(pad)) return;
  // Read before the reset below, and joined with the old value so a later call for an empty slot
  // does not clear the flag.
  padUnplugged = padUnplugged || pads_[pad].connected;
  pads_[pad] = Pad{};
}

void Input::pressPad(int pad, PadButton b) {
  if (!valid(pad)) return;
  pads_[pad].connected = true;
  pads_[pad].buttons.press(bit(b));
}

void Input::releasePad(int pad, PadButton b) {
  if (padConnected(pad)) pads_[pad].buttons.release(bit(b));
}

void Input::setPadAxis(int pad, PadAxis axis, float value) {
  if (!padConnected(pad)) return;
  Pad& p = pads_[pad];
  p.axes[static_cast<size_t>(axis)] = value;
  // Stick y grows downward, as SDL reports it.
  if (axis == PadAxis::leftX) stickDirection(p, PadButton::stickLeft, PadButton::stickRight, value);
  if (axis == PadAxis::leftY) stickDirection(p, PadButton::stickUp, PadButton::stickDown, value);
}

// Between the two thresholds a direction stays as it was: on leftX, 0.6 presses right, 0.4 leaves
// it held and 0.2 releases it. A jump from -1 to 1 releases left and presses right in one call.
void Input::stickDirection(Pad& p, PadButton negative, PadButton positive, float value) {
  auto& b = p.buttons;
  if (value <= -kStickOn) b.press(bit(negative));
  if (value >= kStickOn) b.press(bit(positive));
  if (value > -kStickOff) b.release(bit(negative));
  if (value < kStickOff) b.release(bit(positive));
}

bool Input::padPressed(int pad, PadButton b) const {
  if (!padConnected(pad)) return false;
  const auto& s = pads_[pad].buttons;
  return s.down[bit(b)] && !s.taken[bit(b)];
}

bool Input::padReleased(int pad, PadButton b) const {
  if (!padConnected(pad)) return false;
  const auto& s = pads_[pad].buttons;
  return s.up[bit(b)] && !s.taken[bit(b)];
}

bool Input::padHeld(int pad, PadButton b) const {
  return padConnected(pad) && pads_[pad].buttons.held[bit(b)];
}

float Input::padAxis(int pad, PadAxis axis) const {
  return padConnected(pad) ? pads_[pad].axes[static_cast<size_t>(axis)] : 0.0f;
}

bool Input::anyPadPressed(PadButton b) const {
  for (int i = 0; i < kMaxPads; ++i)
    if (padPressed(i, b)) return true;
  return false;
}

// Hides both the press and the release of this frame; padHeld still reports the button.
void Input::takePad(int pad, PadButton b) {
  if (valid(pad)) pads_[pad].buttons.taken[bit(b)] = true;
}

void Input::takeAnyPad(PadButton b) {
  for (int i = 0; i < kMaxPads; ++i) takePad(i, b);
}

std::optional<Key> Input::keyWentDown() const {
  for (size_t i = 0; i < static_cast<size_t>(Key::count); ++i)
    if (keys_.down[i]) return static_cast<Key>(i);
  return std::nullopt;
}

std::optional<PadButton> Input::padWentDown() const {
  for (const Pad& p : pads_)
    for (size_t i = 0; p.connected && i < static_cast<size_t>(PadButton::count); ++i)
      if (p.buttons.down[i]) return static_cast<PadButton>(i);
  return std::nullopt;
}

void Input::deriveBack() {
  for (Key k : {Key::escape, Key::acBack}) {
    // Joined with the flag's present value, so a back press already set stays; a taken Escape does
    // not count.
    backDown = backDown || keyPressed(k);
    backUp = backUp || keyReleased(k);
  }
  for (int i = 0; i < kMaxPads; ++i) {
    backDown = backDown || padPressed(i, PadButton::b);
    backUp = backUp || padReleased(i, PadButton::b);
  }
}

void Input::beginFrame() {
  pointerDown = pointerUp = pointerMoved = pointerTaken_ = false;
  backDown = backUp = false;
  focusLost = focusGained = padUnplugged = false;
  keys_.beginFrame();
  for (auto& p : pads_) p.buttons.beginFrame();
}

}  // namespace engine
