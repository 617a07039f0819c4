// The popup manager's popups: the list as the managers' builder makes it, showing and hiding
// with their bus events, hiding all, the "is any popup showing" test, delayed showings and the
// popups' life across scene changes.

#include <gtest/gtest.h>

#include <string>

#include "managers_harness.hpp"
#include "scenes/managers.hpp"
#include "ui/loading.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

using core::POP_UP;
using testing_managers::GameRun;
using testing_managers::PopupListener;
using ui::TheUiManager;

// One more than the highest value when the enum runs from 0 without gaps, which the loops here
// rely on. It is also used below as the first value that has no entry.
constexpr int kPopups = core::enumCount<POP_UP>();

// Both scenes have empty setups, so a popup found active was shown by the test itself and not by a
// scene. The listener subscribes last, after the managers are up, and counts the show and hide
// events of the test body.
class UiManagerPopups : public testing::Test {
 protected:
  void SetUp() override {
    run.world.registerScene("Menu", [](engine::World&) {});
    run.world.registerScene("Gameplay", [](engine::World&) {});
    scenes::spawnManagers(run.world);
    run.world.loadScene("Menu");
    run.step();
    // Fatal on purpose: a fatal failure in SetUp keeps the test body from running with a null
    // `ui`.
    ASSERT_TRUE(TheUiManager::Instance);
    ui = TheUiManager::Instance.get();
    listener.subscribe();
  }
  // Indexing by enum value works because the list is in value order. The object is dereferenced
  // unchecked, so don't call this for an entry whose objPopup was reset.
  engine::Object& popup(POP_UP p) { return *ui->LIST_POP_UP[static_cast<size_t>(p)].objPopup; }

  // Declared first and so destroyed last: the listener goes away while the world still exists.
  GameRun run{testing_managers::freshDataDir()};
  TheUiManager* ui = nullptr;
  PopupListener listener;
};

TEST_F(UiManagerPopups, ListHoldsEveryPopupInValueOrderHiddenUnderTheManager) {
  // The sizes are asserted, not expected, because the loop indexes up to kPopups - 1 and would
  // read past a shorter list.
  ASSERT_EQ(ui->iTotalPopup, kPopups);
  ASSERT_EQ(ui->LIST_POP_UP.size(), static_cast<size_t>(kPopups));
  for (int k = 0; k < kPopups; ++k) {
    auto value = static_cast<POP_UP>(k);
    const auto& entry = ui->LIST_POP_UP[static_cast<size_t>(k)];
    SCOPED_TRACE(std::string(core::nameOf(value)));
    EXPECT_EQ(entry.ePopup, value);
    ASSERT_TRUE(entry.objPopup);
    EXPECT_EQ(entry.objPopup->name(), core::nameOf(value));
    EXPECT_EQ(entry.objPopup->parent(), &ui->object());
    EXPECT_FALSE(entry.objPopup->activeSelf());
  }
  EXPECT_FALSE(ui->isShowing());
}

TEST_F(UiManagerPopups, ShowAndHidePostOnTheBusForEveryPopupButTheOverlay) {
  for (int k = 0; k < kPopups; ++k) {
    auto value = static_cast<POP_UP>(k);
    SCOPED_TRACE(std::string(core::nameOf(value)));
    // The overlay (POP_UP::loading) must stay silent on the bus and must not count as a showing
    // popup; the others post one event per call.
    int posts = value == POP_UP::loading ? 0 : 1;
    listener.reset();
    ui->ShowPopup(value);
    EXPECT_TRUE(popup(value).activeInScene());
    EXPECT_EQ(listener.shown, posts);
    EXPECT_EQ(ui->isShowing(), value != POP_UP::loading);
    ui->HidePopup(value);
    EXPECT_FALSE(popup(value).activeSelf());
    EXPECT_EQ(listener.hidden, posts);
    // Checked again after hiding: a hide must not post a second show event.
    EXPECT_EQ(listener.shown, posts);
    EXPECT_FALSE(ui->isShowing());
  }
}

TEST_F(UiManagerPopups, ShowingBringsThePopupToTheFrontEvenWhenAlreadyShown) {
  // Held by reference so that back() follows the reordering; the last child is the one in front.
  const auto& siblings = ui->object().children();
  ui->ShowPopup(POP_UP::setting);
  ui->ShowPopup(POP_UP::about);
  EXPECT_EQ(siblings.back().get(), &popup(POP_UP::about));
  ui->ShowPopup(POP_UP::setting);
  EXPECT_EQ(siblings.back().get(), &popup(POP_UP::setting));
  EXPECT_TRUE(popup(POP_UP::about).activeSelf());
  // Three calls, three events: showing `setting` again posts although it was already active.
  EXPECT_EQ(listener.shown, 3);
}

TEST_F(UiManagerPopups, HideAllClosesEveryPopupButTheOverlaySilently) {
  ui->ShowPopup(POP_UP::pause);
  ui->ShowPopup(POP_UP::note);
  ui->ShowPopup(POP_UP::loading);
  listener.reset();
  ui->HideAll();
  EXPECT_FALSE(ui->isShowing());
  EXPECT_EQ(listener.hidden, 0);
  EXPECT_FALSE(popup(POP_UP::pause).activeSelf());
  EXPECT_FALSE(popup(POP_UP::note).activeSelf());
  EXPECT_TRUE(popup(POP_UP::loading).activeSelf());
}

TEST_F(UiManagerPopups, IsShowingLooksAtActivityInTheSceneAndIgnoresTheOverlay) {
  ui->ShowPopup(POP_UP::loading);
  EXPECT_FALSE(ui->isShowing());
  ui->ShowPopup(POP_UP::reward);  // the last value
  EXPECT_TRUE(ui->isShowing());
  ui->object().setActive(false);  // the popup is active itself, but not in the scene
  EXPECT_FALSE(ui->isShowing());
  ui->object().setActive(true);
  EXPECT_TRUE(ui->isShowing());
}

TEST_F(UiManagerPopups, AValueWithoutAnEntryDoesNothing) {
  auto beyond = static_cast<POP_UP>(kPopups);
  ui->ShowPopup(beyond);
  ui->HidePopup(beyond);
  ui->ShowPopup(beyond, 0.1f);
  // Runs past the 0.1 s wait, so a showing due at its end would have been counted.
  run.run(0.3f);
  EXPECT_EQ(listener.shown + listener.hidden, 0);
  // The other kind of missing entry: the index is in range but the object is gone. Showing, hiding
  // all and the isShowing() test must each get past it.
  ui->LIST_POP_UP[static_cast<size_t>(POP_UP::mode)].objPopup.reset();
  ui->ShowPopup(POP_UP::mode);
  ui->HideAll();
  EXPECT_FALSE(ui->isShowing());
  EXPECT_EQ(listener.shown, 0);
}

TEST_F(UiManagerPopups, DelayedShowingWaitsScaledTimeAndSurvivesHideAll) {
  ui->ShowPopup(POP_UP::target, 1.0f);
  // Hiding all closes what is open now; the pending wait is not cancelled by it.
  ui->HideAll();
  run.run(0.9f);
  EXPECT_FALSE(popup(POP_UP::target).activeSelf());
  // A paused game does not advance the wait.
  run.world.time().timeScale = 0;
  run.run(2.0f);
  EXPECT_FALSE(popup(POP_UP::target).activeSelf());
  run.world.time().timeScale = 1;
  // 0.9 s before the pause plus 0.15 s after it makes 1.05 s of scaled time, just past the 1 s
  // wait. The 2 s spent at timeScale 0 add nothing.
  run.run(0.15f);
  EXPECT_TRUE(popup(POP_UP::target).activeSelf());
  EXPECT_EQ(listener.shown, 1);
}

TEST_F(UiManagerPopups, DelayedShowingEndsWithTheSceneThatAskedForIt) {
  ui->ShowPopup(POP_UP::target, 1.0f);
  run.run(0.5f);
  run.world.loadScene("Gameplay");
  // 0.5 s + 1.0 s is well past the 1 s delay, so a wait that outlived its scene would have shown
  // the popup by now.
  run.run(1.0f);
  EXPECT_FALSE(popup(POP_UP::target).activeSelf());
  EXPECT_EQ(listener.shown, 0);
  // One asked for in the new scene shows there.
  ui->ShowPopup(POP_UP::target, 0.2f);
  run.run(0.3f);
  EXPECT_TRUE(popup(POP_UP::target).activeSelf());
}

TEST_F(UiManagerPopups, SeveralDelayedShowingsRunIndependently) {
  // Asked for in the reverse of their due order: at 0.3 s `rate` (0.2 s) is up and `win` (0.5 s)
  // still waits, at 0.6 s both are up.
  ui->ShowPopup(POP_UP::win, 0.5f);
  ui->ShowPopup(POP_UP::rate, 0.2f);
  run.run(0.3f);
  EXPECT_TRUE(popup(POP_UP::rate).activeSelf());
  EXPECT_FALSE(popup(POP_UP::win).activeSelf());
  run.run(0.3f);
  EXPECT_TRUE(popup(POP_UP::win).activeSelf());
  // The front place goes by the moment of showing, not of asking: `win` was asked for first but
  // shown last.
  EXPECT_EQ(ui->object().children().back().get(), &popup(POP_UP::win));
}

TEST_F(UiManagerPopups, PopupsAndManagersSurviveSceneChanges) {
  // The address is kept to prove that the same object survives, not a new one of the same name.
  engine::Object* pause = &popup(POP_UP::pause);
  ui->ShowPopup(POP_UP::pause);
  run.world.loadScene("Gameplay");
  run.step(2);
  EXPECT_EQ(TheUiManager::Instance.get(), ui);
  EXPECT_EQ(&popup(POP_UP::pause), pause);
  EXPECT_TRUE(pause->activeSelf());  // only the faded change hides popups
}

TEST_F(UiManagerPopups, ASecondManagersTreeRemovesItselfAndTheFirstStays) {
  ui->ShowPopup(POP_UP::shop);
  scenes::spawnManagers(run.world);
  run.step();
  EXPECT_EQ(TheUiManager::Instance.get(), ui);
  EXPECT_EQ(run.world.findAll("TheUiManager").size(), 1u);
  EXPECT_EQ(run.world.findAll("loading").size(), 1u);
  // `shop` was shown before the second tree came, so it still showing means the first manager kept
  // its state.
  EXPECT_TRUE(ui->isShowing());
  // The empty root of the second tree goes too.
  run.world.loadScene("Gameplay");
  run.step();
  EXPECT_EQ(run.world.findAll("Managers").size(), 1u);
}

}  // namespace
