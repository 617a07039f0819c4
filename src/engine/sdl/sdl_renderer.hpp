#pragma once
// Inside the SDL backend only: the Renderer over an SDL_Renderer, and the guard that keeps
// SDL_image and SDL_ttf initialised while something uses them. Never included by game code.

#include <SDL.h>

#include <memory>

#include "engine/sdl/renderer.hpp"

namespace engine::sdl {

/// Initialises SDL_image (PNG) and SDL_ttf on the first guard, quits them with the last.
class LibraryGuard {
 public:
  LibraryGuard();
  ~LibraryGuard();
  LibraryGuard(const LibraryGuard&) = delete;
  LibraryGuard& operator=(const LibraryGuard&) = delete;
};

/// A Renderer drawing through `target` (owned by the caller, which presents it).
std::unique_ptr<Renderer> makeRenderer(SDL_Renderer* target, Resources& resources);

/// Resamples an ARGB8888 surface to w×h (area average when shrinking, bilinear when growing,
/// alpha-weighted so transparent edges do not darken). Null if w or h is not positive.
SDL_Surface* resample(SDL_Surface* source, int w, int h);

}  // namespace engine::sdl
