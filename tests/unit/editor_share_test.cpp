// Shared levels: a level copied as one line of text comes back the same, and whatever else is
// pasted or brought in as a file (broken, foreign, newer, tampered with, or crafted to be huge or
// odd) is refused with one clear line and no level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "gameplay/editor/level_share.hpp"
#include "gameplay/editor/palette.hpp"
#include "player/the_encryption_manager.hpp"

namespace {

using gameplay::LevelLayout;
using gameplay::editor::fromLevelJson;
using gameplay::editor::fromShareText;
using gameplay::editor::shareText;

// Stands for one player's machine: its own resources, its own definitions and a record of what was
// logged. The listener is declared last, so it is set up after the list it writes to and is gone
// before that list is destroyed. It holds a pointer to this object, which therefore must stay
// where it is.
struct Content {
  engine::Resources resources;
  std::vector<gameplay::ItemsDataPtr> kinds;
  std::vector<std::string> lines;
  Content() {
    resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
    // The listener is already running when this body starts, so anything logged while loading is
    // in the list too.
    kinds = gameplay::editor::loadPalette(resources);
  }
  engine::log::Listener listener{
      [this](engine::log::Level, std::string_view t) { lines.emplace_back(t); }};
};

/// A level with one item of every kind and every optional field set somewhere.
LevelLayout everyKind(const Content& c) {
  // The indices used at the end need a palette of at least ten kinds.
  LevelLayout layout;
  layout.time = 47;
  layout.randomBackground = false;
  layout.background = "2_Background/Map06";
  // Steps of a quarter are exact in binary and fit in hundredths, so no position changes on its
  // way through the text.
  float x = -2.25f;
  for (const auto& def : c.kinds) {
    gameplay::LevelItem item;
    item.definition = def;
    item.name = def->name;
    item.sprite = def->sprIcon;
    item.x = x;
    // The first ten items, x from -2.25 to 0, lie at y -1.5. Those further right lie at -0.5.
    item.y = -1.5f + (x > 0 ? 1 : 0);
    x += 0.25f;
    layout.items.push_back(item);
  }
  layout.items[3].flip = true;
  layout.items[9].swims = true;
  layout.items[9].swimSpeed = 3.25f;
  // The blank in this name also tests the line format: it must not appear as a blank in the shared
  // line.
  layout.items[4].name = "Gold_3 corner";
  layout.items[5].active = false;
  return layout;
}

/// The share line of a level written by hand as JSON (with a right check).
std::string lineOf(const std::string& json, const std::string& version = "1") {
  // The check is computed over the encoded text and not the JSON, so damage can be noticed before
  // anything is decoded. Hand-made levels get a right check here, so that a refusal comes from
  // their content.
  const std::string payload = player::TheEncryptionManager::ToBase64(json);
  uint32_t h = 2166136261u;
  // Unsigned arithmetic wraps at 32 bits by definition, and reading the characters as unsigned
  // keeps the result the same on platforms where char is signed.
  for (unsigned char ch : payload) h = (h ^ ch) * 16777619u;
  // Eight hex digits and the closing zero. Padding with zeros keeps the check at eight characters
  // even when the hash is small.
  char sum[9];
  std::snprintf(sum, sizeof sum, "%08x", h);
  return "TWL" + version + "." + payload + "." + sum;
}

TEST(EditorShare, ALevelComesBackTheSameFromItsLine) {
  Content c;
  const LevelLayout layout = everyKind(c);
  const std::string line = shareText(layout);
  EXPECT_EQ(line.find_first_of(" \n\t"), std::string::npos) << "one line, no blanks";
  EXPECT_TRUE(line.starts_with("TWL1."));
  // A fresh reader (as on another player's machine) with blanks around the pasted line.
  Content other;
  // Blanks around the line are accepted, as they easily come along when text is copied.
  auto back = fromShareText(other.resources, "  " + line + "\n");
  ASSERT_TRUE(back.level) << back.error;
  back.level->path = layout.path;
  EXPECT_EQ(*back.level, layout);
  // Sharing the received level again must give the identical line, so nothing is lost or reordered
  // over several passes.
  EXPECT_EQ(shareText(*back.level), line);
}

TEST(EditorShare, BadInputIsRefusedWithAClearLine) {
  Content c;
  const std::string good = shareText(everyKind(c));
  std::string flipped = good;
  // Index 10 is past the five characters of "TWL1.", so it falls in the payload. The replacement
  // always differs and is still a Base64 letter, which leaves the check as the part that notices.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  const std::string item = R"({"definition": "Gold_1", "x": 1, "y": -1})";
  std::string manyItems = R"({"time": 60, "items": [)";
  // Each item is valid by itself, so the count alone gives a reason to refuse. The comma is left
  // out before the first one.
  for (int i = 0; i < 201; ++i) manyItems += (i ? "," : "") + item;
  manyItems += "]}";
  // Thousands of open brackets would drive a reader that recurses without a limit deep into the
  // stack. The result must be an ordinary refusal.
  std::string deep(5000, '[');
  // One letter more than the 40 allowed.
  const std::string longName(41, 'n');
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"nothing", "   \n", "empty"},
      {"a foreign line", "hello, world", "not a Tarnwick level"},
      {"another game's text", "TWX1.e30=.00000000", "not a Tarnwick level"},
      {"a newer format", lineOf("{}", "2"), "format 2"},
      {"a version that is no number", lineOf("{}", "x"), "not a Tarnwick level"},
      {"cut short", good.substr(0, 30), "cut short"},
      {"a changed letter", flipped, "damaged"},
      {"a wrong check", good.substr(0, good.size() - 1) + "0", "damaged"},
      {"not Base64 but a right check",
       [] {
         // The star is not a Base64 character. The check is made from this very text and so is
         // right, which lets the line get as far as the decoder.
         std::string payload = "not*base64";
         uint32_t h = 2166136261u;
         for (unsigned char ch : payload) h = (h ^ ch) * 16777619u;
         char sum[9];
         std::snprintf(sum, sizeof sum, "%08x", h);
         return "TWL1." + payload + "." + sum;
       }(),
       "not Base64"},
      {"overlong", "TWL1." + std::string(70000, 'A') + ".00000000", "too long"},
      {"not JSON", lineOf("{time: 60"), "does not read as JSON"},
      {"nested too deep", lineOf(deep), "does not read as JSON"},
      {"a list, not a level", lineOf("[]"), "not a level"},
      {"no items", lineOf(R"({"time": 60})"), "no list of items"},
      {"an unknown field", lineOf(R"({"time": 60, "items": [], "script": "rm"})"),
       "does not know ('script')"},
      {"an unknown kind",
       lineOf(R"({"time": 60, "items": [{"definition": "Dragon", "x": 0, "y": 0}]})"),
       "kind the game does not know (\"Dragon\")"},
      {"a kind that is a path",
       lineOf(R"({"time": 60, "items": [{"definition": "../settings", "x": 0, "y": 0}]})"),
       "kind the game does not know"},
      {"a picture from elsewhere",
       lineOf(R"({"time": 60, "items": [{"definition": "Bone", "x": 0, "y": 0,
                   "sprite": "/etc/passwd"}]})"),
       "does not know ('sprite')"},
      {"a foreign background", lineOf(R"({"time": 60, "background": "/tmp/x", "items": []})"),
       "background is not one of"},
      {"a huge count of items", lineOf(manyItems), "201 items"},
      {"a far position",
       lineOf(R"({"time": 60, "items": [{"definition": "Bone", "x": 1e30, "y": 0}]})"),
       "far outside"},
      {"an overlong name",
       lineOf(R"({"time": 60, "items": [{"definition": "Bone", "x": 0, "y": 0, "name": ")" +
              longName + R"("}]})"),
       "name longer than 40"},
      {"a name with a line break",
       lineOf(R"({"time": 60, "items": [{"definition": "Bone", "x": 0, "y": 0, "name": "a\nb"}]})"),
       "plain letters"},
      {"a huge time", lineOf(R"({"time": 99999999999, "items": []})"), "time must be 1 to 3600"},
      {"a negative time", lineOf(R"({"time": -5, "items": []})"), "time must be 1 to 3600"},
      {"a time that is text", lineOf(R"({"time": "soon", "items": []})"), "cannot use"},
      {"a position that is text",
       lineOf(R"({"time": 60, "items": [{"definition": "Bone", "x": "left", "y": 0}]})"),
       "cannot use"},
      {"a bad swim speed",
       lineOf(R"({"time": 60, "items": [{"definition": "Fish", "x": 0, "y": 0, "swims": true,
                   "swim_speed": 500}]})"),
       "cannot use"},
  };
  for (const Case& k : cases) {
    // Emptied for each case, so the log line required below was written by this case and not by
    // loading or an earlier one.
    c.lines.clear();
    auto got = fromShareText(c.resources, k.text);
    EXPECT_FALSE(got.level) << k.what;
    EXPECT_NE(got.error.find(k.says), std::string::npos) << k.what << ": " << got.error;
    EXPECT_FALSE(c.lines.empty()) << k.what << ": nothing in the log";
    // The bound keeps the message fit to show on screen, and makes sure a huge input is not
    // repeated in it.
    EXPECT_LT(got.error.size(), 160u) << k.what << ": one short line";
  }
}

// A file has no prefix and no check, so its content reaches the level rules directly. They must
// refuse the same things as for a pasted line.
TEST(EditorShare, ALevelFileIsHeldToTheSameLimits) {
  Content c;
  auto good = fromLevelJson(c.resources,
                            R"({"time": 30, "items": [{"definition": "Bone", "x": 0, "y": -1}]})",
                            "mine.json");
  ASSERT_TRUE(good.level) << good.error;
  EXPECT_EQ(good.level->items.size(), 1u);
  auto bad = fromLevelJson(c.resources,
                           R"({"time": 30, "items": [{"definition": "Wyrm", "x": 0, "y": -1}]})",
                           "theirs.json");
  EXPECT_FALSE(bad.level);
  // The error names the file, which tells the player which one was refused.
  EXPECT_NE(bad.error.find("theirs.json"), std::string::npos) << bad.error;
  // The text is nothing but blanks, so a reader that trimmed or parsed it first would give another
  // reason. The length has to be judged before that.
  auto huge = fromLevelJson(c.resources, std::string(100000, ' '), "big.json");
  EXPECT_NE(huge.error.find("too long"), std::string::npos) << huge.error;
}

}  // namespace
