// Expectations in automation scripts: how `expect` and `expect-none` lines read, and when the
// trace's events meet or break them.

#include <gtest/gtest.h>

#include "app/expectation.hpp"
#include "app/script.hpp"

namespace {

using app::ExpectationWatch;
using nlohmann::json;

// Parses a script of one line and hands back its only expectation. EXPECT_TRUE records a rejected
// line but does not stop the helper, so the guard below returns a default Expectation instead of
// reading an empty result.
app::Expectation parsed(const std::string& line) {
  std::string error;
  auto script = app::parseScript(line, "s.txt", error);
  EXPECT_TRUE(script) << error;
  if (!script || script->size() != 1 || !(*script)[0].expectation) return {};
  return *(*script)[0].expectation;
}

TEST(AppExpectation, LinesReadAsEventFieldsAndLimits) {
  auto e = parsed("expect popup.show popup=win within 2.5");
  EXPECT_FALSE(e.none);
  EXPECT_EQ(e.event.text(), "popup.show popup=win");
  EXPECT_EQ(e.within, 2.5f);
  e = parsed("expect log level=error text~Level_2.json");
  EXPECT_EQ(e.event.text(), "log level=error text~Level_2.json");
  EXPECT_FALSE(e.within);
  // The event's text ends before "until", so the end condition never counts as one of its fields.
  e = parsed("expect-none board gems!=5 until press");
  EXPECT_EQ(e.event.text(), "board gems!=5");
  e = parsed("expect-none ad.show until scene name=Menu");
  EXPECT_TRUE(e.none);
  EXPECT_EQ(e.event.text(), "ad.show");
  ASSERT_TRUE(e.until);
  EXPECT_EQ(e.until->text(), "scene name=Menu");

  // Each faulty line is paired with the part of the message that must explain it. "within" is
  // refused without a number, with a negative one, and with words left over after it.
  const std::pair<const char*, const char*> bad[] = {
      {"expect", "needs an event name"},
      {"expect scene name", "not key=value"},
      {"expect scene =Menu", "not key=value"},
      {"expect scene !=Menu", "not key=value"},
      {"expect scene within", "'within' needs seconds"},
      {"expect scene within -1", "'within' needs seconds"},
      {"expect scene within 1 more", "'within' needs seconds"},
      {"expect-none scene until", "needs an event name"},
  };
  for (const auto& [line, says] : bad) {
    SCOPED_TRACE(line);
    std::string error;
    // The valid "wait 1" puts the faulty text on the second line, so finding "s.txt:2:" shows that
    // the error counts lines and does not just name the first.
    EXPECT_FALSE(app::parseScript(std::string("wait 1\n") + line, "s.txt", error));
    EXPECT_NE(error.find("s.txt:2:"), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

TEST(AppExpectation, FieldsMatchAsNumbersFlagsAndTexts) {
  const json fields{{"score", 150}, {"on", true}, {"text", "Level_2.json: field 'time'"}};
  // Numbers compare by value, so 150.0 meets a stored 150, while "15" and "150x" show that neither
  // a prefix nor trailing letters will do. "~" looks for a part of the text. A field the event
  // lacks fails every test, even "!=": missing!=1 is false.
  const std::pair<const char*, bool> cases[] = {
      {"expect e score=150", true},   {"expect e score=150.0", true},
      {"expect e score=15", false},   {"expect e score=150x", false},
      {"expect e on=true", true},     {"expect e on=false", false},
      {"expect e text~'time'", true}, {"expect e text~'value'", false},
      {"expect e missing=1", false},  {"expect other score=150", false},
      {"expect e score!=5", true},    {"expect e score!=150", false},
      {"expect e on!=false", true},   {"expect e missing!=1", false},
  };
  for (const auto& [line, matches] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(parsed(line).event.matches("e", fields), matches);
  }
}

TEST(AppExpectation, AnExpectationIsMetInTimeOrBrokenNamingItsLine) {
  ExpectationWatch watch;
  watch.arm(parsed("expect scene name=Menu within 2"), 4, 1.0);
  watch.see("scene", {{"name", "Slash"}}, 1.5);
  EXPECT_FALSE(watch.broken(2.9, false));
  auto broken = watch.broken(3.1, false);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->line, 4);
  EXPECT_EQ(broken->what, "expect scene name=Menu within 2: not seen");
  watch.see("scene", {{"name", "Menu"}}, 3.2);  // too late to count
  EXPECT_TRUE(watch.broken(3.2, false));

  ExpectationWatch inTime;
  inTime.arm(parsed("expect scene name=Menu within 2"), 4, 1.0);
  // An event at exactly 1.0 + 2 = 3.0 still counts. Once met, the expectation stays met, even when
  // asked much later at the end of the run.
  inTime.see("scene", {{"name", "Menu"}}, 3.0);
  EXPECT_FALSE(inTime.broken(10, true));

  ExpectationWatch never;
  never.arm(parsed("expect save"), 7, 0);
  EXPECT_FALSE(never.broken(100, false)) << "without a limit it waits for the end of the run";
  EXPECT_TRUE(never.broken(100, true));
}

TEST(AppExpectation, NoneHoldsUntilItsEndEventAndBreaksWhenTheEventComesFirst) {
  ExpectationWatch held;
  held.arm(parsed("expect-none ad.show until scene name=Menu"), 2, 0);
  // The end event arrives first and closes the watch, so the ad.show that follows at 2 is no
  // longer held against it.
  held.see("scene", {{"name", "Menu"}}, 1);
  held.see("ad.show", {{"kind", "interstitial"}}, 2);  // after the watch ended
  EXPECT_FALSE(held.broken(3, true));

  ExpectationWatch broken;
  broken.arm(parsed("expect-none ad.show until scene name=Menu"), 2, 0);
  // Here the unwanted event comes before any Menu scene, so the watch breaks at once, without
  // waiting for the run to end.
  broken.see("ad.show", {{"kind", "interstitial"}}, 1);
  auto why = broken.broken(1, false);
  ASSERT_TRUE(why);
  EXPECT_EQ(why->line, 2);
  EXPECT_EQ(why->what, "expect-none ad.show until scene name=Menu: it came");

  // With no "until", the ban covers the whole run. A warning does not match level=error, so it
  // does no harm. Asking broken() with the end flag set does not close the watch: the error seen
  // at 50 still breaks it.
  ExpectationWatch wholeRun;
  wholeRun.arm(parsed("expect-none log level=error"), 1, 0);
  wholeRun.see("log", {{"level", "warn"}}, 1);
  EXPECT_FALSE(wholeRun.broken(1, true));
  wholeRun.see("log", {{"level", "error"}}, 50);
  EXPECT_TRUE(wholeRun.broken(50, false));
}

}  // namespace
