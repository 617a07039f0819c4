// The hook in a running gameplay scene: the tap band, throwing, grabbing and its sounds, coming
// home and scoring, TNT, the bomb, the zipper, the end of a level by the last catch, and a hook
// that starts at rest in every level.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/the_sound_manager.hpp"
#include "core/rules.hpp"
#include "engine/graphics.hpp"
#include "gameplay/the_item.hpp"
#include "gameplay_harness.hpp"

namespace {

using gameplay::ItemsData;
using gameplay::TheItem;
using testing_gameplay::GAME_STATUS;
using testing_gameplay::GameplayRun;
using testing_gameplay::Module_Holder;
using testing_gameplay::ScoreListener;

int animation(GameplayRun& run) {
  return run.hook().m_Animator->getInteger("AnimationState");
}

/// Gives the one item of the field a definition of the same kind worth `value`.
void setWorth(GameplayRun& run, const std::string& itemName, int value,
              core::TheEnumManager::ITEMS kind = core::TheEnumManager::ITEMS::gold_2) {
  auto found = run.world.findAll(itemName);
  ASSERT_EQ(found.size(), 1u);
  TheItem* item = found.front()->get<TheItem>();
  auto def = std::make_shared<ItemsData>(*item->DATA);
  def->iValue = value;
  def->eItem = kind;
  item->DATA = def;
}

TEST(GameplayHook, TapBelowTwoThrowsAndAtTwoDoesNot) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.tapWorld(0, 2.0f);
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_EQ(run.played("sfx_throw_hook"), 0u);
  run.tapWorld(1.5f, 1.99f);
  EXPECT_TRUE(run.hook()._allowMove);
  EXPECT_EQ(run.played("sfx_throw_hook"), 1u);
}

TEST(GameplayHook, SwingsOnlyAtRestAndTurnsAtTheLimits) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  hook._speedRotate = 65;
  // Swinging from 0 the hook turns back at each limit: it never gets far past either.
  float low = 0, high = 0;
  bool turnedLeft = false, turnedRight = false;
  for (int i = 0; i < 60 * 6; ++i) {
    run.step();
    low = std::min(low, hook._euler.z);
    high = std::max(high, hook._euler.z);
    turnedLeft |= hook._turnRight == 1;
    turnedRight |= turnedLeft && hook._turnRight == -1;
  }
  EXPECT_TRUE(turnedLeft);
  EXPECT_TRUE(turnedRight);
  EXPECT_GT(high, 55);
  EXPECT_LT(high, 80);
  EXPECT_LT(low, -55);
  EXPECT_GT(low, -80);
  EXPECT_FLOAT_EQ(hook.object().euler.z, hook._euler.z);

  // Thrown, it keeps the angle it had in the frame of the tap all the way.
  run.tapField();
  float angle = hook._euler.z;
  for (int i = 0; i < 30; ++i) {
    run.step();
    EXPECT_FLOAT_EQ(hook._euler.z, angle);
  }
}

TEST(GameplayHook, TheTraceLogsTheAngleTheClawLeavesAt) {
  GameplayRun run;
  const auto file = std::filesystem::temp_directory_path() /
                    ("tarnwick_throw_" + std::to_string(::getpid()) + ".jsonl");
  ASSERT_TRUE(run.world.trace().open(file));
  run.startLevel(1);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  hook._speedRotate = 65;  // swinging: the frame after the tap still turns the claw
  run.step(20);
  run.tapField();
  run.step(3);
  run.world.trace().close();
  const engine::Vec3 from = hook._rootTran->worldPosition(), to = hook._currentPos;
  const float travelled = std::atan2(to.x - from.x, from.y - to.y) * 180 / 3.14159265f;
  std::ifstream in(file);
  std::vector<float> logged;
  for (std::string line; std::getline(in, line);)
    if (auto j = nlohmann::json::parse(line); j["ev"] == "hook.throw") logged.push_back(j["angle"]);
  std::filesystem::remove(file);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NEAR(logged[0], hook._euler.z, 1e-3);
  EXPECT_NEAR(logged[0], travelled, 0.05);
}

TEST(GameplayHook, ASecondTapWhileTravellingOnlyPlaysTheThrowSound) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  run.tapField();
  run.step(3);
  engine::Vec3 before = hook._currentPos;
  float speed = hook.fCurrentSpeed;
  run.tapField();
  EXPECT_EQ(run.played("sfx_throw_hook"), 2u);
  EXPECT_TRUE(hook._moveForward);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, speed);
  EXPECT_FLOAT_EQ(hook._currentPos.x, before.x);
  EXPECT_NEAR(hook._currentPos.y, before.y - 2 * speed * GameplayRun::kDt, 1e-4);
}

TEST(GameplayHook, GrabSoundFollowsTheWorth) {
  struct Case {
    int value;
    const char* sound;
  };
  const Case cases[] = {{250, "sfx_value_special"},
                        {249, "sfx_value_normal"},
                        {51, "sfx_value_normal"},
                        {50, "sfx_value_low"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameplayRun run;
    run.startLevel(1);
    setWorth(run, "Probe", c.value);
    run.beginPlay();
    run.tapField();
    run.runUntil([&] { return !run.hook()._moveForward; }, 3);
    EXPECT_EQ(run.lastGrabSound(), c.sound);
    EXPECT_EQ(run.played("sfx_push"), 1u);  // the pull loop starts with the grab
  }
}

TEST(GameplayHook, GrabCarriesTheItemHomeAtItsSpeedAndScoresIt) {
  GameplayRun run;
  ScoreListener scores;
  scores.subscribe();
  run.startLevel(1);  // a Probe of 100 (speed 4) straight below
  run.beginPlay();
  Module_Holder& hook = run.hook();
  EXPECT_EQ(hook.m_HolderRender->picture, hook._holderNew);
  run.tapField();
  run.step();
  EXPECT_EQ(animation(run), Module_Holder::ANI_IDIE);
  run.runUntil([&] { return !hook._moveForward; }, 3);
  ASSERT_TRUE(hook.CURRENT_ITEM);
  EXPECT_EQ(hook.m_ItemRender->picture, "1_Sprites/Items/gold_2");
  EXPECT_EQ(hook.m_HolderRender->picture, hook._holdOld);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, 4.0f);
  run.step();
  EXPECT_EQ(run.count("Probe"), 0u);            // the item has left the field...
  EXPECT_EQ(run.level().iTotalItemInLevel, 0);  // ...and counted itself out
  EXPECT_EQ(animation(run), Module_Holder::ANI_PUSH);
  EXPECT_EQ(run.record().iCurrentScore, 0);

  run.runUntil([&] { return !run.hook()._allowMove; }, 5);
  EXPECT_TRUE(hook.atRest());
  EXPECT_EQ(run.record().iCurrentScore, 100);
  EXPECT_EQ(scores.scores, std::vector<int>{100});
  EXPECT_EQ(run.played("ui_coin"), 1u);
  EXPECT_EQ(run.played("sfx_haha"), 0u);
  EXPECT_FALSE(hook.CURRENT_ITEM);
  EXPECT_TRUE(hook.m_ItemRender->picture.empty());
  EXPECT_EQ(hook.m_HolderRender->picture, hook._holderNew);
  EXPECT_TRUE(hook._moveForward);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, hook._speedMove);
  EXPECT_FALSE(audio::TheSoundManager::Instance->bPlaying);
  // The rope runs from the rest point to the claw.
  EXPECT_FLOAT_EQ(hook.m_LineRenderder->points[1].y, hook._currentPos.y);
}

TEST(GameplayHook, ACatchOfThreeHundredCheers) {
  struct Case {
    int value;
    bool cheers;
  };
  for (const Case c : {Case{300, true}, Case{299, false}}) {
    SCOPED_TRACE(c.value);
    GameplayRun run;
    run.startLevel(1);
    setWorth(run, "Probe", c.value);
    run.beginPlay();
    run.throwAndWaitHome();
    EXPECT_EQ(run.record().iCurrentScore, c.value);
    EXPECT_EQ(run.played("ui_coin"), 1u);
    EXPECT_EQ(run.played("sfx_haha"), c.cheers ? 1u : 0u);
    EXPECT_EQ(animation(run), c.cheers ? Module_Holder::ANI_YEAH : Module_Holder::ANI_IDIE);
  }
}

TEST(GameplayHook, ARandomBagIsValuedAtTheGrabAndAgainOnArrival) {
  // The bag's worth is drawn at the grab (for the sound), once more as it leaves the field (to
  // count itself out) and again on arrival (the score). Find a seed where the first and the
  // last draw differ, so the test tells them apart.
  for (bool lucky : {false, true}) {
    SCOPED_TRACE(lucky ? "lucky" : "plain");
    for (uint64_t seed = 1;; ++seed) {
      GameplayRun run;
      run.world.random().reseed(seed);
      run.record().LUCKY_LOVER = lucky ? 1 : 0;
      ScoreListener scores;
      scores.subscribe();
      run.startLevel(6);  // a bag straight below
      run.beginPlay();
      engine::Random predict = run.world.random();
      auto draw = [&] {
        int v = static_cast<int>(predict.range(0.1f, 1.0f) * 100.0f);
        return lucky ? static_cast<int>(static_cast<float>(v) * 1.5f) : v;
      };
      int atGrab = draw();
      draw();
      int atHome = draw();
      if (atGrab == atHome) continue;
      run.throwAndWaitHome();
      const char* band = atGrab >= 250 ? "sfx_value_special"
                         : atGrab > 50 ? "sfx_value_normal"
                                       : "sfx_value_low";
      EXPECT_EQ(run.lastGrabSound(), band);
      EXPECT_EQ(run.record().iCurrentScore, atHome);
      EXPECT_EQ(scores.scores, std::vector<int>{atHome});
      EXPECT_GE(atHome, lucky ? 15 : 10);
      EXPECT_LE(atHome, lucky ? 150 : 100);
      break;
    }
  }
}

TEST(GameplayHook, TntBlastsChainAndSpareItemsAtExactlyTwo) {
  GameplayRun run;
  run.startLevel(3);
  // TntA below the hook; TntB 1.5 under it; NearB 1.9 from B; EdgeOfA exactly 2.0 from A;
  // EdgeOfB exactly 2.0 from B.
  ASSERT_EQ(run.level().iTotalItemInLevel, 3);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  run.tapField();
  run.runUntil([&] { return !hook._moveForward; }, 3);
  // TNT is not carried: home empty at the hook's own speed, with the used claw and the pull loop.
  EXPECT_FALSE(hook.CURRENT_ITEM);
  EXPECT_TRUE(hook.m_ItemRender->picture.empty());
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, hook._speedMove);
  EXPECT_EQ(hook.m_HolderRender->picture, hook._holdOld);
  EXPECT_TRUE(audio::TheSoundManager::Instance->bPlaying);
  run.step();
  for (const char* gone : {"TntA", "TntB", "NearB"}) EXPECT_EQ(run.count(gone), 0u) << gone;
  for (const char* stays : {"EdgeOfA", "EdgeOfB"}) EXPECT_EQ(run.count(stays), 1u) << stays;
  EXPECT_EQ(run.level().iTotalItemInLevel, 2);
  EXPECT_EQ(run.level().iTotalValueOfLevel, 300);  // never goes down
  EXPECT_EQ(run.count("Explosion"), 2u);
  EXPECT_EQ(run.played("sfx_explosion"), 2u);

  run.runUntil([&] { return !run.hook()._allowMove; }, 5);
  EXPECT_EQ(run.record().iCurrentScore, 0);
  EXPECT_EQ(run.played("ui_coin"), 0u);
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::playing);  // two items are left
}

TEST(GameplayHook, ABlastThatClearsTheFieldEndsTheLevelWhenTheHookIsHome) {
  GameplayRun run;
  run.startLevel(4);  // a TNT with the level's only worthy item right under it
  run.beginPlay();
  run.tapField();
  run.runUntil([&] { return !run.hook()._moveForward; }, 3);
  run.step();
  EXPECT_EQ(run.level().iTotalItemInLevel, 0);
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::playing);  // not until the hook is home
  run.runUntil([&] { return !run.hook()._allowMove; }, 5);
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::gameover);
}

TEST(GameplayHook, TheLastCatchEndsTheLevel) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.throwAndWaitHome();
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::win);
  run.run(1.6f);
  EXPECT_TRUE(run.ui().LIST_POP_UP[static_cast<size_t>(core::POP_UP::win)].objPopup->activeSelf());
}

TEST(GameplayHook, AnArrivalWithTheResultAlreadySetChangesNothing) {
  GameplayRun run;
  run.startLevel(4);  // the blast leaves no worthy item: the arrival finds a lost level
  run.beginPlay();
  run.tapField();
  run.runUntil([&] { return !run.hook()._moveForward; }, 3);
  run.step();
  // Already decided as the arrival would decide it: the hook is moved home by hand.
  run.game().eGAME_STATUS = GAME_STATUS::gameover;
  for (int i = 0; i < 600 && run.hook()._allowMove; ++i) {
    run.hook().Move();
    run.step();
  }
  ASSERT_FALSE(run.hook()._allowMove);
  run.run(2.0f);
  EXPECT_FALSE(run.ui().isShowing());  // no result routine was started
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::gameover);
}

TEST(GameplayHook, ABombDropsTheLoadAndSendsTheHookHomeAtDoubleSpeed) {
  GameplayRun run;
  run.record().BOMB = 1;
  run.startLevel(1);
  run.beginPlay();
  auto& g = run.game();
  Module_Holder& hook = run.hook();
  run.tapField();
  run.runUntil([&] { return !hook._moveForward; }, 3);
  ASSERT_TRUE(hook.CURRENT_ITEM);
  g.buSupport_Bomb->click();
  EXPECT_EQ(run.record().BOMB, 0);
  EXPECT_FALSE(g.m_Support.Skill_Boom->activeSelf());
  EXPECT_EQ(run.played("ui_click_next"), 2u);  // the button's, then the bomb's own
  ASSERT_EQ(run.count("TheBomb"), 1u);
  run.runUntil([&] { return run.count("TheBomb") == 0; }, 3);
  EXPECT_EQ(run.played("sfx_explosion"), 1u);
  EXPECT_FALSE(hook.CURRENT_ITEM);
  EXPECT_TRUE(hook.m_ItemRender->picture.empty());
  EXPECT_EQ(hook.m_HolderRender->picture, hook._holderNew);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, 2 * hook._speedMove);
  EXPECT_TRUE(audio::TheSoundManager::Instance->bPlaying);  // until the hook is home
  run.runUntil([&] { return !run.hook()._allowMove; }, 5);
  EXPECT_EQ(run.record().iCurrentScore, 0);
  EXPECT_FALSE(audio::TheSoundManager::Instance->bPlaying);
  // The item was lost, so the field is empty and the level is decided.
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::gameover);
}

TEST(GameplayHook, ABombOnARestingHookTurnsItHomeSoTheNextTapEndsAtOnce) {
  GameplayRun run;
  run.record().BOMB = 2;
  run.startLevel(1);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  run.game().buSupport_Bomb->click();
  run.runUntil([&] { return run.count("TheBomb") == 0; }, 3);
  EXPECT_FALSE(hook._moveForward);
  EXPECT_TRUE(hook.atRest());
  engine::Vec3 rest = hook._currentPos;
  run.tapField();
  EXPECT_EQ(run.played("sfx_throw_hook"), 1u);
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_TRUE(hook._moveForward);
  EXPECT_FLOAT_EQ(hook._currentPos.y, rest.y);
  EXPECT_EQ(run.record().iCurrentScore, 0);
  // The next tap throws as usual.
  run.tapField();
  run.step(5);
  EXPECT_LT(hook._currentPos.y, rest.y);
}

TEST(GameplayHook, ZipperRaisesEveryHookSpeed) {
  GameplayRun run;
  run.record().ZIPPER = 1;
  run.record().BOMB = 1;
  run.startLevel(7);  // a Probe (speed 4) two units down, straight below
  Module_Holder& hook = run.hook();
  EXPECT_FLOAT_EQ(hook._speedMove, 7.0f);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, 7.0f);
  run.beginPlay(-40);  // aimed past the item, at the left wall
  run.tapField();
  run.runUntil([&] { return !hook._moveForward; }, 3);
  EXPECT_FALSE(hook.CURRENT_ITEM);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, 7.0f);
  run.runUntil([&] { return !run.hook()._allowMove; }, 5);

  run.hook()._euler.z = 0;
  run.hook().object().euler.z = 0;
  run.tapField();
  run.runUntil([&] { return !hook._moveForward; }, 3);
  ASSERT_TRUE(hook.CURRENT_ITEM);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, core::zipperItemSpeed(4.0f));
  run.game().buSupport_Bomb->click();
  run.runUntil([&] { return run.count("TheBomb") == 0; }, 3);
  EXPECT_FLOAT_EQ(hook.fCurrentSpeed, 14.0f);
}

TEST(GameplayHook, TheNextLevelsHookStartsAtRestWhenALevelIsLeftMidThrow) {
  GameplayRun run;
  run.startLevel(7);
  run.beginPlay();
  run.tapField();
  run.step(10);
  ASSERT_TRUE(run.hook()._allowMove);
  run.world.loadScene("Gameplay");  // replay while the hook travels
  run.step(2);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  engine::Vec3 rest = hook._currentPos;
  run.run(1.0f);
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_TRUE(hook.atRest());
  EXPECT_FLOAT_EQ(hook._currentPos.y, rest.y);
  EXPECT_EQ(run.played("sfx_throw_hook"), 1u);  // the one tap of the first level
}

TEST(GameplayHook, AnItemTouchingTheRestingHookIsGrabbedAndScoredOnTheNextTap) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  Module_Holder& hook = run.hook();
  // Move the item into the resting claw.
  engine::Object* probe = run.world.findAll("Probe").front();
  probe->setWorldPosition(hook.object().toWorld({0, -0.36f, 0}));
  run.step();
  EXPECT_FALSE(hook._moveForward);
  ASSERT_TRUE(hook.CURRENT_ITEM);
  EXPECT_TRUE(hook.atRest());
  run.tapField();
  EXPECT_FALSE(run.hook()._allowMove);
  EXPECT_EQ(run.record().iCurrentScore, 100);
}

}  // namespace
