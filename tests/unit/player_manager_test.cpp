// The player data manager in a world: start-up on an empty, a saved and an unreadable data
// folder, the settings' passphrase, the save moments, the second copy, the reset of the game,
// the level count, and a save killed halfway.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/screens.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "player/save_file.hpp"
#include "player/settings.hpp"
#include "player/the_encryption_manager.hpp"
#include "player/the_player_data_manager.hpp"

namespace {

namespace fs = std::filesystem;
using player::Player;
using player::ThePlayerDataManager;

// Whether the read worked is not passed on, so a test that must know if a file is there asks
// fs::exists.
std::string readAll(const fs::path& p) {
  std::string s;
  engine::readFile(p, s);
  return s;
}

// Makes the folder first, because tests remove the whole data folder before they plant a file. The
// stream is a temporary, closed at the end of its statement, so the bytes are in the file when the
// call returns.
void writeAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

/// The passphrase of the game's own settings file.
std::string gamePassphrase() {
  // Reads with no second root, so the settings.json a test puts in its overlay folder cannot
  // change the result.
  engine::Resources r;
  r.setRoots(TARNWICK_RESOURCES, std::nullopt);
  return player::loadSettings(r).save_passphrase;
}

// Gives each test its own root with a data folder, an overlay for replaced settings and one trace
// file per world. A test calls newWorld and then start; calling the pair again on the same data
// folder acts as a restart. The data folder is only named in SetUp, not created, so the first
// start can be checked for the permissions the folder gets.
class PlayerManager : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs side by side apart; remove_all clears what a run
    // that was cut short left behind.
    root_ =
        fs::temp_directory_path() / ("tarnwick-player-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    data_ = root_ / "data";
    overlay_ = root_ / "overlay";
    fs::create_directories(overlay_);
    pass_ = gamePassphrase();
    // A fatal failure here keeps the test body from running, since without a usable passphrase the
    // save checks would fail for the wrong reason.
    ASSERT_TRUE(player::isValidPassphrase(pass_));
  }
  void TearDown() override {
    // The world works on files under the root, so it goes before the folder does.
    world_.reset();
    fs::remove_all(root_);
  }

  /// A fresh world over the data folder (content root: the game's resources, or `content`).
  engine::World& newWorld(std::optional<fs::path> content = std::nullopt) {
    // Destroys the old world before the new one is built. The assignment below alone would build
    // first and destroy after, and two worlds would briefly share the data folder and the static
    // Instance.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->setDataDir(data_);
    world_->resources().setRoots(content.value_or(TARNWICK_RESOURCES), overlay_);
    world_->prefs().open(data_ / "prefs.json");
    // A new number for each world (trace1.jsonl, trace2.jsonl) makes events() count only what the
    // current world did.
    world_->trace().open(root_ / ("trace" + std::to_string(++traces_) + ".jsonl"));
    world_->registerScene("Slash", [](engine::World&) {});
    world_->registerScene("Other", [](engine::World&) {});
    return *world_;
  }
  /// Spawns a managers object with the player data manager, as the first scene does.
  ThePlayerDataManager& start(engine::World& w) {
    // Returns the component just added, which is not the Instance when a manager already exists.
    // The reference is good only as long as its object lives.
    auto managers = engine::Object::make("Managers");
    auto& m = player::addPlayerDataManager(managers->child("ThePlayerDataManager"));
    w.spawn(managers);
    return m;
  }
  /// Events named `ev` in the current world's trace.
  std::vector<nlohmann::json> events(const std::string& ev) const {
    // Reads the trace from its beginning on every call, so a count is the total since newWorld,
    // not since the last call.
    std::vector<nlohmann::json> out;
    std::ifstream in(root_ / ("trace" + std::to_string(traces_) + ".jsonl"));
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["ev"] == ev) out.push_back(j);
    }
    return out;
  }
  // Counts messages, not occurrences: a message that holds the text twice adds one.
  int logsContaining(const std::string& part) const {
    int n = 0;
    for (auto& l : logs_) n += l.find(part) != std::string::npos;
    return n;
  }
  fs::path savePath() const { return data_ / "PlayerData.xml"; }
  fs::path asidePath() const { return data_ / "PlayerData.xml.unreadable"; }
  // Decodes the file directly, without the manager, so a test sees what is on disk and not what is
  // in memory. Empty when the file does not decode with the game's passphrase.
  std::optional<Player> fileRecord() const {
    return player::DecodeSaveFile(readAll(savePath()), pass_);
  }
  void writeSettings(const std::string& json) { writeAll(overlay_ / "settings.json", json); }

  fs::path root_, data_, overlay_;
  std::string pass_;
  std::vector<std::string> logs_;
  // The place among the members matters, as they are destroyed in reverse order: the world goes
  // first, while its messages can still be taken, then the listener, and the list it fills last.
  engine::log::Listener logListener_{[this](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::info) logs_.emplace_back(text);
  }};
  std::unique_ptr<engine::World> world_;
  int traces_ = 0;
};

TEST_F(PlayerManager, FirstStartWritesTheNewRecordAtOnceInAPrivateFolder) {
  auto& w = newWorld();
  auto& m = start(w);
  EXPECT_EQ(ThePlayerDataManager::Instance.get(), &m);
  EXPECT_EQ(m.savePath(), data_.string() + "/PlayerData.xml");
  ASSERT_TRUE(fs::exists(savePath()));
  EXPECT_EQ(player::TheEncryptionManager::DecryptData(readAll(savePath()), pass_),
            player::SerializePlayer(Player()));
  EXPECT_EQ(m.MAIN_PLAYER, Player());
  // The masks leave only the permission bits to compare: 0700 for the folder and 0600 for the
  // file, so other users can neither list nor read.
  EXPECT_EQ(fs::status(data_).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(savePath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  auto saves = events("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["path"], savePath().string());
  // The game's data came with it.
  EXPECT_EQ(m.GEM_FOR_FREE, 50);
  EXPECT_EQ(m.GAME_INFO.strBundleId, "com.brelmo.tarnwick");
  // On a desktop the store links open the game's own page; the phone store's address stays for
  // a build without one.
  EXPECT_EQ(m.GAME_INFO.strLinkLike(), "https://brelmo.example/tarnwick");
  player::InfoGame phone = m.GAME_INFO;
  phone.strDesktopStorePage.clear();
  EXPECT_EQ(phone.strLinkLike(),
            "https://play.google.com/store/apps/details?id=com.brelmo.tarnwick");
  ASSERT_EQ(m.LIST_IAP_CONFIG.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // The position in the list must equal the value of eIap, so an entry can be found by using the
    // enum as an index.
    EXPECT_EQ(static_cast<size_t>(m.LIST_IAP_CONFIG[i].eIap), i);
    EXPECT_GT(m.LIST_IAP_CONFIG[i].iValueGemToAdd, 0);
  }
  // The passphrase never reaches the log.
  for (auto& l : logs_) EXPECT_EQ(l.find(pass_.substr(0, 16)), std::string::npos) << l;
}

TEST_F(PlayerManager, TheNextRunLoadsWhatTheLastOneSavedOnQuit) {
  Player expected;
  {
    auto& w = newWorld();
    auto& m = start(w);
    m.MAIN_PLAYER.SaveStar(0, 3);
    m.MAIN_PLAYER.SaveStar(1, 1);
    m.MAIN_PLAYER.GEM(57);
    m.MAIN_PLAYER.BOMB = 1;
    m.MAIN_PLAYER.eMode = ThePlayerDataManager::MODE::endless;
    // Copied out of the manager, which does not outlive this block's world as a thing to compare
    // with.
    expected = m.MAIN_PLAYER;
    w.step(1 / 60.f, 1 / 60.f);
    // The one save so far is the start-up save of the new record; quitting makes it two.
    EXPECT_EQ(events("save").size(), 1u) << "changes stay in memory until a save moment";
    w.shutdown();  // quitting deactivates the manager: it saves
    EXPECT_EQ(events("save").size(), 2u);
  }
  auto before = readAll(savePath());
  auto& w = newWorld();
  auto& m = start(w);
  EXPECT_EQ(m.MAIN_PLAYER, expected);
  EXPECT_EQ(m.MAIN_PLAYER.LIST_STAR, (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(events("save").empty()) << "an existing file is not written at start-up";
  EXPECT_EQ(readAll(savePath()), before);
  EXPECT_FALSE(fs::exists(asidePath()));
}

TEST_F(PlayerManager, AnUnreadableFileGivesTheNewRecordAndIsMovedAsideBeforeTheFirstSave) {
  Player other;
  other.GEM(999);
  // The rows fail at different depths: some are not Base64, some do not decrypt with this key, and
  // "a bad value" decrypts properly but holds a BOMB that is no number. The binary row gives its
  // length, 5, because its first byte is zero and would otherwise end the string at once.
  const std::pair<const char*, std::string> files[] = {
      {"garbage", "this is not a save file at all\n"},
      {"empty", ""},
      {"plain XML", player::SerializePlayer(other)},
      {"Base64 of no cipher text", player::TheEncryptionManager::ToBase64(std::string(48, 'z'))},
      {"another key", *player::EncodeSaveFile(other, "otherpassword12345678")},
      {"a bad value",
       *player::TheEncryptionManager::EncryptData("<Player><BOMB>x</BOMB></Player>", pass_)},
      {"binary", std::string("\0\xff\x10\n\x80", 5)},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    fs::remove_all(data_);
    writeAll(savePath(), bytes);
    // Takes the plain backup name beforehand, so the file has to go to the next one, ending in
    // ".2".
    writeAll(asidePath(), "an older unreadable file");
    logs_.clear();
    auto& w = newWorld();
    auto& m = start(w);
    EXPECT_EQ(m.MAIN_PLAYER, Player()) << "the new record is in force";
    EXPECT_EQ(readAll(savePath()), bytes) << "nothing is written at start-up";
    EXPECT_EQ(logsContaining("SERIALZER: " + savePath().string()), 1);
    m.MAIN_PLAYER.GEM(31);
    m.SaveDataPlayer();
    EXPECT_EQ(readAll(asidePath()), "an older unreadable file") << "an older backup is kept";
    const fs::path second = asidePath().string() + ".2";
    EXPECT_EQ(readAll(second), bytes) << "moved aside under a new name";
    // Stops the test before the lines below would read from an empty optional.
    ASSERT_TRUE(fileRecord());
    EXPECT_EQ(fileRecord()->GEM(), 31);
    m.MAIN_PLAYER.GEM(32);
    m.SaveDataPlayer();
    w.shutdown();
    EXPECT_EQ(readAll(second), bytes) << "later saves leave it alone";
    EXPECT_EQ(fileRecord()->GEM(), 32);
    // Three saves have run by now, two asked for and one on quitting, yet only the first found an
    // unreadable file to move.
    EXPECT_EQ(logsContaining("moved aside to " + second.string()), 1);
  }
}

TEST_F(PlayerManager, WithoutAUsablePassphraseTheFileIsLeftAlone) {
  std::string real = pass_;
  // Most rows vary one form, 13 lower-case letters and 8 digits, 21 characters in all. The short
  // row has 7 digits and the long one 9; the last row has the right form inside text that does not
  // parse.
  const std::pair<const char*, std::string> settings[] = {
      {"missing", R"({"store_page_prefix": "x"})"},
      {"too short", R"({"save_passphrase": "abcdefghijklm1234567"})"},
      {"upper case", R"({"save_passphrase": "ABCDEFGHIJKLM12345678"})"},
      {"digits first", R"({"save_passphrase": "12345678abcdefghijklm"})"},
      {"too long", R"({"save_passphrase": "abcdefghijklm123456789"})"},
      {"a number", R"({"save_passphrase": 5})"},
      {"not JSON", "{save_passphrase: abcdefghijklm12345678"},
  };
  // Encoded with the real passphrase, so the file is a good one and only the settings stand in the
  // way of reading it.
  const std::string saved = *player::EncodeSaveFile(Player(), real);
  for (const auto& [what, json] : settings) {
    SCOPED_TRACE(what);
    fs::remove_all(data_);
    // Must come before newWorld and start, as the manager takes its passphrase at start-up. The
    // overlay's file stands in for the game's own settings.
    writeSettings(json);
    logs_.clear();
    {
      auto& w = newWorld();
      auto& m = start(w);
      EXPECT_EQ(m.MAIN_PLAYER, Player());
      EXPECT_FALSE(fs::exists(savePath())) << "no file on an empty folder";
      w.shutdown();
      EXPECT_FALSE(fs::exists(savePath()));
      EXPECT_GE(logsContaining("save_passphrase"), 1);
    }
    writeAll(savePath(), saved);
    auto& w = newWorld();
    // The changed gem count makes the record differ from the stored one, so a save on quitting
    // would show in the bytes.
    start(w).MAIN_PLAYER.GEM(1);
    w.shutdown();
    EXPECT_EQ(readAll(savePath()), saved) << "an existing file is neither read nor written";
    EXPECT_FALSE(fs::exists(asidePath()));
  }
}

TEST_F(PlayerManager, OnlyTheFirstSixteenCharactersOfTheSettingKeyTheFile) {
  {
    auto& w = newWorld();
    start(w).MAIN_PLAYER.GEM(64);
    w.shutdown();
  }
  // Keeps 16 characters and replaces the last 5. The choice between nines and zeros makes sure the
  // seventeenth character really changes, and digits keep the passphrase valid.
  std::string tail = pass_.substr(0, 16) + (pass_[16] == '9' ? "00000" : "99999");
  writeSettings(nlohmann::json{{"save_passphrase", tail}}.dump());
  {
    auto& w = newWorld();
    EXPECT_EQ(start(w).MAIN_PLAYER.GEM(), 64) << "the last five characters play no part";
    w.shutdown();
  }
  std::string head = pass_;
  // Swaps one lower-case letter for another, so the passphrase stays valid and only the key
  // differs.
  head[0] = head[0] == 'a' ? 'b' : 'a';
  writeSettings(nlohmann::json{{"save_passphrase", head}}.dump());
  auto& w = newWorld();
  EXPECT_EQ(start(w).MAIN_PLAYER, Player()) << "another key: the file is unreadable";
}

TEST_F(PlayerManager, ASecondCopyRemovesItselfAndTheFirstSurvivesSceneChanges) {
  auto& w = newWorld();
  auto& first = start(w);
  first.MAIN_PLAYER.GEM(40);
  auto& second = start(w);
  // A Ref can be asked later whether its object still exists; the plain reference above cannot.
  engine::Ref<engine::Object> secondObject(&second.object());
  EXPECT_EQ(ThePlayerDataManager::Instance.get(), &first);
  w.loadScene("Other");
  w.step(1 / 60.f, 1 / 60.f);
  EXPECT_FALSE(secondObject) << "removed at the end of the frame";
  ASSERT_EQ(ThePlayerDataManager::Instance.get(), &first);
  EXPECT_EQ(w.activeScene(), "Other");
  EXPECT_EQ(first.MAIN_PLAYER.GEM(), 40);
  EXPECT_EQ(events("save").size(), 1u) << "the copy's removal saves nothing";
  // The 40 gems are only in memory: no save moment has come since start-up, so the file still
  // holds the 20 of a new record.
  EXPECT_EQ(fileRecord()->GEM(), 20);
}

TEST_F(PlayerManager, ResetGameErasesProgressAndRestartsAtTheSplash) {
  auto& w = newWorld();
  auto& m = start(w);
  m.MAIN_PLAYER.SaveStar(0, 3);
  m.MAIN_PLAYER.GEM(500);
  m.SaveDataPlayer();
  w.prefs().setString("Sound", "off");
  w.prefs().setString("Music", "off");
  // Writes the settings to disk, so the reset has to clear prefs.json as well as the values in
  // memory.
  w.prefs().save();
  // A popup manager that only notes what the reset asks of it; it stays in this scene only.
  struct NotingScreens : core::Screens {
    std::vector<std::string> calls;
    void onCreate() override { Instance = this; }
    void ShowPopup(core::POP_UP) override {}
    void ShowPopup(core::POP_UP, float) override {}
    void HidePopup(core::POP_UP) override {}
    void HideAll() override { calls.push_back("HideAll"); }
    bool isShowing() const override { return false; }
    void LoadScene(core::SCENE s) override {
      calls.push_back("LoadScene " + std::string(core::nameOf(s)));
    }
    bool isLeavingScene() const override { return false; }
    void ShowNote(const std::string&) override {}
  };
  auto screensObject = engine::Object::make("Screens");
  auto& screens = screensObject->add<NotingScreens>();
  w.spawn(screensObject);
  m.ResetGame();
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_FALSE(w.prefs().has("Sound"));
  EXPECT_FALSE(w.prefs().has("Music"));
  EXPECT_EQ(nlohmann::json::parse(readAll(data_ / "prefs.json")), nlohmann::json::object());
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"HideAll", "LoadScene Slash"}));
  EXPECT_EQ(m.MAIN_PLAYER, Player());
  // The two are the start-up save and the one asked for before the reset. A save by the reset
  // would also bring back the file it has just removed.
  EXPECT_EQ(events("save").size(), 2u) << "the reset itself saves nothing";
  // Without a popup manager (the scene change removes the noting one) the scene still changes.
  w.loadScene("Other");
  w.step(1 / 60.f, 1 / 60.f);
  m.ResetGame();
  w.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.activeScene(), "Slash");
  ASSERT_EQ(ThePlayerDataManager::Instance.get(), &m);
  // The next save writes the file again.
  w.shutdown();
  // Quitting saved the record in force, which after the reset is a new one.
  ASSERT_TRUE(fileRecord());
  EXPECT_EQ(*fileRecord(), Player());
}

TEST_F(PlayerManager, ResetGameKeepsAnUnreadableFileAside) {
  writeAll(savePath(), "garbage");
  auto& w = newWorld();
  auto& m = start(w);
  // Nothing has been saved before this reset, so the unreadable file is still in place. It is
  // moved, not erased like a readable one, and takes the plain backup name because that is free.
  m.ResetGame();
  EXPECT_FALSE(fs::exists(savePath()));
  EXPECT_EQ(readAll(asidePath()), "garbage");
}

TEST_F(PlayerManager, GemChangesAreTraced) {
  auto& w = newWorld();
  auto& m = start(w);
  w.step(1 / 60.f, 1 / 60.f);
  // The balance a run starts with is no change and leaves no line.
  EXPECT_TRUE(events("gems").empty());
  m.MAIN_PLAYER.GEM(m.MAIN_PLAYER.GEM() + 37);
  w.step(1 / 60.f, 1 / 60.f);
  // A second frame with the same balance must add nothing: there is one line for the change, not
  // one per frame.
  w.step(1 / 60.f, 1 / 60.f);
  auto gems = events("gems");
  ASSERT_EQ(gems.size(), 1u);
  // A new record has 20 gems, and 20 + 37 = 57.
  EXPECT_EQ(gems[0]["gems"], 57);
}

TEST_F(PlayerManager, LevelsAreCountedUpToTheFirstMissingNumber) {
  struct Case {
    const char* what;
    std::vector<int> levels;
    int expected;
  };
  std::vector<int> forty, thousand;
  for (int i = 1; i <= 40; ++i) forty.push_back(i);
  for (int i = 1; i <= 1000; ++i) thousand.push_back(i);
  // Counting starts at 1 and stops at the first gap, so 1 to 5 and 7 gives 5, and a lone 2 gives
  // 0. The last row shows the upper limit: a thousand files still give 999.
  const Case cases[] = {
      {"none", {}, 0},
      {"1 to 5 and 7", {1, 2, 3, 4, 5, 7}, 5},
      {"only 2", {2}, 0},
      {"1 to 40", forty, 40},
      {"1 to 1000", thousand, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path content = root_ / "content";
    fs::remove_all(content);
    fs::create_directories(content / "5_Levels");
    // This folder replaces the game's resources as the content root, so the settings with the
    // passphrase must be copied in.
    fs::copy_file(fs::path(TARNWICK_RESOURCES) / "settings.json", content / "settings.json");
    // The files hold only an empty object: a level counts because its file is there, not for its
    // contents.
    for (int n : c.levels)
      writeAll(content / "5_Levels" / ("Level_" + std::to_string(n) + ".json"), "{}");
    // A file of another kind does not count as a level.
    writeAll(content / "5_Levels" / ("Level_" + std::to_string(c.expected + 1) + ".txt"), "{}");
    // With levels 1 to 5 and 7 the extra file is Level_6.txt; if it counted, the gap would close
    // and the total would be 7.
    auto& w = newWorld(content);
    EXPECT_EQ(start(w).TOTAL_LEVEL, c.expected);
  }
}

TEST_F(PlayerManager, AGameKilledWhileSavingLeavesTheOldRecordOrTheNewOne) {
  // A child process saves in a loop, each record consistent with its own gem count; it is killed
  // at a different moment each round. What remains must always load and be consistent.
  auto consistent = [](const Player& p) {
    if (p == Player()) return true;  // the first file, written at start-up
    // The bombs and stars follow from the gems, so a record mixed from two saves gives itself
    // away. With 105 gems g is 85, which asks for 1 bomb (85 % 7) and 5 levels of 3 stars (85 %
    // 40).
    int g = p.GEM() - 20;
    return g >= 0 && p.BOMB == g % 7 && p.LIST_STAR == std::vector<int32_t>(g % 40, 3);
  };
  {
    auto& w = newWorld();
    start(w);  // the first file
    // Ends the parent's world before the first fork, so no child starts with a copy of a running
    // one.
    world_.reset();
  }
  int lastGems = 20;
  // The wait differs by round and stays from 5 to just under 80 ms: round 1 waits 12919
  // microseconds, and round 10 waits 5000 + 79190 % 75000 = 9190.
  for (int round = 0; round < 30; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::log::setThreshold(engine::log::Level::error);
      auto& w = newWorld();
      auto& m = start(w);
      // Carries on from the record the last child left. With 120 gems loaded the base is 100 and
      // the first save holds 121, so the gems on disk only grow, which the check for older records
      // relies on.
      int base = m.MAIN_PLAYER.GEM() - 20;
      // The bound lets a child end by itself if it is not killed. It then leaves through _exit,
      // which skips the fixture's clean-up; that would remove the folder the parent still uses.
      for (int i = 1; i < 200000; ++i) {
        int g = base + i;
        m.MAIN_PLAYER.GEM(20 + g);
        m.MAIN_PLAYER.BOMB = g % 7;
        m.MAIN_PLAYER.LIST_STAR.assign(static_cast<size_t>(g % 40), 3);
        m.SaveDataPlayer();
      }
      ::_exit(0);
    }
    // Each save also flushes the folder: the child gets time enough for several, even slowed
    // down by the sanitizers.
    ::usleep(static_cast<useconds_t>(5000 + (round * 7919) % 75000));
    ::kill(pid, SIGKILL);
    // The kill only sends the signal. Waiting for the child's end makes sure nothing writes the
    // file while it is read below.
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto record = fileRecord();
    ASSERT_TRUE(record) << "round " << round << ": the file does not load";
    EXPECT_TRUE(consistent(*record)) << "round " << round << ": a mixed record";
    // Equal is allowed, as a child may be killed before its first save is done.
    EXPECT_GE(record->GEM(), lastGems) << "round " << round << ": an older record came back";
    lastGems = record->GEM();
    // A backup here would mean that some child found a file it could not read at start-up.
    EXPECT_FALSE(fs::exists(asidePath()));
  }
  // Each save adds one gem, so more than 50 means over 30 saves in the 30 rounds. Without this the
  // test would pass even if no child ever got as far as saving.
  EXPECT_GT(lastGems, 20 + 30) << "the children did save";
}

}  // namespace
