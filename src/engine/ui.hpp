#pragma once
// UI primitives as data. UI objects live under a root with a Canvas; their positions are in
// canvas pixels (y down): a canvas root's position is its centre on the canvas, a child's is the
// offset of its centre from its parent's centre. Sibling order is drawing order.

#include <functional>
#include <string>
#include <vector>

#include "engine/object.hpp"

namespace engine {

/// Marks a root of UI objects. Canvases are drawn after the world, by `order`, then tree order.
class Canvas : public Component {
 public:
  int order = 0;
  /// Makes the canvas modal for the back key: while it is the topmost canvas with a handler, the
  /// back key's release calls this, and nothing else sees the key.
  std::function<void()> onBack;
};

/// A picture stretched over the object's rect, tinted; without a picture a plain rect of
/// `color`. `fill` below 1 shows only the left part (a horizontal bar).
class Image : public Component {
 public:
  std::string picture;
  Color color;
  float fill = 1.0f;
  /// Catches taps (blocks what lies below). The fade overlay turns this off.
  bool catchesTaps = true;
};

enum class Align { left, center, right };

class Text : public Component {
 public:
  std::string text;
  int fontSize = 36;  // canvas pixels
  Color color;
  Align align = Align::center;
  bool bold = true;
  /// Dark outline for legibility over pictures.
  bool outline = false;
};

/// A clickable rect. A tap that goes down and comes up on it (or the script's `press`) clicks.
class Button : public Component {
 public:
  bool interactable = true;
  /// Takes part in the focus ring (arrow keys, Tab, a gamepad's d-pad). A level in play turns
  /// this off for its own buttons: there the keys throw, pause and use the support items.
  bool focusable = true;
  /// The focus ring starts here when its screen or popup appears (else on the largest button):
  /// the button a player most likely wants.
  bool focusFirst = false;
  /// Closes its popup or leaves its screen: the back key (Escape, a gamepad's B) presses it while
  /// it is on the topmost popup or screen (a modal canvas's own handler comes first).
  bool goesBack = false;
  /// Adds a click handler; handlers run in the order added.
  void onClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  /// Runs the handlers, if interactable and active.
  void click();
  bool pressed() const { return pressed_; }

 private:
  friend class World;
  std::vector<std::function<void()>> handlers_;
  bool pressed_ = false;
};

/// Canvas rect of a UI object: centre and size in canvas pixels, scale applied.
struct CanvasRect {
  float x, y, w, h;
  bool contains(Vec2 p) const {
    return p.x >= x - w / 2 && p.x <= x + w / 2 && p.y >= y - h / 2 && p.y <= y + h / 2;
  }
};
CanvasRect canvasRect(const Object& object);

}  // namespace engine
