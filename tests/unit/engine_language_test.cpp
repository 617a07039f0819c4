// Texts in other languages: the .mo reader against whole, foreign-order and broken catalogues,
// translations with figures and names carried over, and the language a locale names.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/catalogue.hpp"
#include "engine/files.hpp"
#include "engine/language.hpp"
#include "engine/resources.hpp"

namespace {

using engine::Catalogue;
using engine::Language;

/// The bytes of a .mo file holding `entries` (the header entry first, as msgfmt writes it).
std::string moBytes(std::vector<std::pair<std::string, std::string>> entries,
                    bool bigEndian = false) {
  // The header is the entry whose original is the empty text. The other entries stay in the
  // caller's order and are not sorted.
  entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
  std::string out;
  // Appends four bytes, lowest first unless bigEndian: 0x950412de becomes de 12 04 95, or 95 04 12
  // de in big-endian order. The cast to char keeps only the low byte of each shift.
  auto word = [&](uint32_t w) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(w >> (bigEndian ? 8 * (3 - i) : 8 * i));
  };
  uint32_t n = static_cast<uint32_t>(entries.size());
  // The file header is seven words, 28 bytes, and each table holds a length and an offset, 8
  // bytes, per entry. With one entry besides the header n is 2, so the tables start at 28 and 44
  // and the strings at 60.
  uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
  // A reader learns the byte order from how this magic number reads. After it come the revision,
  // the entry count, the offsets of both tables, and the size and offset of a hash table, which is
  // left empty with size 0.
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(strings);
  std::string pool;
  std::vector<std::pair<uint32_t, uint32_t>> at[2];
  // All originals go into the pool first, then all translations. Offsets count from the start of
  // the file, and the NUL after each string is not part of its length. With n = 2 the empty
  // original is at 60 and the next one at 61.
  for (int side = 0; side < 2; ++side)
    for (auto& e : entries) {
      const std::string& s = side == 0 ? e.first : e.second;
      at[side].push_back(
          {static_cast<uint32_t>(s.size()), strings + static_cast<uint32_t>(pool.size())});
      pool += s;
      pool += '\0';
    }
  // The tables can be written only now that every offset is known. They must come in this order,
  // originals first, to land where the header says they are.
  for (int side = 0; side < 2; ++side)
    for (auto [length, offset] : at[side]) {
      word(length);
      word(offset);
    }
  return out + pool;
}

// The file holds three entries with the header, so a size of 2 and no result for "" show that the
// header was dropped.
TEST(Catalogue, ReadsEitherByteOrderAndLeavesTheHeaderOut) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    auto c = Catalogue::parse(moBytes({{"PLAY", "SPIELEN"}, {"YES", "ДА"}}, big));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), 2u);
    ASSERT_NE(c->find("YES"), nullptr);
    EXPECT_EQ(*c->find("YES"), "ДА");
    EXPECT_EQ(c->find(""), nullptr);
    EXPECT_EQ(c->find("NO"), nullptr);
  }
}

TEST(Catalogue, EmptyTranslationsAndPluralsFallBackToTheirFirstForm) {
  // The lengths are passed because a std::string made from the bare literal would end at the first
  // NUL and lose the plural form. The entry is then found by its singular alone.
  auto c = Catalogue::parse(moBytes(
      {{"UNDONE", ""}, {std::string("coin\0coins", 10), std::string("Münze\0Münzen", 13)}}));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->find("UNDONE"), nullptr);  // msgfmt keeps untranslated entries only when fuzzy
  ASSERT_NE(c->find("coin"), nullptr);
  EXPECT_EQ(*c->find("coin"), "Münze");
}

TEST(Catalogue, BrokenBytesAreRefusedWithAReason) {
  // Little-endian with two entries, 113 bytes in all. Each broken copy below changes a single byte
  // or cuts the end off, so the rest of the file stays valid.
  std::string whole = moBytes({{"PLAY", "JOUER"}});
  std::string badMagic = whole;
  badMagic[0] = 'x';
  std::string stringPastEnd = whole;
  // 28 skips the file header, 8 the header entry's pair and 4 the length. The low byte of the
  // offset goes from 61 to 255, beyond the 113 bytes.
  stringPastEnd[28 + 8 + 4] = static_cast<char>(0xff);  // the first original's offset, far out
  std::string tablePastEnd = whole;
  // Byte 8 is the low byte of the entry count. A table of 127 entries would end at 28 + 8 * 127 =
  // 1044.
  tablePastEnd[8] = static_cast<char>(0x7f);  // 127 entries in a file that holds two
  std::string laterRevision = whole;
  // The revision is in bytes 4 to 7, and its upper half is the major number. Setting byte 6 makes
  // that 1.
  laterRevision[6] = 1;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"cut inside the header", whole.substr(0, 20)},
               {"cut inside the strings", whole.substr(0, whole.size() - 8)},
               {"not a catalogue", badMagic},
               {"a string past the end", stringPastEnd},
               {"a table past the end", tablePastEnd},
               {"a revision not read", laterRevision}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(Catalogue::parse(c.bytes, &why));
    EXPECT_FALSE(why.empty());
  }
}

// Builds a Language that reads `entries` as its French catalogue. The parse result is used
// unchecked, so the entries must make a valid file.
Language withTexts(std::vector<std::pair<std::string, std::string>> entries) {
  Language language;
  language.use("fr", *Catalogue::parse(moBytes(std::move(entries))));
  return language;
}

TEST(Language, FiguresAndNamesAreCarriedIntoTheTranslation) {
  // Each {} in an original takes the text found at its place and hands it to the {} in the
  // translation. "TARGET 1234\n IN 60" gives 1234 and 60, which fill "OBJECTIF {}\nEN {} S". A
  // part that is itself an entry, such as "Sack of Gems", is translated on the way, while "4.99$"
  // has no entry and stays as it is.
  Language fr = withTexts({{"LEVEL", "NIVEAU"},
                           {"LEVEL {}", "NIVEAU {}"},
                           {"TARGET {}\n IN {}", "OBJECTIF {}\nEN {} S"},
                           {"TARGET: {}", "OBJECTIF : {}"},
                           {"LARGE TEXT: {}", "GRAND TEXTE : {}"},
                           {"ON", "OUI"},
                           {"Buy {}\nfor {}?", "Acheter {}\npour {} ?"},
                           {"Sack of Gems", "Sac de gemmes"},
                           {"PLAYER {} WINS!", "LE JOUEUR {} GAGNE !"}});
  struct Case {
    const char* shown;
    const char* seen;
  } cases[] = {
      {"LEVEL", "NIVEAU"},  // the exact text before any pattern
      {"LEVEL 12", "NIVEAU 12"},
      {"TARGET 1234\n IN 60", "OBJECTIF 1234\nEN 60 S"},
      {"TARGET: 0", "OBJECTIF : 0"},
      {"LARGE TEXT: ON", "GRAND TEXTE : OUI"},  // a text in the mark's place is translated too
      {"Buy Sack of Gems\nfor 4.99$?", "Acheter Sac de gemmes\npour 4.99$ ?"},
      {"PLAYER 2 WINS!", "LE JOUEUR 2 GAGNE !"},
      {"LEVEL ", "LEVEL "},  // a mark stands for something, never for nothing
      {"PLAYER  WINS", "PLAYER  WINS"},
      {"MY LEVEL 3", "MY LEVEL 3"},  // fixed text must match from the start
      {"Never heard of", "Never heard of"},
      {"", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(fr.translate(c.shown), c.seen);
    EXPECT_EQ(fr.translate(c.shown), c.seen);  // the second look-up reads what the first kept
  }
}

TEST(Language, AnEntryNamesThePartsItsMarksStandFor) {
  // What a check for missing translations relies on: the entry a text is read by, exactly as
  // translate() picks it, and the parts that are looked up on their own.
  Language fr = withTexts({{"LEVEL", "NIVEAU"},
                           {"LEVEL {}", "NIVEAU {}"},
                           {"{}: {}", "{} : {}"},
                           {"CATCHES {}: {} {}", "PRISES {} : {} {}"}});
  using Parts = std::optional<std::vector<std::string>>;
  // No value means that no entry fits the text; an empty list means that an entry fits and has no
  // marks.
  struct Case {
    const char* shown;
    Parts parts;
  } cases[] = {
      {"LEVEL", std::vector<std::string>{}},
      {"LEVEL 12", std::vector<std::string>{"12"}},
      {"CATCHES 1,234: 5 GOLD", std::vector<std::string>{"1,234", "5", "GOLD"}},  // most fixed text
      {"SCORE: 12", std::vector<std::string>{"SCORE", "12"}},
      {"LEVEL ", std::nullopt},
      {"Never heard of", std::nullopt},
  };
  // "CATCHES 1,234: 5 GOLD" also fits "{}: {}", as "CATCHES 1,234" and "5 GOLD". The entry with
  // more fixed text has to win, which gives three parts instead of two.
  for (auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(fr.entryFor(c.shown), c.parts);
  }
  EXPECT_EQ(Language{}.entryFor("LEVEL"), std::nullopt) << "English has no catalogue";
}

TEST(Language, EnglishShowsTheOriginalsAndSwitchingForgetsTheLastLanguage) {
  Language language = withTexts({{"PLAY", "JOUER"}, {"LEVEL {}", "NIVEAU {}"}});
  // This look-up comes before the switch on purpose: the same text is asked for again in English,
  // and a result kept from French would show up there.
  EXPECT_EQ(language.translate("LEVEL 3"), "NIVEAU 3");
  language.use("en", Catalogue{});
  EXPECT_EQ(language.code(), "en");
  EXPECT_EQ(language.translate("PLAY"), "PLAY");
  EXPECT_EQ(language.translate("LEVEL 3"), "LEVEL 3");
}

TEST(Language, AMissingOrUnknownCatalogueFallsBackToEnglish) {
  auto dir = std::filesystem::temp_directory_path() / "tarnwick_language_fallback";
  // The folder name is fixed, so a run that stopped at an ASSERT may have left files here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "locale");
  ASSERT_TRUE(engine::writeFileAtomic(dir / "locale" / "de.mo", "not a catalogue"));
  ASSERT_TRUE(engine::writeFileAtomic(dir / "locale" / "fr.mo", moBytes({{"PLAY", "JOUER"}})));
  engine::Resources resources;
  resources.setRoots(dir, std::nullopt);
  struct Case {
    const char* asked;
    const char* got;
  } cases[] = {{"fr", "fr"}, {"de", "en"}, {"es", "en"}, {"xx", "en"}, {"../fr", "en"}, {"", "en"}};
  // use() returns the language really in force, not the one asked for. "de" has a file that does
  // not parse, "es" has none, and "xx", "../fr" and "" name no language; each ends in English.
  for (auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // A new Language for each case, so that "fr" loading first cannot affect the later ones.
    Language language;
    EXPECT_EQ(language.use(c.asked, resources), c.got);
  }
  std::filesystem::remove_all(dir);
}

TEST(Language, TheGamesOwnCataloguesHoldEveryTextWithItsMarks) {
  engine::Resources resources;
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  // Counts the {} marks in a text, moving past both characters after each find: "LEVEL {}" has
  // one.
  auto marks = [](const std::string& text) {
    size_t n = 0;
    for (auto at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2)) ++n;
    return n;
  };
  // The first catalogue read becomes the measure for the others, so no list of texts has to be
  // kept here.
  std::optional<Catalogue> first;
  for (auto code : Language::supported()) {
    if (code == "en") continue;
    SCOPED_TRACE(std::string(code));
    auto file = resources.find("locale/" + std::string(code), {".mo"});
    ASSERT_TRUE(file) << "the build compiles every catalogue";
    std::string bytes;
    ASSERT_TRUE(engine::readFile(*file, bytes));
    auto c = Catalogue::parse(bytes);
    ASSERT_TRUE(c);
    EXPECT_GT(c->size(), 100u);
    for (const char* text : {"MUSIC ON", "Enjoying this game?", "EMAIL: {}", "LEVEL {}"})
      EXPECT_NE(c->find(text), nullptr) << text;
    // Every catalogue translates the same texts, each with as many marks as its original.
    for (const auto& [original, translation] : c->entries())
      EXPECT_EQ(marks(translation), marks(original)) << original;
    if (!first) {
      // `c` is moved from here, so the loop must go on to the next language before the comparisons
      // below.
      first = std::move(c);
      continue;
    }
    for (const auto& [original, translation] : first->entries())
      EXPECT_NE(c->find(original), nullptr) << "untranslated: " << original;
    // The loop above finds texts this catalogue lacks; the equal size rules out extra ones.
    // Together they mean both hold the same originals.
    EXPECT_EQ(c->size(), first->size());
  }
}

TEST(Language, TheSystemsLanguageComesFromTheFirstVariableSet) {
  // The cases fix the order: LANGUAGE's list first, then LC_ALL, LC_MESSAGES and LANG. An empty
  // variable counts as not set, but a C locale in LC_ALL settles on English even with a German
  // LANG. A LANGUAGE list with no known name passes the choice on to LANG.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> env;
    const char* code;
  } cases[] = {
      {"nothing set", {}, "en"},
      {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "de"},
      {"a region the game does not name", {{"LANG", "pt_BR.UTF-8"}}, "pt"},
      {"LC_ALL before LANG", {{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "fr"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}}, "es"},
      {"the C locale", {{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {"a language the game lacks", {{"LANG", "ja_JP.UTF-8"}}, "en"},
      {"LANGUAGE's first known", {{"LANGUAGE", "ja:ru:de"}, {"LANG", "fr_FR"}}, "ru"},
      {"LANGUAGE with none known", {{"LANGUAGE", "ja:zh"}, {"LANG", "fr_FR"}}, "fr"},
      {"an empty LC_ALL", {{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
      {"a three-letter name", {{"LANG", "deu"}}, "en"},
      {"a browser's name", {{"LANG", "de-AT"}}, "de"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the place of getenv, so the variables of the machine running the test play no part.
    // Like getenv it returns null for a name not set, which differs from the empty text of a
    // variable set to nothing.
    auto env = [&](const char* name) -> const char* {
      for (auto& [k, v] : c.env)
        if (std::string(k) == name) return v;
      return nullptr;
    };
    EXPECT_EQ(Language::fromEnvironment(env), c.code);
  }
}

}  // namespace
