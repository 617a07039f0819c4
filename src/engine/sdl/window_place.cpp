/*
 * Works out where the window opens and keeps that place as text in the prefs. placeFromPrefs
 * starts from firstPlace, lets a whole kept entry replace its position and size, and passes that
 * through fitOnScreens. The fit depends only on its arguments, so it can be run again once the
 * real decoration is known. keepPlace writes the same two keys that placeFromPrefs reads.
 */
#include "engine/sdl/window_place.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace engine::sdl {
namespace {

constexpr const char* kWindowKey = "Window";
constexpr const char* kFullscreenKey = "Fullscreen";

// Zero for rectangles that merely touch along an edge, so such a screen does not count as
// overlapped.
long overlapArea(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect overlap;
  if (!SDL_IntersectRect(&a, &b, &overlap)) return 0;
  return static_cast<long>(overlap.w) * overlap.h;
}

/// `size` shrunk so that it and `decoration` fit in `room`, never below `least`.
int shrunkTo(int size, int decoration, int room, int least) {
  return std::max(least, std::min(size, room - decoration));
}

}  // namespace

WindowPlace firstPlace(const SDL_Rect& usable) {
  WindowPlace p;
  // A usable height of 1040 gives 1040 * 85 / 100 = 884 and a width of 497. The least height, 320,
  // gives exactly the least width, 180; an empty rectangle (no display known) gives 540x960.
  p.h = usable.h > 0 ? std::max(kMinWindowHeight, usable.h * 85 / 100) : 960;
  p.w = p.h * 9 / 16;
  return p;
}

WindowPlace fitOnScreens(WindowPlace p, const WindowFrame& frame,
                         const std::vector<SDL_Rect>& screens) {
  if (screens.empty() || p.x == SDL_WINDOWPOS_CENTERED || p.y == SDL_WINDOWPOS_CENTERED) return p;
  const int sideways = frame.left + frame.right, upright = frame.top + frame.bottom;
  SDL_Rect outer{p.x, p.y, p.w + sideways, p.h + upright};
  const SDL_Rect* best = nullptr;
  long bestArea = 0;
  for (const SDL_Rect& s : screens) {
    long area = overlapArea(outer, s);
    // Strictly greater, so on a tie the earlier screen wins.
    if (area > bestArea) {
      best = &s;
      bestArea = area;
    }
  }
  const SDL_Rect& screen = best ? *best : screens.front();
  p.w = shrunkTo(p.w, sideways, screen.w, kMinWindowWidth);
  p.h = shrunkTo(p.h, upright, screen.h, kMinWindowHeight);
  if (!best) {
    p.x = p.y = SDL_WINDOWPOS_CENTERED;
    return p;
  }
  // Right and bottom edges first, so a window larger than the screen keeps its top-left corner
  // (and its title bar) on it.
  p.x = std::max(screen.x, std::min(p.x, screen.x + screen.w - (p.w + sideways)));
  // On a screen from 0 to 1040, an outer height of 900 turns y = 300 into min(300, 140) = 140.
  p.y = std::max(screen.y, std::min(p.y, screen.y + screen.h - (p.h + upright)));
  return p;
}

WindowPlace placeFromPrefs(const Prefs& prefs, const std::vector<SDL_Rect>& screens) {
  WindowPlace p = firstPlace(screens.empty() ? SDL_Rect{0, 0, 0, 0} : screens.front());
  p.fullscreen = prefs.getString(kFullscreenKey) == "on";
  const std::string kept = prefs.getString(kWindowKey);
  if (kept.empty()) return p;
  std::istringstream in(kept);
  // Read into a copy: the reading may fail halfway, and p must stay whole for the fallback.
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
  WindowPlace fitted = fitOnScreens(k, {}, screens);
  if (fitted.x == SDL_WINDOWPOS_CENTERED)
    log::info("window: the last place is off every display; the window opens centred");
  else if (fitted.x != k.x || fitted.y != k.y || fitted.w != k.w || fitted.h != k.h)
    log::info("window: the last place does not fit the screen now; the window is moved onto it");
  return fitted;
}

void keepPlace(Prefs& prefs, const WindowPlace& place) {
  prefs.setString(kWindowKey, fmt::format("{} {} {} {}", place.x, place.y, place.w, place.h));
  prefs.setString(kFullscreenKey, place.fullscreen ? "on" : "off");
}

}  // namespace engine::sdl
