// The data-file reader: one shape for every complaint, list entries that name their place, and
// ranges that hold at their edges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data_file.hpp"
#include "engine/log.hpp"

namespace {

using engine::Accept;
using engine::DataReader;

/// The lines logged at warn or above while `body` runs, each with its level's first letter.
template <class Body>
std::vector<std::string> logged(Body body) {
  // Runs `body` and returns the complaints in the order they were logged. The listener writes to
  // `lines` by reference, so it is declared after it and destroyed before it.
  std::vector<std::string> lines;
  engine::log::Listener logListener([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn)
      lines.push_back((level == engine::log::Level::warn ? "W " : "E ") + std::string(text));
  });
  body();
  return lines;
}

// The expected lines are compared as a whole list, so an extra line, a missing one or a changed
// order fails too.
TEST(EngineDataFile, RefusalsAndFallbacksNameTheFileAndTheFieldInOneShape) {
  const char* text = R"({"time": 0, "speed": "fast", "rows": [{"max": 3}, 7], "video": 5})";
  // An ASSERT that fails in here leaves only the lambda; the comparison with `expected` below
  // still runs.
  auto lines = logged([&] {
    auto doc = DataReader::parse(text, "shop.json", {.error = true, .instead = "it is not used"});
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->need<int32_t>("time", Accept::between(1, 100000)));
    EXPECT_EQ(doc->orDefault("speed", 2.5f, Accept::above(0)), 2.5f);
    EXPECT_EQ(doc->wanted("name", std::string("x")), "x");
    // The rows take over the document's error level but end with the text given here. The
    // complaint about the 7 comes after the one about rows[0].price, so it is logged when
    // isObject() asks, not by entries().
    auto rows = doc->entries("rows", "the row is left out");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_FALSE((*rows)[0].need<int32_t>("price"));
    EXPECT_FALSE((*rows)[1].isObject());
    // A group that is not an object complains once. Reading "delay" from it then gives the default
    // without a second line.
    EXPECT_EQ(doc->group("video", "its defaults serve").orDefault("delay", 1.0f), 1.0f);
  });
  const std::vector<std::string> expected = {
      "E shop.json: field 'time' is not a whole number from 1 to 100000; it is not used",
      "W shop.json: field 'speed' is not a number above 0; using 2.5",
      "W shop.json: field 'name' is missing; using \"x\"",
      "E shop.json: field 'rows[0].price' is missing; the row is left out",
      "E shop.json: field 'rows[1]' is not an object; the row is left out",
      "W shop.json: field 'video' is not an object; its defaults serve",
  };
  EXPECT_EQ(lines, expected);
}

TEST(EngineDataFile, AWholeFileThatIsNotOfItsKindIsOneLine) {
  // The first text is cut off and does not parse. The second is valid JSON, but an array at the
  // top.
  const std::pair<const char*, const char*> cases[] = {
      {"{ \"rows\": [", "W ads.json: not valid JSON; the game runs without ads"},
      {"[1, 2]", "W ads.json: not a JSON object; the game runs without ads"},
  };
  for (const auto& [text, line] : cases) {
    auto lines = logged([&] {
      EXPECT_FALSE(DataReader::parse(text, "ads.json",
                                     {.error = false, .instead = "the game runs without ads"}));
    });
    EXPECT_EQ(lines, std::vector<std::string>{line}) << text;
  }
}

// The limits of int32_t are -2147483648 and 2147483647: "neg" sits exactly on the lower one and is
// read, while 3000000000 is past the upper one and is refused, not wrapped.
TEST(EngineDataFile, RangesHoldAtTheirEdgesAndWholeNumbersFit32Bits) {
  auto doc = DataReader::parse(
      R"({"zero": 0, "one": 1, "tiny": 0.0001, "big": 3000000000, "half": 2.5, "neg": -2147483648})",
      "f.json", {});
  ASSERT_TRUE(doc);
  // The returned lines are dropped, as only the values matter here.
  logged([&] {
    // from(1) includes its bound, so 1 passes; above(0) leaves its bound out, so 0 fails and
    // 0.0001 passes.
    EXPECT_EQ(doc->need<int32_t>("one", Accept::from(1)), 1);
    EXPECT_FALSE(doc->need<int32_t>("zero", Accept::from(1)));
    EXPECT_EQ(doc->need<float>("tiny", Accept::above(0)), 0.0001f);
    EXPECT_FALSE(doc->need<float>("zero", Accept::above(0)));
    EXPECT_FALSE(doc->need<int32_t>("big"));
    EXPECT_FALSE(doc->need<int32_t>("half"));
    EXPECT_EQ(doc->need<int32_t>("neg"), INT32_MIN);
    // An absent field gives the fallback, but one that is there and wrong gives nothing: 2.5 does
    // not turn into 7.
    EXPECT_EQ(doc->may("absent", 7), 7);
    EXPECT_FALSE(doc->may("half", 7));
  });
}

}  // namespace
