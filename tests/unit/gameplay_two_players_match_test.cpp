// The two-player match: two hooks on one field, each with its own state and its player's inputs,
// the rules where they meet (a contested item, a TNT blast, aimed bombs), the results of versus
// and co-op, pause, and the player record left as it was.

#include <gtest/gtest.h>

#include "engine/areas.hpp"
#include "gameplay/match_rules.hpp"
#include "player/save_file.hpp"
#include "two_players_harness.hpp"

namespace {

using engine::Key;
using gameplay::MatchMode;
using gameplay::Module_Holder;
using testing_two_players::PairRun;
using GAME_STATUS = core::TheEnumManager::GAME_STATUS;

TEST(TwoPlayers, EachHookThrowsOnlyForItsOwnPlayerAndScoresForThem) {
  PairRun run;
  run.start("Apart", MatchMode::versus);
  // Player 1's keys and half of the field leave player 2's hook at rest, and the other way.
  run.pressKey(Key::s);
  EXPECT_TRUE(run.hook(1)._allowMove);
  EXPECT_FALSE(run.hook(2)._allowMove);
  run.waitHome();
  EXPECT_EQ(run.score(1), 50);
  EXPECT_EQ(run.score(2), 0);

  run.tapWorld(1.5f, -2);  // the right half
  EXPECT_TRUE(run.hook(2)._allowMove);
  EXPECT_FALSE(run.hook(1)._allowMove);
  run.waitHome();
  EXPECT_EQ(run.score(1), 50);
  EXPECT_EQ(run.score(2), 50);
  EXPECT_EQ(run.game().SIDES[0].txtScore->text, "50");
  EXPECT_EQ(run.game().SIDES[1].txtScore->text, "50");
}

TEST(TwoPlayers, KeysAndPadsBelongToTheirPlayer) {
  struct Case {
    const char* what;
    Key key;
    int pad;  // -1: the key
    int player;
  };
  for (Case c : {Case{"S", Key::s, -1, 1}, Case{"left shift", Key::leftShift, -1, 1},
                 Case{"down", Key::down, -1, 2}, Case{"right shift", Key::rightShift, -1, 2},
                 Case{"first pad", Key::count, 0, 1}, Case{"second pad", Key::count, 1, 2}}) {
    SCOPED_TRACE(c.what);
    PairRun run;
    run.start("Apart", MatchMode::versus);
    if (c.pad < 0) {
      run.pressKey(c.key);
    } else {
      run.world.input().pressPad(c.pad, engine::PadButton::a);
      run.step();
      run.world.input().releasePad(c.pad, engine::PadButton::a);
    }
    EXPECT_TRUE(run.hook(c.player)._allowMove);
    EXPECT_FALSE(run.hook(3 - c.player)._allowMove);
  }
}

TEST(TwoPlayers, BothClawsOnOneItemInOneFrameGiveItToPlayerOneAndTheOtherComesHomeEmpty) {
  PairRun run;
  // Mirror angles: both claws reach the middle item in the same frame, at the same distance.
  float angle = gameplay::aimAngle({-1.4f, 3.2f}, {0, 0.8f});
  run.start("Contested", MatchMode::versus, angle, -angle);
  run.world.input().pressKey(Key::s);
  run.world.input().pressKey(Key::down);
  run.step();
  run.waitHome();
  EXPECT_EQ(run.score(1), 50);
  EXPECT_EQ(run.score(2), 0);
  EXPECT_EQ(run.count("Middle"), 0u);
  EXPECT_EQ(run.level().iTotalItemInLevel, 1);  // counted out once
}

TEST(TwoPlayers, OfTwoClawsTouchingOneItemTheNearerTakesIt) {
  PairRun run;
  run.start("Contested", MatchMode::versus);
  engine::Object& middle = *run.world.findAll("Middle").front();
  auto place = [&](int player, float dx) {
    // The claw's circle sits 0.36 below the hook's placement.
    Module_Holder& h = run.hook(player);
    h._allowMove = true;
    h._moveForward = true;
    h.object().setWorldPosition({dx, 0.8f + 0.36f, 0});
  };
  auto& game = run.game();
  place(1, -0.10f);
  place(2, 0.05f);
  EXPECT_FALSE(game.MayGrab(run.hook(1), middle));
  EXPECT_TRUE(game.MayGrab(run.hook(2), middle));
  place(2, 0.10f);  // equal distances: player 1
  EXPECT_TRUE(game.MayGrab(run.hook(1), middle));
  EXPECT_FALSE(game.MayGrab(run.hook(2), middle));
  run.hook(2)._moveForward = false;  // a hook coming home takes nothing and claims nothing
  place(1, -0.10f);
  run.hook(2)._moveForward = false;
  EXPECT_TRUE(game.MayGrab(run.hook(1), middle));
  middle.remove();  // taken in this frame by the other hook
  EXPECT_FALSE(game.MayGrab(run.hook(1), middle));
  run.step();  // the removal goes through before the world does
}

TEST(TwoPlayers, ATntBlastMakesTheOtherHookDropItsCatchAndClearsTheItemsAround) {
  PairRun run;
  float angle2 = gameplay::aimAngle({1.4f, 3.2f}, {-0.6f, 0.4f});
  run.start("Blast", MatchMode::versus, 0, angle2);
  run.pressKey(Key::down);
  run.runUntil([&] { return run.hook(2).CURRENT_ITEM != nullptr; }, 2);
  ASSERT_TRUE(run.hook(2).CURRENT_ITEM);  // player 2 reels in "Carried"
  run.pressKey(Key::s);                   // player 1 goes for the TNT
  run.runUntil([&] { return run.count("Boom") == 0; }, 2);
  run.step();
  EXPECT_FALSE(run.hook(2).CURRENT_ITEM);
  EXPECT_FALSE(run.hook(2)._moveForward);
  EXPECT_EQ(run.count("Near"), 0u);
  run.waitHome();
  EXPECT_EQ(run.score(1), 0);
  EXPECT_EQ(run.score(2), 0);
  EXPECT_EQ(run.count("Spare"), 1u);
}

TEST(TwoPlayers, EachPlayerHasOneBombAndItHitsOnlyTheirOwnHook) {
  PairRun run;
  run.start("Apart", MatchMode::versus);
  run.pressKey(Key::s);
  run.pressKey(Key::down);
  run.runUntil([&] { return run.hook(1).CURRENT_ITEM && run.hook(2).CURRENT_ITEM; }, 2);
  run.pressKey(Key::w);  // player 1's bomb
  run.runUntil([&] { return !run.hook(1).CURRENT_ITEM; }, 2);
  EXPECT_FALSE(run.hook(1).CURRENT_ITEM);
  EXPECT_TRUE(run.hook(2).CURRENT_ITEM);
  EXPECT_EQ(run.game().SIDES[0].iBomb, 0);
  EXPECT_FALSE(run.game().SIDES[0].buBomb->object().activeInScene());
  run.waitHome();
  run.pressKey(Key::s);
  run.pressKey(Key::w);  // no second bomb
  EXPECT_EQ(run.count("TheBomb"), 0u);
  EXPECT_EQ(run.score(2), 50);
}

TEST(TwoPlayers, ResultsOfVersusCoopAndTheComputer) {
  struct Case {
    MatchMode mode;
    int s1, s2, target;
    int computer;  // the side the computer played, 0 for none
    int winner;
    bool coopWon;
    const char* title;
    const char* line;  // under the scores
  };
  for (Case c :
       {Case{MatchMode::versus, 120, 80, 0, 0, 1, false, "PLAYER 1 WINS!", ""},
        Case{MatchMode::computer, 80, 120, 0, 2, 2, false, "COMPUTER WINS!",
             "COMPUTER: HARD, RIGHT"},
        Case{MatchMode::computer, 120, 80, 0, 1, 1, false, "COMPUTER WINS!",
             "COMPUTER: HARD, LEFT"},
        // The person on the right beats the computer on the left.
        Case{MatchMode::computer, 80, 120, 0, 1, 2, false, "PLAYER 2 WINS!",
             "COMPUTER: HARD, LEFT"},
        Case{MatchMode::computer, 90, 90, 0, 2, 0, false, "DRAW!", "COMPUTER: HARD, RIGHT"},
        Case{MatchMode::versus, 90, 90, 0, 0, 0, false, "DRAW!", ""},
        Case{MatchMode::coop, 16, 15, 100, 0, 0, true, "YOU WIN!", ""},
        Case{MatchMode::coop, 15, 15, 100, 0, 0, false, "GAME OVER", ""}}) {
    auto r = gameplay::decideMatch(c.mode, c.s1, c.s2, c.target);
    r.computer = c.computer;
    r.strength = c.computer ? "HARD" : "";
    EXPECT_EQ(r.winner, c.winner) << c.title;
    EXPECT_EQ(r.coopWon, c.coopWon) << c.title;
    EXPECT_EQ(r.title(), c.title);
    EXPECT_EQ(r.computerLine(), c.line) << c.title;
  }
}

TEST(TwoPlayers, TimeUpShowsTheResultPanelWithBothScores) {
  PairRun run;
  run.start("Apart", MatchMode::coop);
  run.pressKey(Key::s);
  run.waitHome();
  auto& game = run.game();
  game.fCurrentTime = 0.01f;
  run.step(2);
  ASSERT_TRUE(game.result());
  EXPECT_TRUE(game.result()->coopWon);  // 50 of the shared target of 100
  EXPECT_FALSE(game.objResult->activeInScene());
  run.run(1.6f);
  EXPECT_TRUE(game.objResult->activeInScene());
  EXPECT_EQ(game.txtTitle->text, "YOU WIN!");
  EXPECT_EQ(game.txtResult1->text, "50");
  EXPECT_EQ(game.txtResult2->text, "0");
  // The hooks no longer move once the match is decided.
  run.pressKey(Key::down);
  EXPECT_FALSE(run.hook(2)._allowMove);
}

TEST(TwoPlayers, AnEmptyFieldEndsTheMatchOnlyOnceBothHooksAreHome) {
  PairRun run;
  run.start("Apart", MatchMode::versus);
  run.pressKey(Key::s);
  run.run(0.3f);
  run.pressKey(Key::down);
  run.runUntil([&] { return !run.hook(1)._allowMove; }, 4);
  EXPECT_EQ(run.level().iTotalItemInLevel, 0);
  EXPECT_TRUE(run.hook(2)._allowMove);  // still reeling its catch home
  EXPECT_FALSE(run.game().result());
  run.waitHome();
  ASSERT_TRUE(run.game().result());
  EXPECT_EQ(run.game().result()->title(), "DRAW!");
}

TEST(TwoPlayers, PauseStopsTheClockAndBothHooksUntilResumed) {
  PairRun run;
  run.start("Apart", MatchMode::versus);
  run.pressKey(Key::s);
  run.pressKey(Key::p);
  EXPECT_TRUE(run.ui().isShowing());
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::pausing);
  float time = run.game().fCurrentTime;
  engine::Vec3 claw = run.hook(1)._currentPos;
  run.pressKey(Key::down);
  run.run(1);
  EXPECT_EQ(run.game().fCurrentTime, time);
  EXPECT_EQ(run.hook(1)._currentPos.y, claw.y);
  EXPECT_FALSE(run.hook(2)._allowMove);
  run.ui().HidePopup(core::POP_UP::pause);
  run.step(2);
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::playing);
  EXPECT_LT(run.game().fCurrentTime, time);
  EXPECT_NE(run.hook(1)._currentPos.y, claw.y);
}

TEST(TwoPlayers, AMatchLeavesThePlayerRecordAsItWas) {
  PairRun run;
  auto& record = run.record();
  record.GEM(33);
  record.BOMB = 2;
  record.iCurrentScore = 140;
  const std::string before = player::SerializePlayer(record);
  run.start("Apart", MatchMode::versus);
  run.pressKey(Key::s);
  run.pressKey(Key::down);
  run.pressKey(Key::up);  // player 2's bomb
  run.waitHome();
  run.game().fCurrentTime = 0.01f;
  run.run(2);
  ASSERT_TRUE(run.game().objResult->activeInScene());
  run.world.loadScene("Menu");  // the scene ends as the home button would end it
  run.step(2);
  EXPECT_EQ(player::SerializePlayer(record), before);
}

}  // namespace

namespace {

TEST(TwoPlayers, ReplayStartsAFreshMatchInTheSameMode) {
  PairRun run;
  run.start("Apart", MatchMode::coop);
  run.pressKey(Key::s);
  run.pressKey(Key::up);  // player 2's bomb, at a resting hook
  run.run(0.5f);
  auto& game = run.game();
  game.fCurrentTime = 0.01f;
  run.run(2);
  ASSERT_TRUE(game.objResult->activeInScene());
  game.SetButton(game.buReplay.get());
  run.run(0.5f);
  EXPECT_FALSE(game.result());
  EXPECT_EQ(game.mode(), MatchMode::coop);
  EXPECT_GT(run.level().iTotalValueOfLevel, 0);  // the new level counts into its own totals
  EXPECT_GT(run.level().iTotalItemInLevel, 0);
  for (int p : {1, 2}) {
    EXPECT_EQ(run.score(p), 0);
    EXPECT_EQ(game.SIDES[p - 1].iBomb, 1);
    EXPECT_FALSE(run.hook(p)._allowMove);
  }
  EXPECT_GT(game.fCurrentTime, 10);
}

TEST(TwoPlayers, TheComputerChangesSidesWithEveryMatchAndTheResultSaysWhich) {
  PairRun run;
  run.start("Apart", MatchMode::computer);
  auto& game = run.game();
  auto playsSide = [&](int computer) {
    EXPECT_TRUE(game.SIDES[computer - 1].computer->object().activeInScene());
    EXPECT_FALSE(game.SIDES[2 - computer].computer->object().activeInScene());
    // The person's bomb button is shown, the computer's is not.
    EXPECT_FALSE(game.SIDES[computer - 1].buBomb->object().activeInScene());
    EXPECT_TRUE(game.SIDES[2 - computer].buBomb->object().activeInScene());
  };
  playsSide(2);
  game.fCurrentTime = 0.01f;
  run.run(2);
  ASSERT_TRUE(game.result());
  EXPECT_EQ(game.result()->computer, 2);
  EXPECT_EQ(game.txtResultTeam->text, "COMPUTER: NORMAL, RIGHT");
  game.SetButton(game.buReplay.get());
  run.run(0.5f);
  EXPECT_FALSE(game.result());
  playsSide(1);
}

}  // namespace
