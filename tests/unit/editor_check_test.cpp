// The level check: the computer player's plays of a level at each strength, and the helper
// program the editor runs them in, read without blocking and stopped when it is not wanted.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/child_process.hpp"
#include "engine/log.hpp"
#include "scenes/level_check.hpp"

namespace {

TEST(EditorCheck, EachStrengthPlaysEverySeedAndAnOpenFieldIsWon) {
  // Three nuggets straight below the claw and to either side, plenty of time.
  const char* level = R"({"time": 40, "items": [
    {"definition": "Gold_2", "x": 0, "y": -1},
    {"definition": "Gold_2", "x": -1.2, "y": -1.5},
    {"definition": "Gold_2", "x": 1.2, "y": -1.5}]})";
  std::map<std::string, int> plays, wins;
  std::vector<uint64_t> seeds;
  ASSERT_TRUE(scenes::checkLevel(TARNWICK_RESOURCES, std::nullopt, level, 2,
                                 [&](const scenes::CheckPlay& p) {
                                   plays[p.strength] += 1;
                                   wins[p.strength] += p.won ? 1 : 0;
                                   seeds.push_back(p.seed);
                                   EXPECT_EQ(p.target, 300);
                                   EXPECT_EQ(p.won, p.stars >= 1) << p.strength;
                                 }));
  EXPECT_EQ(plays, (std::map<std::string, int>{{"easy", 2}, {"hard", 2}, {"normal", 2}}));
  EXPECT_EQ(wins["hard"], 2);
  EXPECT_EQ(wins["normal"], 2);
  EXPECT_EQ(seeds, (std::vector<uint64_t>{1, 2, 1, 2, 1, 2}));
}

TEST(EditorCheck, ALevelThatDoesNotReadIsNoCheck) {
  std::vector<std::string> lines;
  engine::log::Listener listener(
      [&](engine::log::Level, std::string_view t) { lines.emplace_back(t); });
  int plays = 0;
  EXPECT_FALSE(scenes::checkLevel(TARNWICK_RESOURCES, std::nullopt,
                                  R"({"time": 40, "items": [{"definition": "Nope"}]})", 1,
                                  [&](const scenes::CheckPlay&) { ++plays; }));
  listener.stop();
  EXPECT_EQ(plays, 0);
  EXPECT_FALSE(lines.empty());
}

TEST(EditorCheck, AHelperProgramIsReadLineByLineAndStopped) {
  engine::ChildProcess echo;
  ASSERT_TRUE(echo.start("/bin/sh", {"sh", "-c", "printf 'one\\ntwo\\nthree'; echo ' end'"}));
  EXPECT_EQ(echo.readToEnd(), (std::vector<std::string>{"one", "two", "three end"}));
  EXPECT_FALSE(echo.running());

  engine::ChildProcess slow;
  ASSERT_TRUE(slow.start("/bin/sh", {"sh", "-c", "echo ready; exec sleep 30"}));
  // Reading never waits: a line may not be there yet, and the program runs on.
  std::vector<std::string> got;
  while (got.empty()) got = slow.readLines();
  EXPECT_EQ(got, std::vector<std::string>{"ready"});
  EXPECT_TRUE(slow.running());
  slow.stop();
  EXPECT_FALSE(slow.running());

  {
    engine::log::Listener quiet([](engine::log::Level, std::string_view) {});
    engine::ChildProcess missing;
    EXPECT_FALSE(missing.start("/nonexistent/tarnwick", {"tarnwick"}));
    EXPECT_FALSE(missing.running());
  }
}

}  // namespace
