#pragma once
// Where the window opens: as the player left it last time (size, position, full screen, kept in
// the prefs), else portrait 9:16 at about 85 % of the screen's height, centred.

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {
class Prefs;
}

namespace engine::sdl {

struct WindowPlace {
  /// Position (SDL_WINDOWPOS_CENTERED when not known) and size in screen points.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0;
  bool fullscreen = false;
};

inline constexpr int kMinWindowWidth = 180, kMinWindowHeight = 320;

/// The first window of a player: 9:16 at 85 % of the usable height of the main display.
WindowPlace firstPlace(const SDL_Rect& usable);
/// The place kept in `prefs`, if it is whole and still on a display; else firstPlace.
WindowPlace placeFromPrefs(const Prefs& prefs, const SDL_Rect& usable);
/// Keeps `place` in `prefs` (not written to disk here).
void keepPlace(Prefs& prefs, const WindowPlace& place);

}  // namespace engine::sdl
