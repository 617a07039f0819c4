// The gameplay controller in a running gameplay scene: set-up, countdown and timer, the end of a
// level, score bar and star marks, the clock and bomb buttons, pause, and the end of the scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/the_sound_manager.hpp"
#include "engine/ui.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay_harness.hpp"

namespace {

using gameplay::LevelConfig;
using testing_gameplay::GAME_STATUS;
using testing_gameplay::GameplayRun;
using testing_gameplay::MainCode_Gameplay;
using testing_gameplay::Module_Holder;
using POP_UP = core::POP_UP;

// An unset reference counts as dark; the short circuit keeps activeSelf from being called through
// it.
bool lit(const engine::Ref<engine::Object>& mark) {
  return mark && mark->activeSelf();
}

// Adds the three answers as 0 or 1, so it tells how many marks are lit, not which ones.
int litMarks(MainCode_Gameplay& g) {
  auto& bar = g.m_SliderOfScore;
  return lit(bar.objStar1) + lit(bar.objStar2) + lit(bar.objStar3);
}

TEST(GameplayController, SetsTheLevelUpPausedWithTheFullTimeShown) {
  GameplayRun run;
  // A leftover score goes in before the scene loads, so the zeros checked below must come from the
  // level's set-up and not from a fresh record.
  run.record().iCurrentScore = 777;
  run.startLevel(1);  // one item of 100, 90 seconds
  auto& g = run.game();
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::pausing);
  EXPECT_FALSE(g.ALLOW_GAME);
  EXPECT_EQ(g.txtLevel->text, "LEVEL 1");
  EXPECT_EQ(g.txtScoreTarget->text, "100");
  EXPECT_EQ(g.txtCurrentScore->text, "0");
  EXPECT_EQ(run.record().iCurrentScore, 0);
  EXPECT_FLOAT_EQ(g.fCurrentTime, 90.0f);
  EXPECT_FLOAT_EQ(g.m_SliderOfTime.fMaxTime, 90.0f);
  EXPECT_EQ(g.m_SliderOfTime.txtTime->text, "1:30");
  EXPECT_EQ(g.m_SliderOfTime.txtTime->color, gameplay::kTimerCyan);
  EXPECT_FALSE(g.imaBACKGROUND->picture.empty());
  EXPECT_EQ(g.imaBACKGROUND->picture, run.level()._spriteBg);

  // Paused until the target board closes: nothing counts down meanwhile.
  run.run(0.5f);
  EXPECT_FLOAT_EQ(g.fCurrentTime, 90.0f);
  // runUntil gives the world clock, not the time waited: the half second already run counts
  // towards the 1.0 expected here.
  double shownAt = run.runUntil([&] { return run.ui().isShowing(); }, 2);
  EXPECT_NEAR(shownAt, 1.0, 3 * GameplayRun::kDt);
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::pausing);

  // Closing it starts the countdown at once and lets the hook move half a second later.
  run.ui().HidePopup(POP_UP::target);
  // Checked without a step in between: the status must change inside HidePopup itself, while
  // ALLOW_GAME is a separate flag that follows later.
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::playing);
  EXPECT_FALSE(g.ALLOW_GAME);
  run.step();
  EXPECT_LT(g.fCurrentTime, 90.0f);
  // The board was closed in the frame it appeared, so shownAt also serves as the moment of
  // closing; the single step taken above is part of the measured half second.
  double allowedAt = run.runUntil([&] { return g.ALLOW_GAME; }, 1);
  EXPECT_NEAR(allowedAt - shownAt, 0.5, 3 * GameplayRun::kDt);
}

TEST(GameplayController, TheDailyChallengeIsNamedByItsDayOnTheBarAndTheTargetBoard) {
  GameplayRun run;
  // Date and daily flag are set before the scene loads, because the name is written while the
  // level and its board are set up. Only month and day go into it, not the year.
  run.world.fixDate("2027-03-09");
  run.record().bDaily = true;
  run.startLevel(1);
  run.runUntil([&] { return run.ui().isShowing(); }, 2);
  EXPECT_EQ(run.game().txtLevel->text, "DAILY 03-09");
  auto boards = run.world.findAll("target");
  ASSERT_EQ(boards.size(), 1u);
  auto* title = boards[0]->find("panel/txtLevel");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get<engine::Text>()->text, "DAILY 03-09") << "not a level number";
}

TEST(GameplayController, TimerTextAndColour) {
  GameplayRun run;
  run.startLevel(1);
  auto& timer = run.game().m_SliderOfTime;
  struct Case {
    float seconds;
    const char* text;
    bool red;
  };
  // The text cuts fractions off, so 75.9 shows 1:15, but the colour goes by the uncut value: 10.01
  // and 10.0 both read 0:10, and only the second is red. Minutes are not padded, seconds take two
  // digits.
  const Case cases[] = {
      {90.0f, "1:30", false},  {75.9f, "1:15", false}, {600.0f, "10:00", false},
      {10.01f, "0:10", false}, {10.0f, "0:10", true},  {9.5f, "0:09", true},
      {0.4f, "0:00", true},    {0.0f, "0:00", true},
  };
  for (const Case& c : cases) {
    timer.ShowTimer(c.seconds);
    EXPECT_EQ(timer.txtTime->text, c.text) << c.seconds;
    EXPECT_EQ(timer.txtTime->color, c.red ? gameplay::kTimerRed : gameplay::kTimerCyan)
        << c.seconds;
  }
  // Below zero the text stays as it was.
  timer.ShowTimer(65.0f);
  // The 65 just before gives a known cyan 1:05. The last case left a red 0:00, against which an
  // ignored negative time could not be told from one clamped to zero.
  timer.ShowTimer(-0.5f);
  EXPECT_EQ(timer.txtTime->text, "1:05");
  EXPECT_EQ(timer.txtTime->color, gameplay::kTimerCyan);
}

TEST(GameplayController, TimeRunningOutDecidesByTheWinRatio) {
  struct Case {
    int level;  // level 1 totals 100, level 2 totals 10
    int score;
    GAME_STATUS result;
  };
  // Exactly three tenths of the total loses on level 1 and wins on level 2. Both rows hold only
  // with the present floating-point product, so a switch to, say, whole percentages would break
  // one of them.
  const Case cases[] = {
      {1, 30, GAME_STATUS::gameover},  // 100 × 0.3 rounds above 30
      {1, 31, GAME_STATUS::win},
      {2, 3, GAME_STATUS::win},
      {2, 2, GAME_STATUS::gameover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", score " << c.score);
    GameplayRun run;
    run.startLevel(c.level);
    run.beginPlay();
    auto& g = run.game();
    // The score is written straight into the record and the hook is never thrown, so the item
    // stays in the field and only the timer can end the level.
    run.record().iCurrentScore = c.score;
    g.fCurrentTime = 0.05f;
    run.runUntil([&] { return g.eGAME_STATUS != GAME_STATUS::playing; }, 1);
    EXPECT_EQ(g.eGAME_STATUS, c.result);
    // The time bar is full and the timer stopped at its last shown value.
    EXPECT_FLOAT_EQ(g.m_SliderOfTime.imaBar->fill, 1.0f);
    double endedAt = run.world.time().time;
    POP_UP popup = c.result == GAME_STATUS::win ? POP_UP::win : POP_UP::gameover;
    // The popup is found by using its enum value as the index into the table. Watching this one
    // object, and not isShowing, makes the wait fail if the other result popup comes up.
    engine::Object* o = run.ui().LIST_POP_UP[static_cast<size_t>(popup)].objPopup.get();
    double shownAt = run.runUntil([&] { return o->activeSelf(); }, 3);
    EXPECT_NEAR(shownAt - endedAt, 1.5, 2 * GameplayRun::kDt);
    // Showing the result pauses the level.
    EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::pausing);
  }
}

TEST(GameplayController, ScoreBarFillsAndLightsStarMarksThatStayLit) {
  GameplayRun run;
  run.startLevel(1);  // total 100
  auto& g = run.game();
  struct Step {
    int score;
    int marks;
    float fill;
  };
  // The first three pairs of scores sit on either side of a mark's threshold: 30 and 31, 57 and
  // 58, 82 and 83. The order of the rows matters because marks stay lit: the final 10 expects
  // three marks only because 83 came before it.
  const Step steps[] = {
      {30, 0, 0.30f}, {31, 1, 0.31f}, {57, 1, 0.57f}, {58, 2, 0.58f},
      {82, 2, 0.82f}, {83, 3, 0.83f}, {150, 3, 1.0f},  // beyond the total the bar is full
      {10, 3, 0.10f},                                  // marks never go out again
  };
  for (const Step& s : steps) {
    run.record().iCurrentScore = s.score;
    // The record must be written before the event is posted: bar, marks and total are read from
    // the record, while the 5 carried by the event is only shown as the gain. That is why the
    // effect text is +5 whatever the score.
    core::ThEventManager::PostEvent_OnUpdateScore(5);
    EXPECT_EQ(litMarks(g), s.marks) << s.score;
    EXPECT_FLOAT_EQ(g.m_SliderOfScore.imaBar->fill, s.fill) << s.score;
    EXPECT_EQ(g.txtCurrentScore->text, std::to_string(s.score));
  }
  EXPECT_EQ(g.txtEffectScore->text, "+5");
}

// The same 3 of 10 wins when the time runs out, yet lights nothing here. Win and first mark are
// therefore two different comparisons; making them share one would break this test or the one for
// the win ratio.
TEST(GameplayController, ThreeTenthsOfTenWinsWithoutAMark) {
  GameplayRun run;
  run.startLevel(2);  // total 10
  run.record().iCurrentScore = 3;
  core::ThEventManager::PostEvent_OnUpdateScore(3);
  EXPECT_EQ(litMarks(run.game()), 0);
}

TEST(GameplayController, ClockAddsFifteenSecondsAndCountsDown) {
  GameplayRun run;
  run.record().CLOCK = 2;
  run.startLevel(1);  // 90 seconds
  run.beginPlay();
  auto& g = run.game();
  ASSERT_TRUE(g.m_Support.Skill_Clock->activeSelf());
  auto* count = g.buSupport_Time->object().getInChildren<engine::Text>();
  EXPECT_EQ(count->text, "2");

  // With 5 seconds left: 20, and a bar that shows less time used.
  g.fCurrentTime = 5;
  // The bar is redrawn by a frame, not by the click, so a step comes before each reading of its
  // fill. This step also takes one frame off the 5 seconds, hence the kDt in the sum below.
  run.step();
  float fullBefore = g.m_SliderOfTime.imaBar->fill;
  g.buSupport_Time->click();
  EXPECT_FLOAT_EQ(g.fCurrentTime, 5 - GameplayRun::kDt + 15);
  EXPECT_EQ(run.played("sfx_add_time"), 1u);
  EXPECT_EQ(run.played("ui_click_next"), 1u);  // the button's own click only
  EXPECT_EQ(run.record().CLOCK, 1);
  EXPECT_EQ(count->text, "1");
  EXPECT_TRUE(g.m_Support.Skill_Clock->activeSelf());
  run.step();
  EXPECT_EQ(run.count("EffAddTime"), 1u);
  EXPECT_LT(g.m_SliderOfTime.imaBar->fill, fullBefore);

  // With more than the full time left the bar stays empty; the last clock hides its icon.
  g.fCurrentTime = 85;
  // No step separates setting 85 from the click, so the sum is exactly 100. The maximum stays 90;
  // the share of time used would be below zero, and the bar is held at 0.
  g.buSupport_Time->click();
  EXPECT_FLOAT_EQ(g.fCurrentTime, 100);
  EXPECT_FLOAT_EQ(g.m_SliderOfTime.fMaxTime, 90);
  run.step();
  EXPECT_FLOAT_EQ(g.m_SliderOfTime.imaBar->fill, 0.0f);
  EXPECT_EQ(run.record().CLOCK, 0);
  EXPECT_EQ(count->text, "0");
  EXPECT_FALSE(g.m_Support.Skill_Clock->activeSelf());

  // Without clocks the function plays nothing and changes nothing.
  float left = g.fCurrentTime;
  // Called directly, not through the button, to test the function's own check for an empty stock.
  // The two sounds counted below are those of the two clicks above.
  g.m_Support.Function_Skill_Clock();
  EXPECT_FLOAT_EQ(g.fCurrentTime, left);
  EXPECT_EQ(run.played("sfx_add_time"), 2u);
}

TEST(GameplayController, SupportIconsShowWhatWasBought) {
  GameplayRun run;
  // Zero, one and several are covered here; the lucky, diamond and book counts are not set, so
  // their icons must stay hidden on a new player's record.
  auto& p = run.record();
  p.BOMB = 0;
  p.CLOCK = 4;
  p.GOLD_WATER = 1;
  p.ZIPPER = 3;
  run.startLevel(1);
  auto& s = run.game().m_Support;
  EXPECT_FALSE(s.Skill_Boom->activeSelf());
  EXPECT_TRUE(s.Skill_Clock->activeSelf());
  EXPECT_EQ(s.Skill_Clock->getInChildren<engine::Text>()->text, "4");
  EXPECT_TRUE(s._Skill_Gold->activeSelf());
  EXPECT_TRUE(s.Skill_Zipper->activeSelf());
  EXPECT_FALSE(s.Skill_Lucky->activeSelf());
  EXPECT_FALSE(s.Skill_Diamond->activeSelf());
  EXPECT_FALSE(s.Skill_Book->activeSelf());
}

TEST(GameplayController, PauseStopsCountdownAndHookAndResumesBothAtOnce) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  auto& g = run.game();
  run.tapField();
  run.step(5);  // the hook is on its way
  Module_Holder& hook = run.hook();
  ASSERT_TRUE(hook._allowMove);

  g.buPause->click();
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::pausing);
  EXPECT_TRUE(run.ui().isShowing());
  float time = g.fCurrentTime;
  engine::Vec3 where = hook._currentPos;
  run.run(1.0f);
  EXPECT_FLOAT_EQ(g.fCurrentTime, time);
  // beginPlay left the hook at angle 0, so the throw goes straight down and y alone shows whether
  // it moved.
  EXPECT_FLOAT_EQ(hook._currentPos.y, where.y);
  // A tap while paused is not read at all.
  size_t throws = run.played("sfx_throw_hook");
  run.tapField();
  EXPECT_EQ(run.played("sfx_throw_hook"), throws);

  run.ui().HidePopup(POP_UP::pause);
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::playing);
  // One step is enough: unlike after the target board, there is no half second of waiting before
  // the hook may move.
  run.step();
  EXPECT_LT(g.fCurrentTime, time);
  EXPECT_LT(hook._currentPos.y, where.y);
}

TEST(GameplayController, SwimmersHoldStillWhileTheLevelIsPaused) {
  GameplayRun run;
  run.startLevel(1);
  auto& fish = run.world.spawn(engine::Object::make("Fish"));
  fish.add<gameplay::Module_FishingMove>();
  run.step();
  const engine::Vec3 start = fish.position;
  run.run(0.5f);  // the target board is still to come: the level waits, paused
  EXPECT_FLOAT_EQ(fish.position.x, start.x);
  run.beginPlay();
  run.run(0.2f);
  const engine::Vec3 swum = fish.position;
  EXPECT_NE(swum.x, start.x);
  run.game().buPause->click();
  run.run(1.0f);
  EXPECT_FLOAT_EQ(fish.position.x, swum.x);
  EXPECT_FLOAT_EQ(fish.position.y, swum.y);
  run.ui().HidePopup(POP_UP::pause);
  run.step();
  EXPECT_NE(fish.position.x, swum.x);
}

TEST(GameplayController, PauseButtonSilencesEffectsBeforeShowingThePopup) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.tapField();
  run.runUntil([&] { return !run.hook()._moveForward; }, 3);  // carrying: the pull loop plays
  ASSERT_TRUE(audio::TheSoundManager::Instance->bPlaying);
  size_t pushes = run.played("sfx_push");
  run.game().buPause->click();
  // The wait has to be longer than the gap between two pushes, or the unchanged count would prove
  // nothing.
  run.run(1.5f);
  EXPECT_EQ(run.played("sfx_push"), pushes);  // the loop has been stopped
  EXPECT_TRUE(run.ui().LIST_POP_UP[static_cast<size_t>(POP_UP::pause)].objPopup->activeSelf());
}

TEST(GameplayController, ClosingTheResultAfterTheEndEndsTheLevelAgain) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  auto& g = run.game();
  g.fCurrentTime = 0.02f;
  run.runUntil([&] { return run.ui().isShowing(); }, 3);
  ASSERT_EQ(g.eGAME_STATUS, GAME_STATUS::pausing);
  // Hiding the popup sets the status back to playing while the timer is still used up. The next
  // step therefore decides the level anew, and the result popup returns after its usual 1.5
  // seconds, which the 1.6 below covers.
  run.ui().HidePopup(POP_UP::gameover);
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::playing);
  run.step();
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::gameover);
  run.run(1.6f);
  EXPECT_TRUE(run.ui().LIST_POP_UP[static_cast<size_t>(POP_UP::gameover)].objPopup->activeSelf());
}

TEST(GameplayController, ExplosionOnlyInTheGameplayScene) {
  GameplayRun run;
  run.startLevel(1);
  auto& g = run.game();
  g.Explosion({1, 1});
  run.step();
  ASSERT_EQ(run.count("Explosion"), 1u);
  EXPECT_FLOAT_EQ(run.world.findAll("Explosion").front()->worldPosition().x, 1.0f);
  EXPECT_EQ(run.played("sfx_explosion"), 1u);
  // Once a change to another scene is asked for, the gameplay scene is no longer current.
  run.ui().LoadScene(core::SCENE::Menu);
  g.Explosion({2, 1});
  run.step();
  EXPECT_EQ(run.count("Explosion"), 1u);
  EXPECT_EQ(run.played("sfx_explosion"), 1u);
}

TEST(GameplayController, EndOfSceneClearsOneLevelItemsAndSaves) {
  GameplayRun run;
  auto& p = run.record();
  p.LUCKY_LOVER = p.GOLD_WATER = p.DIAMOND_WATER = p.ZIPPER = p.BOOK = 1;
  p.BOMB = 2;
  p.CLOCK = 5;
  run.startLevel(1);
  run.world.loadScene("Menu");
  run.step();
  EXPECT_FALSE(MainCode_Gameplay::Instance);
  auto saved = player::ThePlayerDataManager::Instance->DeserialzerPlayerData();
  ASSERT_TRUE(saved);
  // Both the live record and the one read back from storage are checked: if saving came before
  // clearing, only the stored copy would still hold the ones.
  for (const auto* r : {&run.record(), &*saved}) {
    EXPECT_EQ(r->LUCKY_LOVER, 0);
    EXPECT_EQ(r->GOLD_WATER, 0);
    EXPECT_EQ(r->DIAMOND_WATER, 0);
    EXPECT_EQ(r->ZIPPER, 0);
    EXPECT_EQ(r->BOOK, 0);
    EXPECT_EQ(r->BOMB, 2);
    EXPECT_EQ(r->CLOCK, 5);
  }
  // After the scene no controller hears the score.
  core::ThEventManager::PostEvent_OnUpdateScore(10);
}

TEST(GameplayController, QuittingDuringALevelSavesWithoutTheOneLevelItems) {
  std::filesystem::path dir;
  {
    GameplayRun run;
    dir = run.world.dataDir();
    auto& p = run.record();
    p.ZIPPER = p.BOOK = 2;
    p.BOMB = 7;
    run.startLevel(1);
  }  // the game quits in the middle of the level
  // A plain GameRun on the same directory, since GameplayRun would start with a fresh one. The
  // managers must then be spawned by hand to load the saved record.
  testing_managers::GameRun again(dir);
  scenes::spawnManagers(again.world);
  auto& r = player::ThePlayerDataManager::Instance->MAIN_PLAYER;
  EXPECT_EQ(r.ZIPPER, 0);
  EXPECT_EQ(r.BOOK, 0);
  EXPECT_EQ(r.BOMB, 7);
}

TEST(GameplayController, ReplayAfterAHighScoreStartsFromZero) {
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  run.throwAndWaitHome();
  ASSERT_EQ(run.record().iCurrentScore, 100);
  auto* firstLevel = &run.level();
  run.ui().LoadScene(core::SCENE::Gameplay);
  // Instance is tested first because level() dereferences it and it can be empty during the
  // change. The old pointer is only compared, never followed.
  run.runUntil([&] { return LevelConfig::Instance && &run.level() != firstLevel; }, 2);
  run.step();
  EXPECT_EQ(run.record().iCurrentScore, 0);
  EXPECT_EQ(run.level().iTotalItemInLevel, 1);
  EXPECT_EQ(run.level().iTotalValueOfLevel, 100);
  EXPECT_EQ(run.game().txtCurrentScore->text, "0");
  EXPECT_EQ(run.game().eGAME_STATUS, GAME_STATUS::pausing);
}

TEST(GameplayController, EndlessModeDrawsAnExistingLevel) {
  GameplayRun run;
  run.record().eMode = core::TheEnumManager::MODE::endless;
  int total = player::ThePlayerDataManager::Instance->TOTAL_LEVEL;
  ASSERT_GE(total, 7);
  // The level is drawn at random, so it is tried several times. startLevel writes index 0, which
  // the set-up replaces; the index counts from 0 and the text from 1, so index 6 reads LEVEL 7.
  for (int i = 0; i < 6; ++i) {
    run.startLevel(1);
    int index = run.record().iCurrentLevel;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, total);
    EXPECT_EQ(run.game().txtLevel->text, "LEVEL " + std::to_string(index + 1));
  }
}

}  // namespace

namespace {

TEST(GameplayController, ADecidedLevelIgnoresPauseBombAndClock) {
  // Between the end and the result popup nothing can be spent for nothing, and no pause popup
  // offers a way out that would leave the result unrecorded.
  GameplayRun run;
  run.record().BOMB = run.record().CLOCK = 2;
  run.startLevel(1);
  run.beginPlay();
  auto& g = run.game();
  run.record().iCurrentScore = 100;
  g.fCurrentTime = 0.02f;
  // Stops in the frame of the win, well before the result popup is due, so the three clicks fall
  // into the gap between them.
  run.runUntil([&] { return g.eGAME_STATUS == GAME_STATUS::win; }, 1);
  const float time = g.fCurrentTime;
  g.buPause->click();
  g.buSupport_Bomb->click();
  g.buSupport_Time->click();
  EXPECT_FALSE(run.ui().isShowing());
  EXPECT_EQ(run.record().BOMB, 2);
  EXPECT_EQ(run.record().CLOCK, 2);
  EXPECT_FLOAT_EQ(g.fCurrentTime, time);
  EXPECT_EQ(run.played("ui_click_next"), 0u);
}

TEST(GameplayController, ALevelBeingLeftStopsDuringTheFade) {
  // Replay from the pause popup hides it while the fade runs: the level must not play on.
  GameplayRun run;
  run.startLevel(1);
  run.beginPlay();
  auto& g = run.game();
  g.buPause->click();
  run.ui().LoadScene(core::SCENE::Gameplay);
  // Hiding the pause popup normally resumes play; here the scene change was asked for first, and
  // that must keep the level paused.
  run.ui().HidePopup(POP_UP::pause);
  const float time = g.fCurrentTime;
  // Must stay shorter than the fade: g belongs to the scene being left and is still read
  // afterwards.
  run.run(0.4f);
  EXPECT_EQ(g.eGAME_STATUS, GAME_STATUS::pausing);
  EXPECT_FLOAT_EQ(g.fCurrentTime, time);
  run.tapField();
  EXPECT_EQ(run.played("sfx_throw_hook"), 0u);
}

}  // namespace
