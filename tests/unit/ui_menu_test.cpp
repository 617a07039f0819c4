// The screens between the splash and a level: the menu and the mode popup, the level pages with
// their stars, locks and wrap-around paging, settings switches, about and the rating request.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/music_manager.hpp"
#include "gameplay/editor/my_levels.hpp"
#include "managers_harness.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/about.hpp"
#include "ui/main_code_level_selection.hpp"
#include "ui/my_levels_page.hpp"
#include "ui/rate.hpp"
#include "ui/setting.hpp"
#include "ui/the_level_button.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

using core::POP_UP;
using testing_managers::GameRun;
using ui::TheUiManager;

// Gives each test its own world, with scenes registered and managers spawned over a fresh data
// directory. Tests prepare the player data first, open a scene through open(), act through
// press(), and then read the widgets back through the singletons. The order matters where a test
// is about what a screen shows when it opens.
class Screens : public testing::Test {
 protected:
  void SetUp() override {
    scenes::registerAll(run.world);
    scenes::spawnManagers(run.world);
    // Taken only once the managers have been spawned and then kept as a plain, non-owning pointer.
    // The fatal assertion in SetUp makes gtest skip the test body, so tests use data without
    // checking it.
    data = player::ThePlayerDataManager::Instance.get();
    ASSERT_NE(data, nullptr);
    run.world.headless = false;  // links reach the (fake) opener
  }
  void open(const char* scene) {
    run.world.loadScene(scene);
    // Steps the world after asking for the scene, so that callers check a scene that has already
    // run.
    run.step(2);
  }
  /// Clicks the one active button named `name` under `root` (or anywhere).
  void press(const std::string& name) {
    // Several objects may share a name, as buYes or buBack can in different popups, so inactive
    // ones are passed over and the first active one with a Button wins. FAIL() leaves only this
    // helper: the test itself goes on after a missing button, with the failure recorded.
    auto found = run.world.findAll(name);
    for (auto* o : found)
      if (o->activeInScene())
        if (auto* b = o->get<engine::Button>()) {
          b->click();
          run.step();
          return;
        }
    FAIL() << "no active button " << name;
  }
  bool showing(POP_UP p) {
    // The enum value is used as the index, so LIST_POP_UP must keep the order of POP_UP.
    // activeInScene also makes a popup under an inactive parent count as hidden.
    return TheUiManager::Instance->LIST_POP_UP[static_cast<size_t>(p)].objPopup->activeInScene();
  }
  /// The first text on or under the active object named `name`.
  std::string textOf(const std::string& name) {
    for (auto* o : run.world.findAll(name))
      if (o->activeInScene())
        if (auto* t = o->getInChildren<engine::Text>()) return t->text;
    return "<none>";
  }
  // Instance is dereferenced unchecked, so LevelSelection must be open before this, look() or
  // entry() is called.
  ui::MainCode_LevelSelection& selection() { return *ui::MainCode_LevelSelection::Instance; }
  /// The picture, label and tint of level button `slot` (0..19) of the page shown.
  struct Look {
    std::string picture, label;
    float alpha;
  };
  // Returns copies, so a Look does not follow later changes: call it again after turning a page. A
  // slot outside the list throws through at().
  Look look(int slot) {
    auto& b = *selection().LIST_BUTTON_LEVEL.at(slot);
    auto* image = b.buThis->object().get<engine::Image>();
    return {image->picture, b.txtLevel->text, image->color.a};
  }
  // The tests pin down these entries: 0 for an open level without stars, 2 for two stars, 4 for a
  // locked one. Comparing with the list keeps picture names out of the tests.
  std::string entry(int e) { return selection().LIST_SPRITE_BUTTON_LEVEL.at(e); }
  /// My levels is the page shown (and the game's buttons are not).
  bool onMyLevels() {
    // Both halves are needed: My levels drawn together with the game's buttons counts as false,
    // and so does a missing page.
    auto* page = selection().objMyLevels.get();
    return page && page->object().activeInScene() &&
           !selection().GROUP_LEVEL_BUTTON->activeInScene();
  }

  testing_managers::FakeAudio& audio() { return run.audio; }
  GameRun run{testing_managers::freshDataDir()};
  player::ThePlayerDataManager* data = nullptr;
};

TEST_F(Screens, NewRecordShowsLevelOneOpenAndTheRestLockedWithoutNumbers) {
  // 45 levels fill all 20 slots of the first page, so an empty label on slots 1, 2 and 19 comes
  // from the lock and not from a missing level.
  data->TOTAL_LEVEL = 45;
  open("LevelSelection");
  EXPECT_EQ(selection().txtTotalStar->text, "0");
  EXPECT_EQ(look(0).picture, entry(0));
  EXPECT_EQ(look(0).label, "1");
  for (int slot : {1, 2, 19}) {
    EXPECT_EQ(look(slot).picture, entry(4)) << slot;
    EXPECT_EQ(look(slot).label, "") << slot;
  }
}

TEST_F(Screens, StarsChooseTheLookAndWinningUnlocksTheNext) {
  data->TOTAL_LEVEL = 45;
  // SaveStar takes a zero-based level, so this is level 1 with two stars and the next line is
  // level 2 won with none. The total is 2 + 0 = 2, level 3 opens because level 2 has a record, and
  // level 4 stays locked because level 3 has none.
  data->MAIN_PLAYER.SaveStar(0, 2);
  data->MAIN_PLAYER.SaveStar(1, 0);
  open("LevelSelection");
  EXPECT_EQ(selection().txtTotalStar->text, "2");
  EXPECT_EQ(look(0).picture, entry(2));
  EXPECT_EQ(look(1).picture, entry(0));  // won with no star
  EXPECT_EQ(look(2).picture, entry(0));  // unlocked by the win before, never won
  EXPECT_EQ(look(2).label, "3");
  EXPECT_EQ(look(3).picture, entry(4));
}

TEST_F(Screens, PagesWrapBothWaysAndTheLastPageHoldsTheRest) {
  data->TOTAL_LEVEL = 45;
  // Every level is won so that no lock blanks a label on the later pages. With 20 slots a page, 45
  // levels make 20 + 20 + 5, hence three pages.
  for (int i = 0; i < 45; ++i) data->MAIN_PLAYER.SaveStar(i, 1);
  open("LevelSelection");
  EXPECT_EQ(selection().txtCountPage->text, "1/3");
  // Back from the first page: My levels, the page after the game's last.
  press("buMap_Back");
  EXPECT_TRUE(onMyLevels());
  press("buMap_Back");
  EXPECT_FALSE(onMyLevels());
  EXPECT_EQ(selection().txtCountPage->text, "3/3");
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(look(slot).label, std::to_string(41 + slot));
    EXPECT_EQ(look(slot).alpha, 1.0f);
  }
  // The 15 spare slots remain in the list and are hidden by zero alpha. That says nothing about
  // clicks, so interactable is checked on its own.
  for (int slot = 5; slot < 20; ++slot) {
    EXPECT_EQ(look(slot).label, "");
    EXPECT_EQ(look(slot).alpha, 0.0f);
    EXPECT_FALSE(selection().LIST_BUTTON_LEVEL[slot]->buThis->interactable);
  }
  press("buMap_Next");
  EXPECT_TRUE(onMyLevels());
  press("buMap_Next");
  EXPECT_EQ(selection().txtCountPage->text, "1/3");
  press("buMap_Next");
  EXPECT_EQ(selection().txtCountPage->text, "2/3");
  // The second page starts after the first 20 levels, so slot 0 carries 20 + 1 = 21.
  EXPECT_EQ(look(0).label, "21");
}

TEST_F(Screens, OnePageAndMyLevelsTakeTurns) {
  // Exactly one full page: a count that rounded up past an exact multiple would show "1/2" and add
  // an empty page to the ring.
  data->TOTAL_LEVEL = 20;
  open("LevelSelection");
  for (const char* b : {"buMap_Next", "buMap_Back"}) {
    press(b);
    EXPECT_TRUE(onMyLevels()) << b;
    press(b);
    EXPECT_EQ(selection().txtCountPage->text, "1/1") << b;
  }
}

TEST_F(Screens, MyLevelsShowTheirOwnRecordsAndLeaveTheGameProgressAlone) {
  data->TOTAL_LEVEL = 45;
  data->MAIN_PLAYER.SaveStar(0, 3);
  const auto mine = run.world.dataDir() / "my_levels";
  std::filesystem::create_directories(mine);
  const char* level = R"({"time": 30, "items": [{"definition": "Gold_1", "x": 0, "y": -1}]})";
  // Level_10 tests numeric order, since text order would put it before Level_2. Level_01 would
  // read as number 1 again, so the leading zero has to rule it out. Each temporary stream closes
  // at the end of its statement, so the files are complete before the store reads them.
  for (const char* name :
       {"Level_2.json", "Level_1.json", "Level_10.json", "notes.json", "Level_01.json"})
    std::ofstream(mine / name) << level;
  gameplay::editor::MyLevels store(run.world.dataDir(), false);
  ASSERT_TRUE(store.record(mine / "Level_2.json", 450, 2));
  // A play that improves nothing still returns true: the result does not mean a new best.
  ASSERT_TRUE(store.record(mine / "Level_2.json", 300, 1));  // a worse play keeps the best
  const auto listed = store.list();
  ASSERT_EQ(listed.size(), 3u) << "only Level_<n>.json files count";
  EXPECT_EQ(listed[0].number, 1);
  EXPECT_EQ(listed[1].number, 2);
  EXPECT_EQ(listed[1].best, 450);
  EXPECT_EQ(listed[1].stars, 2);
  EXPECT_EQ(listed[2].number, 10);

  open("LevelSelection");
  press("buMap_Back");
  ASSERT_TRUE(onMyLevels());
  auto& page = *run.world.findAll("MyLevels").front()->get<ui::MyLevelsPage>();
  // Slots follow the sorted list from zero, so slot 1 is Level_2. The three listed levels take
  // slots 0 to 2, which makes slot 3 the first empty one, and it must not be clickable.
  EXPECT_EQ(page.LIST_SLOT[1].txtNumber->text, "2");
  EXPECT_EQ(page.LIST_SLOT[1].txtBest->text, "450");
  EXPECT_EQ(page.LIST_SLOT[1].button->object().get<engine::Image>()->picture, entry(2));
  EXPECT_EQ(page.LIST_SLOT[0].txtBest->text, "");  // never played
  EXPECT_FALSE(page.LIST_SLOT[3].button->interactable);
  // The game's own level 1 keeps its three stars and level 2 stays as it was.
  EXPECT_EQ(data->MAIN_PLAYER.GetStar(0), 3);
  // The two stars recorded for Level_2 of My levels must not leak in: the total would then be 3 +
  // 2 = 5.
  EXPECT_EQ(data->MAIN_PLAYER.GetTotalStar(), 3);
}

TEST_F(Screens, BrokenRecordsOfMyLevelsAreKeptAsideAndStartAfresh) {
  const auto mine = run.world.dataDir() / "my_levels";
  std::filesystem::create_directories(mine);
  std::ofstream(mine / "Level_1.json") << "{}";
  std::ofstream(mine / "records.json") << "{not json";
  gameplay::editor::MyLevels store(run.world.dataDir(), false);
  // Unreadable records must not hide the level itself: it is listed with a best of 0, as if never
  // played.
  EXPECT_EQ(store.list().at(0).best, 0);
  ASSERT_TRUE(store.record(mine / "Level_1.json", 120, 1));
  EXPECT_TRUE(std::filesystem::exists(mine / "records.json.unreadable"));
  EXPECT_EQ(store.list().at(0).best, 120);
  // A folder that cannot be written this run keeps everything as it is.
  gameplay::editor::MyLevels readOnly(run.world.dataDir(), true);
  // 900 points and three stars would beat the stored 120 and one, so only the read-only flag can
  // explain the refusal and the unchanged best.
  EXPECT_FALSE(readOnly.record(mine / "Level_1.json", 900, 3));
  EXPECT_FALSE(readOnly.addNew("{}"));
  EXPECT_EQ(store.list().at(0).best, 120);
}

TEST_F(Screens, LevelButtonsOpenTheShopOnlyWhenUnlocked) {
  data->TOTAL_LEVEL = 45;
  open("LevelSelection");
  // Calls the handler directly instead of going through press(), so the lock has to be respected
  // by ButtonThis itself.
  selection().LIST_BUTTON_LEVEL[1]->ButtonThis();  // locked
  EXPECT_FALSE(showing(POP_UP::shop));
  selection().LIST_BUTTON_LEVEL[0]->ButtonThis();
  EXPECT_TRUE(showing(POP_UP::shop));
  EXPECT_EQ(data->MAIN_PLAYER.iCurrentLevel, 0);
}

TEST_F(Screens, TheFirstLevelSelectionOfARunAsksForTheOneFullScreenAd) {
  auto* ads = services::TheAdsManager::Instance.get();
  ASSERT_NE(ads, nullptr);
  // Checked before opening, so that the flag seen afterwards can only have been set by the level
  // selection.
  EXPECT_FALSE(ads->bShowOneTime);
  open("LevelSelection");
  EXPECT_TRUE(ads->bShowOneTime);
}

TEST_F(Screens, EndlessOpensTheShopOverTheMenuAndKeepsTheCurrentLevel) {
  // A non-zero marker: a path that stored level index 0, as a click on the first level does, would
  // show up.
  data->MAIN_PLAYER.iCurrentLevel = 7;
  open("Menu");
  press("buPlay");
  ASSERT_TRUE(showing(POP_UP::mode));
  press("buEndless");
  EXPECT_TRUE(showing(POP_UP::shop));
  EXPECT_TRUE(showing(POP_UP::mode));
  EXPECT_EQ(data->MAIN_PLAYER.eMode, core::TheEnumManager::MODE::endless);
  EXPECT_EQ(data->MAIN_PLAYER.iCurrentLevel, 7);
  // Waits as long as the scene-changing test below does, so a delayed change of scene would be
  // caught here.
  run.run(1);
  EXPECT_EQ(run.world.activeScene(), "Menu");
}

TEST_F(Screens, DiscoveryAndTwoPlayersChangeScene) {
  struct Case {
    const char* button;
    const char* scene;
    core::TheEnumManager::MODE mode;
  };
  for (Case c : {Case{"buDiscovery", "LevelSelection", core::TheEnumManager::MODE::descovery},
                 Case{"buPvp", "Gameplay_Multiplayer", core::TheEnumManager::MODE::pvp}}) {
    open("Menu");
    press("buPlay");
    press(c.button);
    // The scene change is not expected at once after the click, so the world runs on before the
    // check.
    run.run(1);
    EXPECT_EQ(run.world.activeScene(), c.scene);
    EXPECT_EQ(data->MAIN_PLAYER.eMode, c.mode);
  }
  // The two-player scene leads back with its back key.
  run.world.input().backUp = true;
  run.step();
  run.run(1);
  EXPECT_EQ(run.world.activeScene(), "Menu");
}

TEST_F(Screens, SwitchesShowTheirStateByTintAndLabel) {
  // Muted before the menu opens, so the popup has to draw the off state from the manager and not
  // from a default. The sound label must still read ON, as the two switches are independent.
  audio::MusicManager::Instance->Mute(true);
  open("Menu");
  press("buSetting");
  auto& setting = *TheUiManager::Instance->LIST_POP_UP[1].objPopup->get<ui::Setting>();
  auto tint = [](engine::Button& b) { return b.object().get<engine::Image>()->color; };
  EXPECT_EQ(tint(*setting.buMusic), ui::Setting::kGrey);
  EXPECT_EQ(textOf("buMusic"), "MUSIC OFF");
  EXPECT_EQ(textOf("buSound"), "SOUND ON");
  press("buMusic");
  EXPECT_FALSE(audio::MusicManager::Instance->Mute());
  EXPECT_EQ(tint(*setting.buMusic), ui::Setting::kWhite);
  EXPECT_EQ(textOf("buMusic"), "MUSIC ON");
  press("buSound");
  EXPECT_EQ(textOf("buSound"), "SOUND OFF");
}

TEST_F(Screens, ResetOnlyAsksForConfirmation) {
  // These stars are the evidence that nothing is erased yet: the erasing belongs to the note's
  // done button.
  data->MAIN_PLAYER.SaveStar(0, 3);
  open("Menu");
  press("buSetting");
  press("buReset");
  EXPECT_TRUE(showing(POP_UP::note));
  EXPECT_EQ(data->MAIN_PLAYER.GetStar(0), 3);
}

TEST_F(Screens, TheCartOpensTheOtherGamesAndTheLikeButtonTheGamesOwnPage) {
  open("Menu");
  press("buMoregame");
  press("buLike");
  ASSERT_EQ(run.links.opened.size(), 2u);
  EXPECT_EQ(run.links.opened[0], data->GAME_INFO.strLinkMoreGame);
  EXPECT_EQ(run.links.opened[1], data->GAME_INFO.strLinkLike());
  // Without this, two equal links would let swapped buttons pass the checks above.
  EXPECT_NE(run.links.opened[0], run.links.opened[1]);
}

// Escape on the menu asks whether to quit; over a popup it closes the popup instead. The
// question's default is to stay, and Escape again answers it so.
TEST_F(Screens, EscapeOnTheMenuAsksToQuitAndClosesAPopupFirst) {
  auto escape = [&] {
    run.world.input().backUp = true;
    run.step();
  };
  // front() needs the object to exist even while hidden, so this is called only after the menu is
  // open.
  auto asking = [&] { return run.world.findAll("QuitConfirm").front()->activeSelf(); };
  open("Menu");
  press("buSetting");
  escape();
  EXPECT_FALSE(showing(POP_UP::setting));
  EXPECT_FALSE(asking());
  escape();
  EXPECT_TRUE(asking());
  escape();
  EXPECT_FALSE(asking());
  EXPECT_FALSE(run.world.quitRequested());
  // The previous Escape dismissed the question, so it is asked again here to make buQuit active
  // for press().
  escape();
  press("buQuit");
  EXPECT_TRUE(run.world.quitRequested());
}

// The ring on the level pages starts on the newest open level, the one a player goes on with.
TEST_F(Screens, TheLevelPagesRingStartsOnTheNewestOpenLevel) {
  data->MAIN_PLAYER.SaveStar(0, 3);
  data->MAIN_PLAYER.SaveStar(1, 1);  // levels 1 and 2 won: 3 is the newest open
  open("LevelSelection");
  // The key goes down in one step and up in the next, so the world sees a complete key press.
  run.world.input().pressKey(engine::Key::down);
  run.step();
  run.world.input().releaseKey(engine::Key::down);
  run.step();
  auto* ring = run.world.focusedButton();
  ASSERT_NE(ring, nullptr);
  // Object names count from one while SaveStar counts from zero: the newest open level has index 2
  // and is named level_3.
  EXPECT_EQ(ring->object().name(), "level_3");
}

TEST_F(Screens, AboutShowsTheContactAddress) {
  open("Menu");
  press("buSetting");
  press("buAbout");
  EXPECT_TRUE(showing(POP_UP::about));
  EXPECT_EQ(textOf("txtEmail"), "EMAIL: " + data->GAME_INFO.strEmailUser);
  press("buLikeUs");
  ASSERT_EQ(run.links.opened.size(), 1u);
  EXPECT_EQ(run.links.opened[0], data->GAME_INFO.strLinkLike());
}

TEST_F(Screens, TheFourRoadsOfTheRatingRequest) {
  struct Road {
    const char* first;
    const char* second;
    std::string opened;  // "" = nothing
  };
  const std::string store = data->GAME_INFO.strLinkLike();
  const std::string mail = TheUiManager::BugReportLink(data->GAME_INFO.strEmailReport);
  // Both questions reuse the same two button names, so a road is just two presses. Only a yes to
  // the second question opens a link, and the first answer decides whether it is the store or the
  // mail.
  for (const Road& road : {Road{"buYes", "buYes", store}, Road{"buNot", "buYes", mail},
                           Road{"buNot", "buNot", ""}, Road{"buYes", "buNot", ""}}) {
    // All roads share one run, so earlier links are cleared and the popup has to begin at its
    // first question again each time.
    run.links.opened.clear();
    TheUiManager::Instance->ShowPopup(POP_UP::rate);
    run.step();
    EXPECT_EQ(textOf("txtContent"), "Enjoying this game?");
    EXPECT_EQ(textOf("buYes"), "YES");
    EXPECT_EQ(textOf("buNot"), "NO REALLY");
    press(road.first);
    EXPECT_TRUE(showing(POP_UP::rate));
    press(road.second);
    EXPECT_FALSE(showing(POP_UP::rate)) << road.first << " " << road.second;
    if (road.opened.empty())
      EXPECT_TRUE(run.links.opened.empty());
    else
      EXPECT_EQ(run.links.opened, std::vector<std::string>{road.opened});
  }
}

TEST_F(Screens, TheRatingRequestStartsOverOnEveryShowing) {
  TheUiManager::Instance->ShowPopup(POP_UP::rate);
  run.step();
  press("buNot");
  EXPECT_EQ(textOf("txtContent"), "Would you mind giving us some feedback?");
  EXPECT_EQ(textOf("buYes"), "OK, SURE");
  EXPECT_EQ(textOf("buNot"), "NO, THANKS");
  // Hidden halfway, with the second question still unanswered: the next showing must reset the
  // text and not resume there.
  TheUiManager::Instance->HidePopup(POP_UP::rate);
  TheUiManager::Instance->ShowPopup(POP_UP::rate);
  run.step();
  EXPECT_EQ(textOf("txtContent"), "Enjoying this game?");
}

}  // namespace
