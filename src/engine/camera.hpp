#pragma once
// The main orthographic camera: world y from -size to +size over the canvas height.

#include "engine/math.hpp"

namespace engine {

constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;
/// Canvas pixels per world unit at the reference view (10 world units over 1280 pixels).
constexpr float kPixelsPerUnit = 128.0f;

struct Camera {
  Vec2 position;
  float orthographicSize = 5.0f;  // half the visible height in world units

  float pixelsPerUnit() const { return kCanvasHeight / (2 * orthographicSize); }
  /// Canvas pixels (y down) to world units (y up).
  Vec3 screenToWorld(Vec2 px) const {
    float ppu = pixelsPerUnit();
    return {position.x + (px.x - kCanvasWidth / 2) / ppu,
            position.y - (px.y - kCanvasHeight / 2) / ppu, 0};
  }
  Vec2 worldToScreen(Vec3 w) const {
    float ppu = pixelsPerUnit();
    return {kCanvasWidth / 2 + (w.x - position.x) * ppu,
            kCanvasHeight / 2 - (w.y - position.y) * ppu};
  }
};

}  // namespace engine
