#pragma once
// Where the window opens: as the player left it last time (size, position, full screen, kept in
// the prefs), else portrait 9:16 at about 85 % of the screen's height, centred. The position
// kept is the frame's (the window manager's decoration included), because that is what a window
// manager places when a window opens; the size is the inner window's. A place that no longer
// fits the screens (one was unplugged, or made smaller) is moved, and if need be shrunk, until
// the whole window shows.

#include <SDL.h>

#include <vector>

namespace engine {
class Prefs;
}

namespace engine::sdl {

struct WindowPlace {
  /// The frame's top-left corner (SDL_WINDOWPOS_CENTERED when not known) and the inner size, in
  /// screen points.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0;
  bool fullscreen = false;
};

/// The window manager's decoration around the inner window; all 0 without a window manager.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr int kMinWindowWidth = 180, kMinWindowHeight = 320;

/// The first window of a player: 9:16 at 85 % of the usable height of the main display.
WindowPlace firstPlace(const SDL_Rect& usable);
/// The place kept in `prefs` fitted onto `screens` (the usable bounds of every display, the main
/// one first) with no frame known yet; firstPlace of the main screen if nothing whole is kept.
WindowPlace placeFromPrefs(const Prefs& prefs, const std::vector<SDL_Rect>& screens);
/// `place` with `frame` around it moved onto the screen it overlaps most, shrunk to that screen
/// if it is larger; centred on the main screen when it overlaps none. A centred place is left as
/// it is.
WindowPlace fitOnScreens(WindowPlace place, const WindowFrame& frame,
                         const std::vector<SDL_Rect>& screens);
/// Keeps `place` in `prefs` (not written to disk here).
void keepPlace(Prefs& prefs, const WindowPlace& place);

}  // namespace engine::sdl
