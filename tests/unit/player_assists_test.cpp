// The player's language and assists: stored in the prefs store, laid onto the world at start,
// off by default, and a stored value the game does not know read as the default.

#include <gtest/gtest.h>

#include <cstdlib>

#include "managers_harness.hpp"
#include "player/assists.hpp"

namespace {

using player::assists::Switch;
using testing_managers::GameRun;

// Two GameRun objects on one folder stand for a quit and a restart. The first lives in its own
// block, so its world is shut down before the second opens the same prefs.json.
TEST(Assists, EveryAssistIsOffUntilChosenAndAChoiceSurvivesARestart) {
  auto dir = testing_managers::freshDataDir();
  {
    GameRun run(dir);
    player::assists::apply(run.world);
    for (Switch s :
         {Switch::reduced_motion, Switch::large_text, Switch::high_contrast, Switch::sound_cues})
      EXPECT_FALSE(player::assists::isOn(run.world, s));
    EXPECT_EQ(player::assists::speed(run.world), 100);
    player::assists::set(run.world, Switch::large_text, true);
    player::assists::set(run.world, Switch::sound_cues, true);
    player::assists::setSpeed(run.world, 70);
    // The refusal shows after the restart: the clock reads 0.7 from the 70 chosen before, so the
    // 50 neither replaced it nor reset it.
    player::assists::setSpeed(run.world, 50);  // not a pace the game offers: refused
    player::assists::setLanguage(run.world, "ru");
  }
  GameRun again(dir);
  player::assists::apply(again.world);
  EXPECT_FLOAT_EQ(again.world.textScale, player::assists::kLargeTextScale);
  EXPECT_TRUE(again.world.soundCues);
  EXPECT_FALSE(again.world.highContrast);
  EXPECT_DOUBLE_EQ(again.world.clock().speed(), 0.7);
  EXPECT_EQ(again.world.language().code(), "ru");
  EXPECT_EQ(again.world.language().translate("PLAY"), "ИГРАТЬ");
}

TEST(Assists, StoredValuesTheGameDoesNotKnowReadAsTheDefault) {
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"game_speed", "50"},    {"game_speed", "fast"}, {"large_text", "yes"},
               {"high_contrast", "ON"}, {"sound_cues", ""},     {"reduced_motion", "1"}};
  // Each row checks all the settings, not just its own, so a bad value that disturbs another
  // setting fails too.
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    GameRun run(testing_managers::freshDataDir());
    // Pins the language, so the check of PLAY does not depend on the language of the machine that
    // runs the test.
    run.world.prefs().setString("language", "en");
    run.world.prefs().setString(c.key, c.value);
    player::assists::apply(run.world);
    EXPECT_DOUBLE_EQ(run.world.clock().speed(), 1.0);
    EXPECT_FLOAT_EQ(run.world.textScale, 1.0f);
    EXPECT_FALSE(run.world.highContrast || run.world.soundCues || run.world.reducedMotion);
    EXPECT_EQ(run.world.language().translate("PLAY"), "PLAY");
  }
}

TEST(Assists, ALanguageTheGameDoesNotHaveGivesWayToTheSystemsLanguage) {
  GameRun run(testing_managers::freshDataDir());
  run.world.prefs().setString("language", "../../x");
  player::assists::apply(run.world);
  // The expected code comes from the same environment variables the process runs under, so the
  // test holds on any system language.
  EXPECT_EQ(run.world.language().code(),
            engine::Language::fromEnvironment([](const char* name) { return std::getenv(name); }));
}

TEST(Assists, TheCommandLineCanAskForReducedMotionWhateverIsStored) {
  GameRun run(testing_managers::freshDataDir());
  run.world.prefs().setString("reduced_motion", "off");
  // The second argument wins over the stored "off"; the test above calls apply without it, and
  // there the store decides.
  player::assists::apply(run.world, true);
  EXPECT_TRUE(run.world.reducedMotion);
}

}  // namespace
