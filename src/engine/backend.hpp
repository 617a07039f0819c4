#pragma once
// What runs a World: input, frame timing, drawing, sound and links. The headless backend and
// the SDL window backend both implement it; the app picks one at start-up.

#include <filesystem>

#include "engine/audio.hpp"
#include "engine/links.hpp"

namespace engine {

class World;

class Backend {
 public:
  virtual ~Backend() = default;
  /// Fills world.input() for the coming frame. False once the user asked to quit.
  virtual bool pollEvents(World& world) = 0;
  /// Real seconds since the last frame was presented: what pays for the game's fixed steps
  /// (a headless run simulates them, one presented frame at its --fps apart).
  virtual double realSeconds() = 0;
  /// Draws the world (a window presents it; headless draws nothing unless asked).
  virtual void present(World& world) = 0;
  /// Draws the world offscreen and writes it as PNG.
  virtual bool screenshot(World& world, const std::filesystem::path& file) = 0;
  virtual AudioDevice& audio() = 0;
  virtual LinkOpener& links() = 0;
};

}  // namespace engine
