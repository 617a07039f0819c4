#pragma once
// Pointer, key, gamepad and back-key state for the current frame, filled by the backend (or a
// script, or a computer player) before updates. What went down or up is cleared for the next
// frame; what is held stays.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "engine/math.hpp"

namespace engine {

/// The keys the game reads, by their place on a desktop keyboard.
enum class Key : uint8_t { s, w, p, up, down, leftShift, rightShift, count };

/// Gamepad buttons in the common layout (A bottom, B right, X left, Y top).
enum class PadButton : uint8_t { a, b, x, y, start, count };

/// Went down, came up, held: one frame's state of a set of buttons.
template <size_t N>
struct ButtonStates {
  std::bitset<N> down, up, held;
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
  }
};

struct Input {
  static constexpr int kMaxPads = 4;

  /// The primary pointer went down / up in this frame (first touch or left mouse button).
  bool pointerDown = false;
  bool pointerUp = false;
  bool pointerHeld = false;
  /// Pointer position in canvas pixels (720×1280, y down).
  Vec2 pointer;
  /// The device back key went down / was released in this frame (Escape on desktop).
  bool backDown = false;
  bool backUp = false;

  void pressKey(Key k) { keys_.press(index(k)); }
  void releaseKey(Key k) { keys_.release(index(k)); }
  /// Went down in this frame.
  bool keyPressed(Key k) const { return keys_.down[index(k)]; }
  bool keyHeld(Key k) const { return keys_.held[index(k)]; }

  /// Gamepads by slot: the first connected pad is 0, the next 1. Out-of-range slots do nothing.
  void pressPad(int pad, PadButton b) {
    if (valid(pad)) pads_[pad].press(index(b));
  }
  void releasePad(int pad, PadButton b) {
    if (valid(pad)) pads_[pad].release(index(b));
  }
  bool padPressed(int pad, PadButton b) const { return valid(pad) && pads_[pad].down[index(b)]; }

  void beginFrame() {
    pointerDown = pointerUp = backDown = backUp = false;
    keys_.beginFrame();
    for (auto& pad : pads_) pad.beginFrame();
  }

 private:
  template <class E>
  static size_t index(E e) {
    return static_cast<size_t>(e);
  }
  static bool valid(int pad) { return pad >= 0 && pad < kMaxPads; }

  ButtonStates<static_cast<size_t>(Key::count)> keys_;
  std::array<ButtonStates<static_cast<size_t>(PadButton::count)>, kMaxPads> pads_;
};

}  // namespace engine
