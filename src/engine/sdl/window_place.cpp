/*
 * Turns the text kept in the prefs into a window place and back. placeFromPrefs starts from
 * firstPlace and lets the kept numbers replace it only if they parse whole and in range. keepPlace
 * writes the same "x y width height" text that placeFromPrefs reads, so the two must change
 * together.
 */
#include "engine/sdl/window_place.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace engine::sdl {
namespace {

constexpr const char* kWindowKey = "Window";
constexpr const char* kFullscreenKey = "Fullscreen";

/// Whether at least a corner's worth of the window lies on some display, so it can be grabbed.
bool onSomeDisplay(const WindowPlace& p) {
  // The overlap must reach 64 by 64 on one display; 40 points on each of two does not count.
  constexpr int kGrab = 64;
  SDL_Rect window{p.x, p.y, p.w, p.h};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds, overlap;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) &&
        overlap.w >= kGrab && overlap.h >= kGrab)
      return true;
  }
  return false;
}

}  // namespace

WindowPlace firstPlace(const SDL_Rect& usable) {
  WindowPlace p;
  // A usable height of 1080 gives 918 by 516; an unknown height (0) gives 960 by 540.
  p.h = usable.h > 0 ? std::max(kMinWindowHeight, usable.h * 85 / 100) : 960;
  p.w = p.h * 9 / 16;
  return p;
}

WindowPlace placeFromPrefs(const Prefs& prefs, const SDL_Rect& usable) {
  WindowPlace p = firstPlace(usable);
  p.fullscreen = prefs.getString(kFullscreenKey) == "on";
  const std::string kept = prefs.getString(kWindowKey);
  if (kept.empty()) return p;
  std::istringstream in(kept);
  // Copied from p to carry the fullscreen flag, which has its own key and so survives an
  // unreadable Window text.
  WindowPlace k = p;
  std::string extra;
  if (!(in >> k.x >> k.y >> k.w >> k.h) || (in >> extra) || k.w < kMinWindowWidth ||
      k.h < kMinWindowHeight || k.w > 16384 || k.h > 16384) {
    log::warn(
        fmt::format("prefs: Window '{}' is not 'x y width height'; the window opens at its "
                    "first size",
                    kept));
    return p;
  }
  if (!onSomeDisplay(k)) {
    log::info("window: the last place is off every display; the window opens centred");
    k.x = k.y = SDL_WINDOWPOS_CENTERED;
  }
  return k;
}

void keepPlace(Prefs& prefs, const WindowPlace& place) {
  prefs.setString(kWindowKey, fmt::format("{} {} {} {}", place.x, place.y, place.w, place.h));
  prefs.setString(kFullscreenKey, place.fullscreen ? "on" : "off");
}

}  // namespace engine::sdl
