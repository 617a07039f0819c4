#pragma once
// What the player did in the current frame: the pointer, keys, gamepads, the back key and the
// window's focus. A backend (or a script) fills it before the frame; the world's UI step reads it
// first and uses up what a button, a popup or the focus ring takes, so nothing below reads the
// same press again. Everything is cleared for the next frame except what is held.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.hpp"

namespace engine {

/// Keys by their place on a desktop keyboard. Names (keyFromName) are SDL's key names.
enum class Key : uint8_t {
  // clang-format off
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  n0, n1, n2, n3, n4, n5, n6, n7, n8, n9,
  space, enter, keypadEnter, escape, tab, backspace, del,
  up, down, left, right,
  leftShift, rightShift, leftCtrl, rightCtrl, leftAlt, rightAlt,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  acBack,  // the Android back key
  count
  // clang-format on
};
/// The key an SDL key name names ("Space", "Left Shift", "P", case-insensitive), if the game
/// knows it.
std::optional<Key> keyFromName(std::string_view name);
/// SDL's name of `key`.
std::string keyName(Key key);

/// Buttons of a gamepad in the common layout (A bottom, B right, X left, Y top). The four
/// stick directions are the left stick pushed past half way, so menus can step with it.
enum class PadButton : uint8_t {
  a,
  b,
  x,
  y,
  back,
  guide,
  start,
  leftStick,
  rightStick,
  leftShoulder,
  rightShoulder,
  dpadUp,
  dpadDown,
  dpadLeft,
  dpadRight,
  stickUp,
  stickDown,
  stickLeft,
  stickRight,
  count
};
/// The pad button an SDL game-controller button name names ("a", "start", "dpdown", …).
std::optional<PadButton> padButtonFromName(std::string_view name);

enum class PadAxis : uint8_t { leftX, leftY, rightX, rightY, leftTrigger, rightTrigger, count };

/// Went down, came up, held: one frame's state of a set of buttons.
template <size_t N>
struct ButtonStates {
  std::bitset<N> down, up, held, taken;
  void press(size_t i) {
    if (held[i]) return;
    down[i] = held[i] = true;
  }
  void release(size_t i) {
    if (!held[i]) return;
    up[i] = true;
    held[i] = false;
  }
  void beginFrame() {
    down.reset();
    up.reset();
    taken.reset();
  }
};

class Input {
 public:
  static constexpr int kMaxPads = 4;

  // --- Pointer (first touch or left mouse button), canvas pixels (720×1280, y down) ---
  bool pointerDown = false;
  bool pointerUp = false;
  bool pointerHeld = false;
  /// The mouse moved this frame (the focus ring hides).
  bool pointerMoved = false;
  Vec2 pointer;
  /// A press that nothing in the UI took: the field may read it.
  bool tapped() const { return pointerDown && !pointerTaken_; }
  /// Uses up this frame's press (a button or popup took it).
  void takePointer() { pointerTaken_ = true; }

  // --- Keys ---
  void pressKey(Key k) { keys_.press(index(k)); }
  void releaseKey(Key k) { keys_.release(index(k)); }
  /// Went down this frame and nothing took it.
  bool keyPressed(Key k) const { return keys_.down[index(k)] && !keys_.taken[index(k)]; }
  bool keyReleased(Key k) const { return keys_.up[index(k)] && !keys_.taken[index(k)]; }
  bool keyHeld(Key k) const { return keys_.held[index(k)]; }
  /// Uses up this frame's press or release of `k`.
  void takeKey(Key k) { keys_.taken[index(k)] = true; }
  /// The first key (in Key's order) that went down this frame, taken or not: what a player
  /// choosing a new binding pressed.
  std::optional<Key> keyWentDown() const;

  // --- Gamepads, by slot: the first connected pad is 0, the next 1; a slot frees on unplug ---
  void connectPad(int pad);
  void disconnectPad(int pad);
  bool padConnected(int pad) const { return valid(pad) && pads_[pad].connected; }
  /// A button press plugs the pad in if it was not (a script, a computer player).
  void pressPad(int pad, PadButton b);
  void releasePad(int pad, PadButton b);
  /// Sets an axis (−1..1; triggers 0..1); the left stick also drives the four stick directions.
  void setPadAxis(int pad, PadAxis axis, float value);
  bool padPressed(int pad, PadButton b) const;
  bool padReleased(int pad, PadButton b) const;
  bool padHeld(int pad, PadButton b) const;
  float padAxis(int pad, PadAxis axis) const;
  /// `b` went down on some pad this frame and was not taken.
  bool anyPadPressed(PadButton b) const;
  void takePad(int pad, PadButton b);
  /// The first pad button that went down this frame on any pad, taken or not.
  std::optional<PadButton> padWentDown() const;
  /// Uses up `b` on every pad.
  void takeAnyPad(PadButton b);

  // --- The device back key (Escape, the Android back key, a gamepad's B) ---
  bool backDown = false;
  bool backUp = false;

  // --- The window ---
  /// The window lost the keyboard focus, was minimised or hidden this frame.
  bool focusLost = false;
  /// It came back (focus gained, restored, shown).
  bool focusGained = false;
  /// A connected gamepad was unplugged this frame.
  bool padUnplugged = false;

  /// Derives the back key from Escape, the Android back key and B on any pad. Called by the world
  /// at the start of a frame.
  void deriveBack();
  /// Clears what happened this frame; held keys, buttons and axes stay.
  void beginFrame();

 private:
  using PadStates = ButtonStates<static_cast<size_t>(PadButton::count)>;
  struct Pad {
    bool connected = false;
    PadStates buttons;
    std::array<float, static_cast<size_t>(PadAxis::count)> axes{};
  };
  static size_t index(Key k) { return static_cast<size_t>(k); }
  static bool valid(int pad) { return pad >= 0 && pad < kMaxPads; }
  void stickDirection(Pad& p, PadButton negative, PadButton positive, float value);

  bool pointerTaken_ = false;
  ButtonStates<static_cast<size_t>(Key::count)> keys_;
  std::array<Pad, kMaxPads> pads_;
};

}  // namespace engine
