// Fitting a text to its box: wrapping at spaces, lines the text breaks itself, shrinking while a
// word or the lines do not fit, and the floor below which a text counts as overflowing.

#include <gtest/gtest.h>

#include <string>

#include "engine/text_fit.hpp"

namespace {

using engine::fitText;

/// A font whose every character is half the size wide and whose lines are the size high.
const engine::TextMeasure kHalfWidth{
    [](std::string_view line, int size) { return static_cast<int>(line.size()) * size / 2; },
    [](int size) { return size; }};

TEST(TextFit, WrapsAndShrinksOnlyAsFarAsNeeded) {
  struct Case {
    const char* what;
    const char* text;
    int size, w, h;
    int fittedSize;
    const char* lines;
    bool fits;
  } cases[] = {
      {"fits as it is", "GOLD", 20, 100, 40, 20, "GOLD", true},
      {"wraps at the space", "GOLD BAR", 20, 50, 40, 20, "GOLD\nBAR", true},
      {"keeps its own breaks", "A\nB", 20, 100, 40, 20, "A\nB", true},
      {"keeps a leading space on a line", "A \n B", 20, 100, 40, 20, "A \n B", true},
      {"a long word shrinks", "ABCDEFGHIJ", 20, 90, 40, 18, "ABCDEFGHIJ", true},
      {"too many lines shrink", "AB CD EF", 20, 30, 40, 13, "AB\nCD\nEF", true},
      {"too long even at the floor", "ABCDEFGHIJKLMNOPQRST", 20, 90, 40, 12, "ABCDEFGHIJKLMNOPQRST",
       false},
      {"no width: no wrapping", "GOLD BAR BONE", 20, 0, 40, 20, "GOLD BAR BONE", true},
      {"no height: any number of lines", "AB CD EF GH", 20, 30, 0, 20, "AB\nCD\nEF\nGH", true},
      {"empty", "", 20, 100, 40, 20, "", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto fit = fitText(c.text, c.size, 12, c.w, c.h, kHalfWidth);
    EXPECT_EQ(fit.size, c.fittedSize);
    EXPECT_EQ(fit.lines, c.lines);
    EXPECT_EQ(fit.fits, c.fits);
  }
}

TEST(TextFit, LargeTextShrinksBackToWhatTheBoxHolds) {
  // Large text asks a quarter more; where the box held the text only just, it is drawn at the
  // largest size that still fits on one line rather than broken over lines that do not fit.
  auto usual = fitText("RESET GAME", 40, 24, 200, 60, kHalfWidth);
  auto large = fitText("RESET GAME", 50, 24, 200, 60, kHalfWidth);
  EXPECT_EQ(usual.size, 40);
  EXPECT_EQ(large.size, 40);
  EXPECT_EQ(large.lines, "RESET GAME");
  EXPECT_TRUE(large.fits);
  // Where there is room it grows.
  EXPECT_EQ(fitText("GOLD", 50, 24, 200, 60, kHalfWidth).size, 50);
  // Where even the usual size needed shrinking, large text shrinks as far, and no further.
  auto tight = fitText("ABCDEFGHIJ", 50, 24, 80, 60, kHalfWidth);
  EXPECT_EQ(tight.size, 24);
  EXPECT_FALSE(tight.fits);
}

}  // namespace
