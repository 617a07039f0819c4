// The shared enumerations: names both ways, counts that index editor-built lists, and unknown or
// out-of-range input failing clearly.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "core/enums.hpp"

namespace {

using core::TheEnumManager;

// Every value's name maps back to the value, and no two names repeat.
template <class E>
void expectRoundTrip() {
  std::set<std::string_view> names;
  // Casting the counter to E relies on values running from 0 to the count less one without gaps; a
  // gap would show up as an empty name.
  for (int i = 0; i < core::enumCount<E>(); ++i) {
    auto v = static_cast<E>(i);
    std::string_view name = core::nameOf(v);
    // A fatal failure here leaves only this function, so the enumerations that the calling test
    // checks afterwards still run.
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_TRUE(names.insert(name).second) << "repeated name " << name;
    // The two lookups differ on failure: fromName gives an empty result, while parseName throws.
    // For a valid name they must agree.
    EXPECT_EQ(core::fromName<E>(name), v) << name;
    EXPECT_EQ(core::parseName<E>(name), v) << name;
  }
}

TEST(CoreEnums, NamesRoundTripForEveryEnumeration) {
  expectRoundTrip<TheEnumManager::GAME_STATUS>();
  expectRoundTrip<TheEnumManager::MODE>();
  expectRoundTrip<TheEnumManager::ITEMS>();
  expectRoundTrip<TheEnumManager::ITEMS_SUPPORT>();
  expectRoundTrip<TheEnumManager::IAP>();
  expectRoundTrip<core::POP_UP>();
  expectRoundTrip<core::SCENE>();
  expectRoundTrip<core::SOUND>();
  expectRoundTrip<core::REWARED_VIDEO>();
  expectRoundTrip<core::NOTE>();
}

TEST(CoreEnums, NamesThatDoubleAsFormats) {
  EXPECT_EQ(core::nameOf(static_cast<core::SCENE>(3)), "LevelSelection");
  EXPECT_EQ(core::nameOf(core::SCENE::Slash), "Slash");
  EXPECT_EQ(core::nameOf(static_cast<core::NOTE>(0)), "no_gem");
  // The name comes back as a string view, which cannot be added to a literal directly, so it is
  // turned into a string first.
  EXPECT_EQ("Sounds/" + std::string(core::nameOf(static_cast<core::SOUND>(14))),
            "Sounds/sfx_electric");
  EXPECT_EQ(core::nameOf(TheEnumManager::MODE::descovery), "descovery");
  EXPECT_EQ(core::nameOf(core::REWARED_VIDEO::Null), "Null");
  EXPECT_EQ(core::nameOf(TheEnumManager::ITEMS::tnt), "tnt");
  EXPECT_EQ(core::fromName<core::SCENE>("Gameplay_Multiplayer"), core::SCENE::Gameplay_Multiplayer);
}

// The counts are written as literals so that adding, removing or moving a value fails here, since
// lists indexed by these values would shift with it. For example, sfx_add_time at 15 is the last
// of 16 sounds.
TEST(CoreEnums, ListsHoldOneEntryPerValueInOrder) {
  EXPECT_EQ(core::enumCount<core::POP_UP>(), 14);
  EXPECT_EQ(static_cast<int>(core::POP_UP::loading), 11);  // the fade overlay's place
  EXPECT_EQ(core::enumCount<core::SOUND>(), 16);
  EXPECT_EQ(static_cast<int>(core::SOUND::sfx_add_time), 15);
  EXPECT_EQ(core::enumCount<TheEnumManager::ITEMS>(), 16);
  EXPECT_EQ(core::enumCount<TheEnumManager::ITEMS_SUPPORT>(), 7);
  EXPECT_EQ(core::enumCount<core::SCENE>(), 6);
  EXPECT_EQ(core::enumCount<core::REWARED_VIDEO>(), 7);
  EXPECT_EQ(core::enumCount<core::NOTE>(), 6);
}

TEST(CoreEnums, UnknownTextFailsClearly) {
  // Names are exact: case, spaces and the corrected spelling are not names.
  for (const char* text :
       {"", "levelselection", "LevelSelection ", "discovery", "Level Selection"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(core::fromName<core::SCENE>(text));
    EXPECT_FALSE(core::fromName<TheEnumManager::MODE>(text));
  }
  // Caught by hand rather than with a throw assertion so that the message can be checked too: it
  // must quote the rejected text. An exception of another type escapes the catch and fails the
  // test.
  try {
    core::parseName<core::NOTE>("no_gems");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'no_gems'"), std::string::npos) << e.what();
  }
  // A name of one enumeration is not a name of another.
  EXPECT_FALSE(core::fromName<core::NOTE>("free_gem"));
  // The same text that NOTE refuses is accepted here, which shows the refusal above is about the
  // enumeration and not the text.
  EXPECT_TRUE(core::fromName<core::REWARED_VIDEO>("free_gem"));
}

// Six is the first value past the end, as SCENE has six entries numbered 0 to 5. The negative
// value checks the lower bound, which a test against the count alone would let through.
TEST(CoreEnums, OutOfRangeValuesHaveNoName) {
  EXPECT_EQ(core::nameOf(static_cast<core::SCENE>(6)), "");
  EXPECT_EQ(core::nameOf(static_cast<core::SOUND>(-1)), "");
  EXPECT_EQ(core::nameOf(static_cast<core::POP_UP>(1000)), "");
}

}  // namespace
