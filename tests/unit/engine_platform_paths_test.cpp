// Where the data folder goes by the XDG rules, whatever the environment holds.

#include <gtest/gtest.h>

#include "engine/platform.hpp"

namespace {

TEST(EnginePlatformPaths, TheDataFolderFollowsTheXdgRulesAndIgnoresPathsNotFromTheRoot) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* account;
    const char* folder;  // "" for none
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/home/a", "/x/data/tarnwick"},
      {nullptr, "/home/p", "/home/a", "/home/p/.local/share/tarnwick"},
      // An empty or relative XDG_DATA_HOME is ignored.
      {"", "/home/p", "/home/a", "/home/p/.local/share/tarnwick"},
      {"data", "/home/p", "/home/a", "/home/p/.local/share/tarnwick"},
      // An empty or relative HOME is no home: the account's serves (not the root folder, not a
      // folder under wherever the game was started).
      {nullptr, "", "/home/a", "/home/a/.local/share/tarnwick"},
      {"", "home/p", "/home/a", "/home/a/.local/share/tarnwick"},
      {"/x/data", "", "/home/a", "/x/data/tarnwick"},
      {nullptr, nullptr, "/home/a", "/home/a/.local/share/tarnwick"},
      {nullptr, "", "", ""},
      {"rel", "rel", "rel", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    auto folder = engine::platform::xdgDataFolder(c.xdg, c.home, c.account, "tarnwick");
    if (*c.folder == 0) {
      EXPECT_FALSE(folder) << folder->string();
    } else {
      ASSERT_TRUE(folder);
      EXPECT_EQ(folder->string(), c.folder);
    }
  }
}

}  // namespace
