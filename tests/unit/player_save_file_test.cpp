// The save file's format: the exact XML document, lenient reading and strict values, Base64 and
// the AES-128-ECB cipher with PKCS#7 padding keyed by the first 16 bytes of the passphrase.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include <openssl/evp.h>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "player/save_file.hpp"
#include "player/the_encryption_manager.hpp"

namespace {

using player::DecodeSaveFile;
using player::EncodeSaveFile;
using player::ParsePlayer;
using player::Player;
using player::SerializePlayer;
using player::TheEncryptionManager;
using MODE = player::ThePlayerDataManager::MODE;

// A passphrase of the settings' form, for tests only.
const std::string kPass = "fixturekeyabc12345678";

// Compared byte for byte with the output for a default Player, so a change to element order, the
// two-space indent, the space in "<LIST_STAR />", the final newline or a default value breaks the
// test. The two optional lists, credited purchases and pending rewards, have no element here
// because both are empty in a fresh record.
const std::string kFreshDocument =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Player xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <eMode>descovery</eMode>\n"
    "  <bIsFirstTime>true</bIsFirstTime>\n"
    "  <iCurrentLevel>0</iCurrentLevel>\n"
    "  <iCurrentScore>0</iCurrentScore>\n"
    "  <LIST_STAR />\n"
    "  <LUCKY_LOVER>0</LUCKY_LOVER>\n"
    "  <BOMB>3</BOMB>\n"
    "  <CLOCK>3</CLOCK>\n"
    "  <GOLD_WATER>0</GOLD_WATER>\n"
    "  <DIAMOND_WATER>0</DIAMOND_WATER>\n"
    "  <ZIPPER>0</ZIPPER>\n"
    "  <BOOK>0</BOOK>\n"
    "  <GEM>20</GEM>\n"
    "</Player>\n";

/// Raw AES-128-ECB without padding, to build cipher texts with chosen padding bytes.
std::string encryptRaw(const std::string& blocks, const std::string& pass) {
  // The padding tests need last blocks that ordinary encryption would never produce, so this goes
  // to OpenSSL directly instead of through EncryptData, which adds correct padding of its own.
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // OpenSSL reads exactly 16 key bytes from the pointer and is told no length, so pass must hold
  // at least 16. The 21 characters of kPass therefore give the same key as their first 16. ECB
  // takes no initialisation vector, hence the last null.
  EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr,
                     reinterpret_cast<const unsigned char*>(pass.data()), nullptr);
  // With padding off the input has to be a whole number of 16-byte blocks, or the final step
  // fails. The callers pass 32 bytes, a body block and a tail block.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  // The spare 16 bytes are the room OpenSSL may ask for beyond the input length. For 32 bytes in,
  // the buffer is 48 and is cut back to n + m = 32 at the end.
  std::string out(blocks.size() + 16, '\0');
  int n = 0, m = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  EVP_EncryptUpdate(ctx, dst, &n, reinterpret_cast<const unsigned char*>(blocks.data()),
                    static_cast<int>(blocks.size()));
  EVP_EncryptFinal_ex(ctx, dst + n, &m);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<size_t>(n + m));
  return out;
}

// Each field set here differs from its default, down to BOMB, which is 0 rather than 3. A field
// lost in writing or reading would come back as its default and fail the comparison. The credited
// and pending lists stay empty, as another test covers them.
Player sampleRecord() {
  Player p;
  p.eMode = MODE::endless;
  p.bIsFirstTime = false;
  p.iCurrentLevel = 41;
  p.iCurrentScore = 7;
  p.LIST_STAR = {3, 1, 0, 2};
  p.LUCKY_LOVER = 1;
  p.BOMB = 0;
  p.CLOCK = 12;
  p.GOLD_WATER = 2;
  p.DIAMOND_WATER = 3;
  p.ZIPPER = 4;
  p.BOOK = 5;
  // The largest value the field can hold, so it must come through without being held to a limit.
  p.GEM(INT32_MAX);
  return p;
}

TEST(PlayerSaveFile, FreshRecordIsTheExactDocument) {
  EXPECT_EQ(SerializePlayer(Player()), kFreshDocument);
  auto file = EncodeSaveFile(Player(), kPass);
  ASSERT_TRUE(file);
  // Deciphering the file and comparing text, not records, shows that the file wraps the very
  // document SerializePlayer gives, with its layout intact.
  EXPECT_EQ(TheEncryptionManager::DecryptData(*file, kPass), kFreshDocument);
}

TEST(PlayerSaveFile, CreditedPurchasesAndWaitingRewardsTravelOnlyWhenThereAreAny) {
  Player p;
  p.LIST_CREDITED_PURCHASE = {"local-1-2-a", "local-3-4-b"};
  p.LIST_PENDING_REWARD = {"gift_2", "free_gem"};
  std::string doc = SerializePlayer(p);
  // The searched text runs from GEM to the closing tag, so it fixes the place of both lists after
  // GEM, their order, and that nothing else stands between or after them.
  EXPECT_NE(doc.find("  <GEM>20</GEM>\n"
                     "  <LIST_CREDITED_PURCHASE>\n"
                     "    <string>local-1-2-a</string>\n"
                     "    <string>local-3-4-b</string>\n"
                     "  </LIST_CREDITED_PURCHASE>\n"
                     "  <LIST_PENDING_REWARD>\n"
                     "    <string>gift_2</string>\n"
                     "    <string>free_gem</string>\n"
                     "  </LIST_PENDING_REWARD>\n"
                     "</Player>"),
            std::string::npos)
      << doc;
  auto back = DecodeSaveFile(*EncodeSaveFile(p, kPass), kPass);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
  // What is no reward is not kept waiting; only the newest credited ids are kept.
  std::string many =
      "<Player><LIST_PENDING_REWARD><string>gift_9</string><string>gift_1"
      "</string></LIST_PENDING_REWARD><LIST_CREDITED_PURCHASE>";
  // Three ids more than the limit: t0, t1 and t2 are dropped from the front, which leaves t3
  // first. Ids are written oldest first, so the end of the list is the part worth keeping.
  for (size_t i = 0; i < Player::kMostCredited + 3; ++i)
    many += "<string>t" + std::to_string(i) + "</string>";
  many += "</LIST_CREDITED_PURCHASE></Player>";
  auto crafted = ParsePlayer(many);
  ASSERT_TRUE(crafted);
  // The unknown gift_9 is dropped alone. Unlike a malformed number or mode, it does not make the
  // whole document fail.
  EXPECT_EQ(crafted->LIST_PENDING_REWARD, std::vector<std::string>{"gift_1"});
  ASSERT_EQ(crafted->LIST_CREDITED_PURCHASE.size(), Player::kMostCredited);
  EXPECT_EQ(crafted->LIST_CREDITED_PURCHASE.front(), "t3");
}

/// The warnings logged while `fn` runs.
std::vector<std::string> warningsOf(const std::function<void()>& fn) {
  std::vector<std::string> lines;
  // The callback writes to lines by reference, so lines is declared first and the listener is
  // stopped before lines is returned. The text arrives as a view and is copied into a string, so
  // it can be read after the call that logged it.
  engine::log::Listener listener([&lines](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) lines.emplace_back(text);
  });
  fn();
  listener.stop();
  return lines;
}

TEST(PlayerSaveFile, ValuesPlayCannotMakeAreHeldToTheNearestValidOneWithALineNamingTheField) {
  struct Case {
    const char* body;
    int32_t Player::*field;  // null for the first star
    int32_t held;
    const char* says;  // "" when the value is in range
  };
  // Two kinds of input are mixed here: numbers outside the field's range, which are held to the
  // nearest end with a warning, and unusual but valid spellings such as " +7 " and "007", which
  // must be read without one. Each says text quotes the number as it was written, even where it is
  // too long for an integer.
  const Case cases[] = {
      {"<iCurrentLevel>-4</iCurrentLevel>", &Player::iCurrentLevel, 0, "iCurrentLevel of -4"},
      {"<iCurrentScore>-7</iCurrentScore>", &Player::iCurrentScore, 0, "iCurrentScore of -7"},
      {"<BOMB>-3</BOMB>", &Player::BOMB, 0, "BOMB of -3"},
      {"<ZIPPER>-2147483648</ZIPPER>", &Player::ZIPPER, 0, "ZIPPER of -2147483648"},
      // Past what any integer holds: still a number, held, never a fresh record.
      {"<BOMB>2147483648</BOMB>", &Player::BOMB, 2147483647, "BOMB of 2147483648"},
      {"<CLOCK>99999999999999999999999</CLOCK>", &Player::CLOCK, 2147483647,
       "CLOCK of 99999999999999999999999"},
      {"<LIST_STAR><int>7</int></LIST_STAR>", nullptr, 3, "LIST_STAR entry of 7"},
      {"<LIST_STAR><int>-1</int></LIST_STAR>", nullptr, 0, "LIST_STAR entry of -1"},
      {"<LIST_STAR><int>-99999999999999999999</int></LIST_STAR>", nullptr, 0,
       "LIST_STAR entry of -99999999999999999999"},
      {"<BOMB> +7 </BOMB>", &Player::BOMB, 7, ""},
      {"<BOMB>007</BOMB>", &Player::BOMB, 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::optional<Player> got;
    auto warnings =
        warningsOf([&] { got = ParsePlayer(std::string("<Player>") + c.body + "</Player>"); });
    ASSERT_TRUE(got);
    // A null field means the case is about stars. The call to at(0) throws if the list came back
    // empty, where indexing would read past the end.
    EXPECT_EQ(c.field ? (*got).*c.field : got->LIST_STAR.at(0), c.held);
    // Each of these documents has just one element, so the parser also warns about the missing
    // ones. Searching for "out of range" picks out the line that matters here.
    const auto held = std::find_if(warnings.begin(), warnings.end(), [](const std::string& w) {
      return w.find("out of range") != std::string::npos;
    });
    // The failure message is evaluated only when the check fails, and then held points at a real
    // warning, so end() is not dereferenced when the check passes.
    if (*c.says == 0) {
      EXPECT_EQ(held, warnings.end()) << *held;
    } else {
      ASSERT_NE(held, warnings.end());
      EXPECT_EQ(*held, fmt::format("SERIALZER: the saved {} is out of range; it is read as {}",
                                   c.says, c.held));
      // Counted over all warnings, so one held value must give one line and not a second from
      // another step of the parse.
      EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                              [](const std::string& w) {
                                return w.find("out of range") != std::string::npos;
                              }),
                1);
    }
  }
  // Gems, in both directions.
  for (auto [text, gems] : {std::pair{"-2147483649", 0}, {"99999999999999999999999", 2147483647}}) {
    // GEM is read and written through functions, so it does not fit the table's pointer to an
    // int32_t member and is checked apart. The first text is one below the smallest 32-bit integer
    // and is held to 0, not to that integer.
    auto got = ParsePlayer(std::string("<Player><GEM>") + text + "</GEM></Player>");
    ASSERT_TRUE(got) << text;
    EXPECT_EQ(got->GEM(), gems) << text;
  }
}

TEST(PlayerSaveFile, AMissingElementTakesItsDefaultWithALineNamingIt) {
  std::optional<Player> got;
  // A fresh document has thirteen elements and this one gives three of them, which leaves ten to
  // report. The empty LIST_STAR element counts as present, so it brings no warning.
  auto warnings = warningsOf([&] {
    got = ParsePlayer("<Player><eMode>endless</eMode><BOMB>5</BOMB><LIST_STAR /></Player>");
  });
  ASSERT_TRUE(got);
  Player expected;
  expected.eMode = MODE::endless;
  expected.BOMB = 5;
  EXPECT_EQ(*got, expected);
  // One line for each of the other ten, none for the lists a fresh record leaves out.
  EXPECT_EQ(warnings.size(), 10u) << testing::PrintToString(warnings);
  for (const char* line : {"SERIALZER: the save has no GEM; it is read as 20",
                           "SERIALZER: the save has no CLOCK; it is read as 3",
                           "SERIALZER: the save has no bIsFirstTime; it is read as true"})
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), line), warnings.end()) << line;
  // Here LIST_STAR is left out altogether. The record would be the same as with an empty element,
  // but now a line must say so.
  warnings = warningsOf([] { ParsePlayer("<Player><BOMB>5</BOMB></Player>"); });
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "SERIALZER: the save has no LIST_STAR; it is read as empty"),
            warnings.end());
  // A whole document says nothing.
  EXPECT_TRUE(warningsOf([] { ParsePlayer(SerializePlayer(Player())); }).empty());
}

TEST(PlayerSaveFile, StarsAreIntChildrenInListOrder) {
  Player p;
  p.LIST_STAR = {3, 1};
  std::string doc = SerializePlayer(p);
  // The neighbours on both sides are part of the searched text, so the list's place in the
  // document is checked along with its indentation.
  EXPECT_NE(doc.find("  <iCurrentScore>0</iCurrentScore>\n"
                     "  <LIST_STAR>\n"
                     "    <int>3</int>\n"
                     "    <int>1</int>\n"
                     "  </LIST_STAR>\n"
                     "  <LUCKY_LOVER>0</LUCKY_LOVER>\n"),
            std::string::npos)
      << doc;
  auto back = DecodeSaveFile(*EncodeSaveFile(p, kPass), kPass);
  ASSERT_TRUE(back);
  // Order carries meaning: the index in LIST_STAR is the level, so {1, 3} would swap the results
  // of levels 0 and 1.
  EXPECT_EQ(back->LIST_STAR, (std::vector<int32_t>{3, 1}));
}

TEST(PlayerSaveFile, EveryFieldRoundTripsThroughTheFile) {
  Player p = sampleRecord();
  // The mode is stored by name, so each of the three names has to be written and read back to the
  // same value.
  for (MODE mode : {MODE::descovery, MODE::endless, MODE::pvp}) {
    p.eMode = mode;
    auto back = DecodeSaveFile(*EncodeSaveFile(p, kPass), kPass);
    ASSERT_TRUE(back) << core::nameOf(mode);
    EXPECT_EQ(*back, p) << core::nameOf(mode);
  }
  std::string doc = SerializePlayer(p);
  EXPECT_NE(doc.find("<GEM>2147483647</GEM>"), std::string::npos);
  EXPECT_NE(doc.find("<bIsFirstTime>false</bIsFirstTime>"), std::string::npos);
}

TEST(PlayerSaveFile, FileIsOneLineOfBase64OfWholeBlocks) {
  for (const Player& p : {Player(), sampleRecord()}) {
    auto file = EncodeSaveFile(p, kPass);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size() % 4, 0u);
    // The allowed set has no line break, so this also proves that the file is a single line.
    EXPECT_EQ(file->find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto bytes = TheEncryptionManager::FromBase64(*file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size() % 16, 0u);
    // PKCS#7 always adds 1..16 bytes.
    size_t plain = SerializePlayer(p).size();
    // Padding is added even when the text already fills its blocks: 32 bytes of text become 48,
    // and 33 bytes also become 48. That is why the size is strictly greater than the text and at
    // most 16 more.
    EXPECT_GT(bytes->size(), plain);
    EXPECT_LE(bytes->size(), plain + 16);
  }
}

TEST(PlayerSaveFile, ReadingIsLenientAboutLayoutAndUnknownElements) {
  struct Case {
    const char* what;
    std::string xml;
    Player expected;
  };
  // The first document has every element of the sample except BOMB. The sample's 0 must not be
  // expected there, as a missing element falls back to 3.
  Player noBomb = sampleRecord();
  noBomb.BOMB = 3;  // missing: keeps the default
  Player onlyGems;
  onlyGems.GEM(999);
  // Two cases share this record. In one, the BOMB of 9 sits inside an unknown element and the 8 is
  // a long, not an int, so neither may count. In the other, GEM is 1 and then 20, and the later
  // value equals the default.
  Player stars31;
  stars31.LIST_STAR = {3, 1};
  const Case cases[] = {
      {"one line, no declaration, attributes swapped",
       "<Player xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><eMode>endless</eMode>"
       "<bIsFirstTime>false</bIsFirstTime><iCurrentLevel>41</iCurrentLevel><iCurrentScore>7"
       "</iCurrentScore><LIST_STAR><int>3</int><int>1</int><int>0</int><int>2</int></LIST_STAR>"
       "<LUCKY_LOVER>1</LUCKY_LOVER><CLOCK>12</CLOCK><GOLD_WATER>2</GOLD_WATER>"
       "<DIAMOND_WATER>3</DIAMOND_WATER><ZIPPER>4</ZIPPER><BOOK>5</BOOK><GEM>2147483647</GEM>"
       "</Player>",
       noBomb},
      {"only GEM, with blanks, tabs and CRLF",
       "<?xml version=\"1.0\"?>\r\n<Player>\r\n\t<GEM>\r\n 999 \t</GEM>\r\n</Player>", onlyGems},
      {"unknown elements, comments and attributes are skipped",
       "<Player><!-- note --><Version>7</Version><Extra><BOMB>9</BOMB></Extra>"
       "<LIST_STAR count=\"2\"><int>3</int><long>8</long><int>1</int></LIST_STAR>"
       "<GEM unit=\"gems\">20</GEM></Player>",
       stars31},
      {"empty root", "<Player/>", Player()},
      {"elements in another order, later ones win",
       "<Player><GEM>1</GEM><LIST_STAR><int>3</int><int>1</int></LIST_STAR><GEM>20</GEM>"
       "<BOMB>+3</BOMB></Player>",
       stars31},
  };
  for (const auto& c : cases) {
    std::string why;
    auto got = ParsePlayer(c.xml, &why);
    ASSERT_TRUE(got) << c.what << ": " << why;
    EXPECT_EQ(*got, c.expected) << c.what;
    // The same through the cipher.
    auto file = TheEncryptionManager::EncryptData(c.xml, kPass);
    auto viaFile = DecodeSaveFile(*file, kPass);
    ASSERT_TRUE(viaFile) << c.what;
    EXPECT_EQ(*viaFile, c.expected) << c.what;
  }
}

TEST(PlayerSaveFile, AValueThatIsNotValidForItsFieldRejectsTheDocument) {
  // A present but unreadable value refuses the whole document, where a missing element takes its
  // default and an out-of-range number is held. An empty element such as "<BOMB/>" counts as
  // present, so it is refused as well. Names are matched with their case, hence "Descovery" and
  // "True".
  const char* bodies[] = {
      "<eMode>story</eMode>",
      "<eMode>Descovery</eMode>",
      "<eMode>0</eMode>",
      "<eMode></eMode>",
      "<bIsFirstTime>yes</bIsFirstTime>",
      "<bIsFirstTime>True</bIsFirstTime>",
      "<BOMB>three</BOMB>",
      "<BOMB></BOMB>",
      "<BOMB/>",
      "<BOMB>3.5</BOMB>",
      "<BOMB>0x10</BOMB>",
      "<BOMB>1 2</BOMB>",
      "<GEM>--5</GEM>",
      "<iCurrentLevel>+</iCurrentLevel>",
      "<LIST_STAR><int>3</int><int>x</int></LIST_STAR>",
      "<LIST_STAR><int/></LIST_STAR>",
  };
  for (const char* body : bodies) {
    std::string xml = std::string("<Player>") + body + "</Player>";
    EXPECT_FALSE(ParsePlayer(xml)) << xml;
  }
  // The root has to be a single, closed element named exactly Player. The last text does contain a
  // valid empty record, but as a second root.
  const char* notRecords[] = {"",
                              "   ",
                              "<Players><GEM>5</GEM></Players>",
                              "<player/>",
                              "<Player><GEM>5</GEM>",
                              "GEM=5",
                              "<Player></player>",
                              "<a/><Player/>"};
  for (const char* xml : notRecords) EXPECT_FALSE(ParsePlayer(xml)) << '"' << xml << '"';
}

TEST(PlayerSaveFile, PlainXmlIsNotASaveFile) {
  std::string why;
  // ParsePlayer accepts this same text, so the refusal must come from the steps before it: "<" is
  // not in the Base64 alphabet. The reason must be filled in too.
  EXPECT_FALSE(DecodeSaveFile(kFreshDocument, kPass, &why));
  EXPECT_FALSE(why.empty());
}

TEST(PlayerSaveFile, BadBase64AndBadPaddingAreRejected) {
  std::string good = *EncodeSaveFile(Player(), kPass);
  const std::string badBase64[] = {
      "",  // nothing enciphered at all
      "####",
      "QUJD*A==",
      "QUJ",   // not a multiple of 4
      "QU=D",  // "=" inside
      "Q===",  // three "="
      "====",
      good.substr(0, good.size() - 1),
      "=" + good.substr(1),
  };
  for (const auto& text : badBase64)
    EXPECT_FALSE(DecodeSaveFile(text, kPass)) << '"' << text << '"';

  // Whole blocks of Base64 but not a whole number of cipher blocks.
  EXPECT_FALSE(DecodeSaveFile(TheEncryptionManager::ToBase64(std::string(15, 'x')), kPass));
  // Dropping four characters leaves valid Base64 but removes one to three bytes, so the last
  // cipher block is incomplete.
  EXPECT_FALSE(DecodeSaveFile(good.substr(0, good.size() - 4), kPass));  // cut file

  // Last blocks whose deciphered tail is no PKCS#7 padding.
  std::string body(16, 'A');
  // Each tail is exactly 16 bytes, so with the body it makes two whole blocks and its last byte is
  // the one read as the padding length. A valid length is 1 to 16, and that many final bytes must
  // all hold the same value.
  const std::string tails[] = {
      std::string(16, '\0'),                                  // pad byte 0
      std::string(15, 'B') + '\x11',                          // 17: more than a block
      std::string(14, 'B') + "\x03\x02",                      // pad bytes disagree
      std::string(13, 'B') + "\x04\x03\x03",                  // says 3, only 2 are 3
      std::string(8, 'B') + std::string(7, '\x09') + '\x08',  // says 8, 7 are 9
  };
  for (const auto& tail : tails) {
    std::string text = TheEncryptionManager::ToBase64(encryptRaw(body + tail, kPass));
    EXPECT_FALSE(TheEncryptionManager::DecryptData(text, kPass))
        << "tail ending " << static_cast<int>(tail.back());
    EXPECT_FALSE(DecodeSaveFile(text, kPass));
  }
  // And the same block with good padding deciphers.
  std::string okTail = std::string(13, 'B') + "\x03\x03\x03";
  // A control for the cases above: the same helper, key and body with a correct tail must succeed,
  // so those refusals come from the padding alone. Three of the 32 bytes are stripped, leaving 29.
  EXPECT_EQ(TheEncryptionManager::DecryptData(
                TheEncryptionManager::ToBase64(encryptRaw(body + okTail, kPass)), kPass),
            body + std::string(13, 'B'));
}

TEST(PlayerSaveFile, OnlyTheFirstSixteenPassphraseBytesAreTheKey) {
  Player p = sampleRecord();
  std::string file = *EncodeSaveFile(p, kPass);
  std::string tailChanged = kPass.substr(0, 16) + "zzzzz";
  // Equal files also show that nothing random goes into the encoding: the same record and key give
  // the same text each time.
  EXPECT_EQ(*EncodeSaveFile(p, tailChanged), file) << "the last five play no part";
  auto back = DecodeSaveFile(file, tailChanged);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
  for (size_t i = 0; i < 16; ++i) {
    std::string other = kPass;
    // Writes q, or r where the byte already is q, so the key is sure to differ at this position.
    other[i] = other[i] == 'q' ? 'r' : 'q';
    // A wrong key yields noise, which may by chance end like valid padding. The refusal then has
    // to come from parsing the noise as XML, so this checks the whole decode and not DecryptData
    // alone.
    EXPECT_FALSE(DecodeSaveFile(file, other)) << "key differs at " << i;
  }
  // Too short to be a key: nothing is enciphered or deciphered.
  EXPECT_FALSE(EncodeSaveFile(p, kPass.substr(0, 15)));
  EXPECT_FALSE(TheEncryptionManager::DecryptData(file, kPass.substr(0, 15)));
}

TEST(PlayerSaveFile, CipherIsStandardAes128Ecb) {
  // The first known-answer block of AES-128 in ECB mode (NIST SP 800-38A, F.1.1).
  const std::string key("\x2b\x7e\x15\x16\x28\xae\xd2\xa6\xab\xf7\x15\x88\x09\xcf\x4f\x3c", 16);
  const std::string plain("\x6b\xc1\xbe\xe2\x2e\x40\x9f\x96\xe9\x3d\x7e\x11\x73\x93\x17\x2a", 16);
  const std::string expected("\x3a\xd7\x7b\xb4\x0d\x7a\x36\x60\xa8\x9e\xca\xf3\x24\x66\xef\x97",
                             16);
  auto text = TheEncryptionManager::EncryptData(plain, key);
  ASSERT_TRUE(text);
  auto bytes = TheEncryptionManager::FromBase64(*text);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 32u) << "a whole block of padding follows a whole block";
  EXPECT_EQ(bytes->substr(0, 16), expected);
  // ECB: equal blocks give equal cipher blocks.
  auto twice =
      TheEncryptionManager::FromBase64(*TheEncryptionManager::EncryptData(plain + plain, key));
  // Only the first two blocks are compared. The third is padding, since 32 bytes of text already
  // fill their blocks.
  EXPECT_EQ(twice->substr(0, 16), twice->substr(16, 16));
  EXPECT_EQ(TheEncryptionManager::DecryptData(*text, key), plain);
}

TEST(PlayerSaveFile, Base64IsTheStandardAlphabetWithPadding) {
  struct Case {
    std::string bytes, text;
  };
  // The lengths cover all three endings: no "=", one and two. The last case reaches the two
  // symbols of the alphabet: the bits of fb ff split into 62, 63 and 60, which are "+", "/" and
  // "8". Empty text decodes to empty bytes here, though DecodeSaveFile refuses it.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"foobar", "Zm9vYmFy"},
                        {"\xfb\xff", "+/8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(TheEncryptionManager::ToBase64(c.bytes), c.text);
    EXPECT_EQ(TheEncryptionManager::FromBase64(c.text), c.bytes) << c.text;
  }
  // Every byte value once, zero included, so a conversion that stopped at a zero byte or
  // mishandled signed characters would show. The 256 bytes give 344 characters.
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  std::string text = TheEncryptionManager::ToBase64(all);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(TheEncryptionManager::FromBase64(text), all);
  // Wrapped the way base64 tools wrap, and with a final newline, it still reads.
  std::string wrapped;
  // The 344 characters become four lines of 76 and one of 40, each ended by CRLF. Line breaks are
  // skipped in reading, while other foreign characters such as "*" are still refused.
  for (size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
  EXPECT_EQ(TheEncryptionManager::FromBase64(wrapped), all);
}

}  // namespace
