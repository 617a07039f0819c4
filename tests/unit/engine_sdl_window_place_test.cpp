// Where the window opens: 9:16 at 85 % of the screen the first time, then as the player left it,
// unless what the prefs hold is broken, or the screens changed so that the window would no longer
// show whole.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs.hpp"
#include "engine/sdl/window_place.hpp"

namespace {

using engine::sdl::WindowFrame;
using engine::sdl::WindowPlace;

// A single screen with its origin at 0,0; the fitted numbers in the tests below are worked out
// from its 1024 by 768.
const std::vector<SDL_Rect> kOneScreen{{0, 0, 1024, 768}};

// On a 1440 high screen, 85 % gives 1224, and 1224 * 9 / 16 = 688.5 is cut to 688. For a 200 high
// screen 85 % would be 170, so the least height takes over.
TEST(WindowPlaceTest, TheFirstWindowIsPortraitAtMostOfTheScreensHeight) {
  engine::Prefs prefs;
  WindowPlace p = engine::sdl::placeFromPrefs(prefs, {{0, 0, 2560, 1440}});
  EXPECT_EQ(p.h, 1224);
  EXPECT_EQ(p.w, 688);
  EXPECT_EQ(p.x, SDL_WINDOWPOS_CENTERED);
  EXPECT_FALSE(p.fullscreen);
  EXPECT_EQ(engine::sdl::firstPlace({0, 0, 300, 200}).h, engine::sdl::kMinWindowHeight);
  EXPECT_EQ(engine::sdl::placeFromPrefs(prefs, {}).h, 960);  // no display reported
}

TEST(WindowPlaceTest, TheKeptPlaceComesBackExactlyAndABrokenOneIsReplaced) {
  engine::Prefs prefs;
  engine::sdl::keepPlace(prefs, {100, 50, 400, 700, true});
  WindowPlace p = engine::sdl::placeFromPrefs(prefs, kOneScreen);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 50);
  EXPECT_EQ(p.w, 400);
  EXPECT_EQ(p.h, 700);
  EXPECT_TRUE(p.fullscreen);

  // Only the position is given up when it lies on no screen; the kept width of 400 survives.
  engine::sdl::keepPlace(prefs, {5000, 5000, 400, 700, false});  // the screen it was on is gone
  p = engine::sdl::placeFromPrefs(prefs, kOneScreen);
  EXPECT_EQ(p.x, SDL_WINDOWPOS_CENTERED);
  EXPECT_EQ(p.w, 400);

  // In turn: a number short, no numbers, a size far too small, and a fullscreen field that is
  // neither 0 nor 1. None may be used in part: the last holds a height of 700, while 85 % of 768
  // is only about 652, so a height taken over from it would show.
  for (const char* broken : {"100 50 400", "a b c d", "0 0 10 10", "0 0 400 700 9"}) {
    SCOPED_TRACE(broken);
    prefs.setString("Window", broken);
    p = engine::sdl::placeFromPrefs(prefs, kOneScreen);
    EXPECT_EQ(p.h, engine::sdl::firstPlace(kOneScreen.front()).h);
    EXPECT_EQ(p.x, SDL_WINDOWPOS_CENTERED);
  }
}

// The position is that of the frame's outer top left corner, while width and height leave the
// frame out. A window therefore covers x to x + left + w + right, and the same downwards.
TEST(WindowPlaceTest, AWindowIsMovedAndShrunkUntilAllOfItAndItsFrameShow) {
  const WindowFrame kNone{};
  const WindowFrame kTitleBar{1, 22, 1, 1};  // left, top, right, bottom
  const std::vector<SDL_Rect> kTwoScreens{{0, 0, 1024, 768}, {1024, 0, 800, 600}};
  struct Case {
    const char* what;
    WindowPlace kept;
    WindowFrame frame;
    std::vector<SDL_Rect> screens;
    WindowPlace fitted;
  };
  // With the title bar, 622 + 1 + 400 + 1 = 1024 and 45 + 22 + 700 + 1 = 768, so that window just
  // touches the corner, and one at y 90 moves up to 45. A height of 1280 is cut to 768 - 23 = 745.
  // On two screens, a window from x 1500 to 1900 overlaps the second one, which ends at 1824, so
  // it moves left to 1424. The least size wins even over a screen that is smaller.
  const Case cases[] = {
      {"whole on the screen: untouched",
       {70, 40, 400, 700},
       kTitleBar,
       kOneScreen,
       {70, 40, 400, 700}},
      {"touching the corner exactly",
       {622, 45, 400, 700},
       kTitleBar,
       kOneScreen,
       {622, 45, 400, 700}},
      {"the frame's bottom past the screen",
       {70, 90, 400, 700},
       kTitleBar,
       kOneScreen,
       {70, 45, 400, 700}},
      {"past the right and the bottom",
       {900, 500, 400, 600},
       kNone,
       kOneScreen,
       {624, 168, 400, 600}},
      {"above and left of the screen", {-50, -30, 400, 600}, kNone, kOneScreen, {0, 0, 400, 600}},
      {"the screen became smaller than the window",
       {10, 10, 720, 1280},
       kTitleBar,
       kOneScreen,
       {10, 0, 720, 745}},
      {"mostly on the second screen: stays there",
       {1500, 100, 400, 600},
       kNone,
       kTwoScreens,
       {1424, 0, 400, 600}},
      {"on no screen: centred on the main one",
       {-3000, 0, 400, 900},
       kNone,
       kTwoScreens,
       {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 400, 768}},
      {"never below the least size",
       {0, 0, 400, 700},
       kNone,
       {{0, 0, 100, 100}},
       {0, 0, engine::sdl::kMinWindowWidth, engine::sdl::kMinWindowHeight}},
      {"centred stays centred",
       {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 400, 700},
       kTitleBar,
       kOneScreen,
       {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 400, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Position and size are compared; the fullscreen flag is left out of these cases.
    WindowPlace p = engine::sdl::fitOnScreens(c.kept, c.frame, c.screens);
    EXPECT_EQ(p.x, c.fitted.x);
    EXPECT_EQ(p.y, c.fitted.y);
    EXPECT_EQ(p.w, c.fitted.w);
    EXPECT_EQ(p.h, c.fitted.h);
  }
}

}  // namespace
