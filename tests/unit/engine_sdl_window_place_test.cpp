// Where the window opens: 9:16 at 85 % of the screen the first time, then as the player left it,
// unless what the prefs hold is broken or off every display.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "engine/sdl/window_place.hpp"

namespace {

using engine::sdl::WindowPlace;

class WindowPlaceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy display (1024×768) stands in for the player's screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  const SDL_Rect usable{0, 0, 1024, 768};
  engine::Prefs prefs;
};

TEST_F(WindowPlaceTest, TheFirstWindowIsPortraitAtMostOfTheScreensHeight) {
  WindowPlace p = engine::sdl::placeFromPrefs(prefs, {0, 0, 2560, 1440});
  EXPECT_EQ(p.h, 1224);
  EXPECT_EQ(p.w, 688);
  EXPECT_EQ(p.x, SDL_WINDOWPOS_CENTERED);
  EXPECT_FALSE(p.fullscreen);
  EXPECT_EQ(engine::sdl::firstPlace({0, 0, 300, 200}).h, engine::sdl::kMinWindowHeight);
}

TEST_F(WindowPlaceTest, TheKeptPlaceComesBackAndABrokenOneIsReplaced) {
  engine::sdl::keepPlace(prefs, {100, 50, 400, 700, true});
  WindowPlace p = engine::sdl::placeFromPrefs(prefs, usable);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 50);
  EXPECT_EQ(p.w, 400);
  EXPECT_EQ(p.h, 700);
  EXPECT_TRUE(p.fullscreen);

  engine::sdl::keepPlace(prefs, {5000, 5000, 400, 700, false});  // the screen it was on is gone
  p = engine::sdl::placeFromPrefs(prefs, usable);
  EXPECT_EQ(p.x, SDL_WINDOWPOS_CENTERED);
  EXPECT_EQ(p.w, 400);

  for (const char* broken : {"100 50 400", "a b c d", "0 0 10 10", "0 0 400 700 9"}) {
    SCOPED_TRACE(broken);
    prefs.setString("Window", broken);
    p = engine::sdl::placeFromPrefs(prefs, usable);
    EXPECT_EQ(p.h, engine::sdl::firstPlace(usable).h);
    EXPECT_EQ(p.x, SDL_WINDOWPOS_CENTERED);
  }
}

}  // namespace
