#pragma once
// Pointer and back-key state for the current frame, filled by the backend before updates.

#include "engine/math.hpp"

namespace engine {

struct Input {
  /// The primary pointer went down / up in this frame (first touch or left mouse button).
  bool pointerDown = false;
  bool pointerUp = false;
  bool pointerHeld = false;
  /// Pointer position in canvas pixels (720×1280, y down).
  Vec2 pointer;
  /// The device back key went down / was released in this frame (Escape on desktop).
  bool backDown = false;
  bool backUp = false;

  void beginFrame() { pointerDown = pointerUp = backDown = backUp = false; }
};

}  // namespace engine
