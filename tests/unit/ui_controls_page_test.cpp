// The controls page: a key chosen for an action (not the press that opened the choice), a clash
// shown in red on both actions, Escape giving up without a change, and reset.

#include <gtest/gtest.h>

#include "gameplay/controls.hpp"
#include "managers_harness.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "ui/settings_pages.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

using engine::Key;
namespace controls = gameplay::controls;

class ControlsPage : public testing::Test {
 protected:
  void SetUp() override {
    scenes::registerAll(run.world);
    scenes::spawnManagers(run.world);
    run.world.loadScene("Menu");
    run.step(2);
    ui::TheUiManager::Instance->ShowPopup(core::POP_UP::setting);
    run.step(2);
    click("buControls");
    page = run.world.findAll("objControls").at(0)->get<ui::ControlsPage>();
    ASSERT_NE(page, nullptr);
  }
  /// Clicks the active button `name` (on the controls page once it is open: the settings below
  /// have buttons of the same names).
  void click(const std::string& name) {
    for (auto* o : run.world.findAll(name))
      if (o->activeInScene() && (!page || onPage(*o)))
        if (auto* b = o->get<engine::Button>()) {
          b->click();
          run.step();
          return;
        }
    FAIL() << "no active button " << name;
  }
  /// A key down in one frame and up in the next.
  void key(Key k) {
    run.world.input().pressKey(k);
    run.step();
    run.world.input().releaseKey(k);
    run.step();
  }
  bool onPage(const engine::Object& o) const {
    for (const engine::Object* p = &o; p; p = p->parent())
      if (p == &page->object()) return true;
    return false;
  }
  engine::Color tintOf(const std::string& name) {
    return run.world.findAll(name).at(0)->get<engine::Image>()->color;
  }
  std::string labelOf(const std::string& name) {
    return run.world.findAll(name).at(0)->getInChildren<engine::Text>()->text;
  }

  testing_managers::GameRun run{testing_managers::freshDataDir()};
  ui::ControlsPage* page = nullptr;
};

TEST_F(ControlsPage, AChosenKeyReplacesTheOldAndAClashShowsOnBoth) {
  EXPECT_EQ(labelOf("key_bomb"), "B");
  click("key_bomb");
  EXPECT_TRUE(page->choosing());
  EXPECT_EQ(labelOf("key_bomb"), "PRESS...");
  key(Key::space);
  EXPECT_FALSE(page->choosing());
  EXPECT_EQ(run.world.bindings().of(controls::bomb).keys, std::vector<Key>{Key::space});
  EXPECT_EQ(labelOf("key_bomb"), "SPACE");
  // Space also throws: both are red, the pad buttons are not, and the page says why.
  EXPECT_EQ(tintOf("key_bomb"), ui::ControlsPage::kClash);
  EXPECT_EQ(tintOf("key_throw"), ui::ControlsPage::kClash);
  EXPECT_EQ(tintOf("pad_bomb"), ui::ControlsPage::kFine);
  EXPECT_EQ(labelOf("txtConflicts"), "Red keys are used twice.");
  click("buReset");
  EXPECT_TRUE(run.world.bindings().isDefault(controls::bomb));
  EXPECT_EQ(tintOf("key_throw"), ui::ControlsPage::kFine);
  EXPECT_EQ(labelOf("txtConflicts"), "");
}

TEST_F(ControlsPage, EscapeOrTabGivesUpAndLeavesTheBindingAsItWas) {
  for (Key k : {Key::escape, Key::tab}) {
    SCOPED_TRACE(engine::keyName(k));
    click("key_clock");
    key(k);
    EXPECT_FALSE(page->choosing());
    EXPECT_TRUE(run.world.bindings().isDefault(controls::clock));
    EXPECT_FALSE(run.world.bindings().choosing);
  }
}

TEST_F(ControlsPage, AGamepadButtonIsChosenOnlyForThePadColumn) {
  click("pad_pause");
  key(Key::t);  // a key while a button is awaited changes nothing
  EXPECT_TRUE(page->choosing());
  run.world.input().pressPad(0, engine::PadButton::rightShoulder);
  run.step();
  EXPECT_FALSE(page->choosing());
  EXPECT_EQ(run.world.bindings().of(controls::pause).pads,
            std::vector<engine::PadButton>{engine::PadButton::rightShoulder});
  EXPECT_EQ(run.world.bindings().of(controls::pause).keys, controls::pause.defaults.keys);
  EXPECT_EQ(labelOf("pad_pause"), "RB");
}

}  // namespace
