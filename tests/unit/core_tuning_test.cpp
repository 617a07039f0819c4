// The rules file: the shipped copy gives every number without complaint and is the one the game
// carries; a field missing or wrong in the content's copy keeps the built-in value and says so;
// a file that is gone or unreadable leaves the built-in rules whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tuning.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace {

/// The warnings and errors logged while `f` runs.
std::vector<std::string> logsOf(const std::function<void()>& f) {
  std::vector<std::string> logs;
  engine::log::Listener listener([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) logs.emplace_back(text);
  });
  f();
  listener.stop();
  return logs;
}

TEST(TuningFile, TheShippedFileIsWholeAndIsTheOneBuiltIn) {
  engine::Resources resources;
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  core::Tuning t;
  auto logs = logsOf([&] { t = core::loadTuning(resources); });
  EXPECT_TRUE(logs.empty()) << logs.front();
  const core::Tuning& built = core::builtInTuning();
  EXPECT_EQ(t.hook.swingSpeed, built.hook.swingSpeed);
  EXPECT_EQ(t.computer.hard.aimError, built.computer.hard.aimError);
  // The hook the game plays with swings far faster than it travels.
  EXPECT_GT(t.hook.swingSpeed, 10 * t.hook.moveSpeed);
  // The strengths get harder in every way from easy to hard.
  const auto& c = t.computer;
  EXPECT_GT(c.easy.reaction, c.normal.reaction);
  EXPECT_GT(c.normal.reaction, c.hard.reaction);
  EXPECT_GT(c.easy.aimError, c.normal.aimError);
  EXPECT_GT(c.normal.aimError, c.hard.aimError);
}

TEST(TuningFile, AFaultyFieldKeepsItsBuiltInValueAndNamesItself) {
  const core::Tuning& built = core::builtInTuning();
  struct Case {
    const char* text;
    const char* logged;  // part of the one line expected
    std::function<bool(const core::Tuning&)> holds;
  } cases[] = {
      {R"({"hook": {"swing_speed": -3, "move_speed": 6}})", "'hook.swing_speed'",
       [&](auto& t) {
         return t.hook.swingSpeed == built.hook.swingSpeed && t.hook.moveSpeed == 6;
       }},
      {R"({"hook": {"move_speed": "fast"}})", "'hook.move_speed'",
       [&](auto& t) { return t.hook.moveSpeed == built.hook.moveSpeed; }},
      {R"({"computer": {"easy": {"by_value_only": 1}}})", "'computer.easy.by_value_only'",
       [&](auto& t) { return t.computer.easy.byValueOnly == built.computer.easy.byValueOnly; }},
      {R"({"two_players": 7})", "'two_players' is not an object",
       [&](auto& t) { return t.twoPlayers.winchX == built.twoPlayers.winchX; }},
  };
  for (const auto& c : cases) {
    core::Tuning t;
    auto logs = logsOf([&] { t = core::parseTuning(c.text, "rules.json"); });
    // Every other field is missing too, and says so; the faulty one is among the lines.
    bool named = false;
    for (const auto& line : logs) named = named || line.find(c.logged) != std::string::npos;
    EXPECT_TRUE(named) << c.text;
    EXPECT_TRUE(c.holds(t)) << c.text;
  }
}

TEST(TuningFile, AnUnreadableFileLeavesTheBuiltInRulesWhole) {
  for (const char* text : {"not json", "[1, 2]", ""}) {
    core::Tuning t;
    auto logs = logsOf([&] { t = core::parseTuning(text, "rules.json"); });
    ASSERT_EQ(logs.size(), 1u) << text;
    EXPECT_NE(logs[0].find("the built-in rules serve"), std::string::npos) << logs[0];
    EXPECT_EQ(t.hook.swingSpeed, core::builtInTuning().hook.swingSpeed);
    EXPECT_EQ(t.computer.easy.byValueOnly, core::builtInTuning().computer.easy.byValueOnly);
  }
}

}  // namespace
