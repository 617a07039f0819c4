// The faded scene change with its overlay, the splash scene, direct starts, and the links the
// popup manager opens (store page, bug-report mail).

#include <gtest/gtest.h>

#include <string>

#include "managers_harness.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "ui/loading.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

using core::POP_UP;
using core::SCENE;
using testing_managers::GameRun;
using ui::Loading;
using ui::TheUiManager;

class UiManagerScene : public testing::Test {
 protected:
  void SetUp() override {
    run.world.registerScene("Menu", [](engine::World&) {});
    // The new scene's setup shows a popup at once, as the gameplay scene's first frame would.
    run.world.registerScene(
        "Gameplay", [](engine::World&) { TheUiManager::Instance->ShowPopup(POP_UP::pause); });
    scenes::spawnManagers(run.world);
    run.world.loadScene("Menu");
    run.step();
    ui = TheUiManager::Instance.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(Loading::Instance);
    overlay = Loading::Instance.get();
  }
  engine::Object& popup(POP_UP p) { return *ui->LIST_POP_UP[static_cast<size_t>(p)].objPopup; }
  float alpha() const { return overlay->imaLoading->color.a; }

  GameRun run{testing_managers::freshDataDir()};
  TheUiManager* ui = nullptr;
  Loading* overlay = nullptr;
};

TEST_F(UiManagerScene, FadedChangeFollowsItsTimelineEvenWhenStartedPaused) {
  ui->ShowPopup(POP_UP::setting);
  run.world.time().timeScale = 0;
  double t0 = run.world.time().time;
  ui->LoadScene(SCENE::Gameplay);

  // At once: the asked scene is current, the overlay is in front and transparent, darkening.
  EXPECT_EQ(ui->CURRENT_SCENE(), SCENE::Gameplay);
  EXPECT_TRUE(ui->isCurrentScene(SCENE::Gameplay));
  EXPECT_EQ(ui->GetPreScene(), "Menu");
  EXPECT_EQ(run.world.time().timeScale, 1.0f);
  EXPECT_TRUE(popup(POP_UP::loading).activeSelf());
  EXPECT_EQ(ui->object().children().back().get(), &popup(POP_UP::loading));
  EXPECT_EQ(overlay->eFace, Loading::FADE::fade_in);
  EXPECT_EQ(alpha(), 0.0f);

  // The old scene stays for half a second while the screen darkens.
  double loadedAt = run.runUntil([&] { return run.world.activeScene() == "Gameplay"; });
  EXPECT_NEAR(loadedAt - t0, 0.5, 1.5 * GameRun::kDt);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  EXPECT_FALSE(popup(POP_UP::setting).activeSelf());  // hidden with the change
  EXPECT_TRUE(popup(POP_UP::pause).activeSelf());     // shown by the new scene

  // 0.2 s after the load request: opaque black, in front of the new scene's popup, clearing.
  double blackAt = run.runUntil([&] { return overlay->eFace == Loading::FADE::face_out; });
  EXPECT_NEAR(blackAt - loadedAt, 0.2, 1.5 * GameRun::kDt);
  EXPECT_GT(alpha(), 0.97f);
  EXPECT_EQ(ui->object().children().back().get(), &popup(POP_UP::loading));

  // Clear one second later (fSetTime 1.0); the overlay stays active, transparent.
  double clearAt = run.runUntil([&] { return !overlay->bAllowAnimation; });
  EXPECT_NEAR(clearAt - blackAt, 1.0, 1.5 * GameRun::kDt);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_TRUE(popup(POP_UP::loading).activeSelf());
  EXPECT_TRUE(ui->isShowing());  // the pause popup, not the overlay
  EXPECT_EQ(run.world.activeScene(), "Gameplay");
}

TEST_F(UiManagerScene, OverlayCatchesTapsOnlyWhileTheSceneLeavesAndDrawsAboveSceneCanvases) {
  auto* image = popup(POP_UP::loading).get<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->catchesTaps);
  auto* canvas = ui->object().root().get<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->order, 0);

  // Darkening: the old scene is leaving and nothing below may be tapped.
  ui->LoadScene(SCENE::Gameplay);
  run.step();
  EXPECT_TRUE(image->catchesTaps);
  // Clearing over the new scene: taps reach it.
  run.runUntil([&] { return Loading::Instance->eFace == Loading::FADE::face_out; });
  EXPECT_FALSE(image->catchesTaps);
}

TEST_F(UiManagerScene, OverlayCoversPopupsShownWhileItFadesThenStopsCaring) {
  const auto& siblings = ui->object().children();
  ui->LoadScene(SCENE::Gameplay);
  ui->ShowPopup(POP_UP::shop, 0.2f);
  run.run(0.3f);
  ASSERT_TRUE(popup(POP_UP::shop).activeSelf());
  EXPECT_EQ(siblings.back().get(), &popup(POP_UP::loading));
  run.runUntil(
      [&] { return overlay->eFace == Loading::FADE::face_out && !overlay->bAllowAnimation; });
  ui->ShowPopup(POP_UP::rate);  // over the cleared overlay, as any popup
  run.step(2);
  EXPECT_EQ(siblings.back().get(), &popup(POP_UP::rate));
}

TEST_F(UiManagerScene, FadeSpeedFollowsFSetTime) {
  overlay->fSetTime = 2.0f;
  overlay->Setup(Loading::FADE::face_out);
  EXPECT_EQ(alpha(), 1.0f);
  ui->ShowPopup(POP_UP::loading);
  double start = run.world.time().time;
  double clearAt = run.runUntil([&] { return !overlay->bAllowAnimation; });
  EXPECT_NEAR(clearAt - start, 0.5, 1.5 * GameRun::kDt);
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(UiManagerScene, SetupRestartsFromItsFixedAlphaWhateverRuns) {
  ui->ShowPopup(POP_UP::loading);
  overlay->Setup(Loading::FADE::fade_in);
  run.run(0.3f);
  overlay->Setup(Loading::FADE::face_out);
  EXPECT_EQ(alpha(), 1.0f);
  run.step();
  // The image shows the colour of the frame before: still 1 after the first frame.
  EXPECT_EQ(alpha(), 1.0f);
  run.step();
  EXPECT_LT(alpha(), 1.0f);
}

TEST_F(UiManagerScene, AFailedLoadStillHidesThePopupsAndClearsTheOverlay) {
  ui->ShowPopup(POP_UP::mode);
  ui->LoadScene(SCENE::Gameplay_Multiplayer);  // not a registered scene here
  run.run(2.0f);
  EXPECT_EQ(run.world.activeScene(), "Menu");
  EXPECT_FALSE(ui->isShowing());
  EXPECT_EQ(alpha(), 0.0f);
  // The game is still in the menu, and says so.
  EXPECT_EQ(ui->CURRENT_SCENE(), SCENE::Menu);
}

TEST(UiManagerLinks, BugReportLinkIsPercentEncodedIntoOneWord) {
  const std::string kTail =
      "?subject=%5BTarnwick%5D%20Bug%20Report&body=Hi%20Brelmo%20Studio%2C%20%0A%20...";
  struct Case {
    std::string address, link;
  };
  const Case cases[] = {
      {"", "mailto:" + kTail},
      {"bugs@brelmo.example", "mailto:bugs@brelmo.example" + kTail},
      {"tarn+bugs@brelmo.example", "mailto:tarn+bugs@brelmo.example" + kTail},
      // An address that would end the address part early or split the link is encoded too.
      {" odd & ?address\n", "mailto:%20odd%20%26%20%3Faddress%0A" + kTail},
      {"caf\xC3\xA9@x", "mailto:caf%C3%A9@x" + kTail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(TheUiManager::BugReportLink(c.address), c.link);
  }
}

TEST_F(UiManagerScene, LinksGoToTheOpenerUnchangedInAWindowAndAreOnlyTracedHeadless) {
  auto* data = player::ThePlayerDataManager::Instance.get();
  ASSERT_NE(data, nullptr);
  data->GAME_INFO.strEmailReport = "report@brelmo.example";
  run.world.headless = false;
  ui->ReportEmail();
  ui->LoadLink("https://store.example/app?id=a b");
  ASSERT_EQ(run.links.opened.size(), 2u);
  EXPECT_EQ(run.links.opened[0], TheUiManager::BugReportLink("report@brelmo.example"));
  EXPECT_EQ(run.links.opened[1], "https://store.example/app?id=a b");
  run.world.headless = true;
  ui->ReportEmail();
  EXPECT_EQ(run.links.opened.size(), 2u);
}

TEST(UiManagerStart, SplashOpensTheMenuAfterItsTimeWithoutAFade) {
  GameRun run(testing_managers::freshDataDir());
  scenes::registerAll(run.world);
  scenes::start(run.world, {});
  run.step();
  ASSERT_EQ(run.world.activeScene(), "Slash");
  ASSERT_TRUE(TheUiManager::Instance);
  auto* ui = TheUiManager::Instance.get();
  double t0 = run.world.time().time;
  double at = run.runUntil([&] { return run.world.activeScene() == "Menu"; });
  EXPECT_NEAR(at - t0, 2.0, 3 * GameRun::kDt);
  EXPECT_EQ(TheUiManager::Instance.get(), ui);
  // The current scene is the world's: the menu, though no faded change asked for it.
  EXPECT_EQ(ui->CURRENT_SCENE(), SCENE::Menu);
  EXPECT_EQ(ui->GetPreScene(), "");
  EXPECT_FALSE(ui->object().find("loading")->activeSelf());  // no fade from the splash
}

TEST(UiManagerStart, ADirectStartMakesTheManagersFirstAndAResetReturnsToTheSplash) {
  GameRun run(testing_managers::freshDataDir());
  scenes::registerAll(run.world);
  scenes::start(run.world, {"Menu", std::nullopt, std::nullopt});
  run.step();
  EXPECT_EQ(run.world.activeScene(), "Menu");
  ASSERT_TRUE(TheUiManager::Instance);
  auto* ui = TheUiManager::Instance.get();
  ui->ShowPopup(POP_UP::setting);
  // Entering the splash again keeps the one set of managers the run began with.
  player::ThePlayerDataManager::Instance->ResetGame();
  EXPECT_FALSE(ui->isShowing());
  run.runUntil([&] { return run.world.activeScene() == "Slash"; });
  run.step();
  EXPECT_EQ(TheUiManager::Instance.get(), ui);
  EXPECT_EQ(run.world.findAll("TheUiManager").size(), 1u);
  EXPECT_EQ(ui->CURRENT_SCENE(), SCENE::Slash);
  EXPECT_EQ(ui->GetPreScene(), "Menu");
}

}  // namespace
