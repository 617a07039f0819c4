#pragma once
// Draws a World: world sprites and lines through the main camera by sorting order, then UI
// canvases by order and tree order, onto the 720×1280 logical canvas. Used by the window backend
// and, on an offscreen surface, by headless screenshots. This header exposes no SDL type.

#include <filesystem>
#include <memory>

namespace engine {

class World;
class Resources;

class Renderer {
 public:
  /// A software renderer on an offscreen 720×1280 surface; null if SDL cannot make one.
  static std::unique_ptr<Renderer> offscreen(Resources& resources);
  virtual ~Renderer() = default;
  /// Draws one whole frame (clears first).
  virtual void draw(World& world) = 0;
  /// Draws the world and writes the canvas as PNG.
  virtual bool screenshot(World& world, const std::filesystem::path& file) = 0;
};

}  // namespace engine
