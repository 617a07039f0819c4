// One press, one action: a click that a popup's button takes closes the popup and does nothing
// else, however short it is. A quick touchpad tap arrives as a press and a release in the same
// frame; the popup goes, the level plays again in that frame, and the hook must not read the
// press that closed it.

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "gameplay_harness.hpp"

namespace {

using core::POP_UP;
using testing_gameplay::GameplayRun;

struct PopupButton {
  POP_UP popup;
  const char* button;
  friend void PrintTo(const PopupButton& p, std::ostream* os) {
    *os << core::nameOf(p.popup) << "/" << p.button;
  }
};

class OnePress : public testing::TestWithParam<PopupButton> {};

/// Presses and releases the pointer on `button` within one frame.
void clickOnce(GameplayRun& run, engine::Button& button) {
  engine::CanvasRect r = engine::canvasRect(button.object());
  auto& in = run.world.input();
  in.pointer = {r.x, r.y};
  in.pointerDown = in.pointerUp = true;
  run.step();
}

TEST_P(OnePress, AOneFrameClickOnAPopupButtonThrowsNothing) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.ui().ShowPopup(GetParam().popup);
  run.step(30);  // the popup's buttons are wired, its animations done
  engine::Object* popup =
      run.ui().LIST_POP_UP[static_cast<size_t>(GetParam().popup)].objPopup.get();
  ASSERT_NE(popup, nullptr);
  engine::Object* o = popup->find(GetParam().button);
  ASSERT_NE(o, nullptr) << GetParam().button;
  // The button sits where a tap would throw, had nothing taken it.
  engine::CanvasRect r = engine::canvasRect(*o);
  ASSERT_LT(run.world.camera().screenToWorld({r.x, r.y}).y, gameplay::kThrowBandTop);

  clickOnce(run, *o->get<engine::Button>());
  run.step(3);
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_EQ(run.played("sfx_throw_hook"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryInLevelButton, OnePress,
    testing::Values(PopupButton{POP_UP::target, "buDone"}, PopupButton{POP_UP::pause, "buResume"},
                    PopupButton{POP_UP::pause, "buReplay"}, PopupButton{POP_UP::pause, "buMenu"},
                    PopupButton{POP_UP::gameover, "buReplay"},
                    PopupButton{POP_UP::gameover, "buContinue"}, PopupButton{POP_UP::win, "buMenu"},
                    PopupButton{POP_UP::win, "buReplay"}, PopupButton{POP_UP::win, "buContinue"}),
    [](const auto& info) {
      return std::string(core::nameOf(info.param.popup)) + "_" + info.param.button;
    });

TEST(OnePressField, TapsDuringTheFadeOfALeavingLevelAreNotRead) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.ui().LoadScene(core::SCENE::Menu);
  run.step();
  run.tapField();
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_EQ(run.played("sfx_throw_hook"), 0u);
}

TEST(OnePressField, AFreeTapStillThrowsInTheSameFrame) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  auto& in = run.world.input();
  in.pointer = run.world.camera().worldToScreen({0, -2, 0});
  in.pointerDown = in.pointerUp = true;
  run.step();
  EXPECT_TRUE(run.hook()._allowMove);
}

}  // namespace
