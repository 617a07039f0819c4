#pragma once
// Draws a World: world sprites and lines through the main camera by sorting order, then UI
// canvases by order and tree order, onto the 720×1280 logical canvas. Used by the window backend
// and, on an offscreen surface, by headless screenshots. This header exposes no SDL type.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/text_fit.hpp"

namespace engine {

class World;
class Resources;
class Object;
class Text;

/// Counters of the renderer's caches, for tests and benchmarks.
struct RenderStats {
  /// Texts rasterised since the renderer was made (a cached text is not counted again).
  int textsRasterised = 0;
  /// Texts held in the cache now.
  int cachedTexts = 0;
  /// Pictures decoded from files since the renderer was made.
  int picturesLoaded = 0;
  /// Copies of pictures resampled to a draw size since the renderer was made.
  int scaledCopies = 0;
};

/// One canvas pixel.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba, Rgba) = default;
};

/// Why the game's fonts cannot draw its texts (a font file missing, or not a font), naming the
/// file; nothing when they open. A game without them would show no text at all.
std::optional<std::string> fontProblem(const Resources& resources);

class Renderer {
 public:
  /// A software renderer on an offscreen 720×1280 surface; null (with a log line) if SDL cannot
  /// make one. Needs no display.
  static std::unique_ptr<Renderer> offscreen(Resources& resources);
  virtual ~Renderer() = default;
  /// Draws one whole frame (clears first). A window presents it afterwards.
  virtual void draw(World& world) = 0;
  /// Draws the frame only if it would differ from the last one drawn; false (nothing drawn,
  /// the target untouched) if it is the same. A window then need not present again.
  virtual bool drawIfChanged(World& world) = 0;
  /// Draws the world and writes the canvas as PNG; false (with a log line) if it cannot.
  virtual bool screenshot(World& world, const std::filesystem::path& file) = 0;
  /// A pixel of the last drawn frame (offscreen renderers; a window reads nothing back).
  virtual Rgba pixel(int x, int y) const = 0;
  virtual RenderStats stats() const = 0;
  /// How a UI text is drawn: in the world's language, enlarged by its text scale, fitted to its
  /// object's rect (text_fit.hpp).
  virtual TextFit layoutText(World& world, const Object& object, const Text& text) = 0;
};

}  // namespace engine
