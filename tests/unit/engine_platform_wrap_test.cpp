// The message box's text is wrapped, as SDL's own box would make one long line (a content path)
// wider than the screen.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/platform.hpp"

namespace {

TEST(PlatformWrap, LongLinesBreakAtBlanksThenAfterSlashesThenAnywhere) {
  struct Case {
    const char* what;
    std::string text, lines;
  };
  const Case cases[] = {
      {"short enough", "no content", "no content"},
      {"at the last blank", "the game found no content here", "the game\nfound no\ncontent\nhere"},
      {"a line break stays", "a b\ncdefgh", "a b\ncdefgh"},
      {"a path after a slash", "/usr/share/tarnwick", "/usr/\nshare/\ntarnwick"},
      {"no blank nor slash", "abcdefghijkl", "abcdefghij\nkl"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = engine::platform::wrapped(c.text, 10);
    EXPECT_EQ(out, c.lines);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 10u) << line;
  }
}

}  // namespace
