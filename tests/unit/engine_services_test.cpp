// The engine's small services: the random source, the preference store with its atomic writes,
// resources with their overlay root, and the trace line format.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/trace.hpp"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system temp folder, removed with the test.
class TempDir {
 public:
  // The folder is named after the running test, so this must be created inside one, and two alive
  // at once in the same test would share a folder. What an aborted run left behind is removed
  // first.
  TempDir() {
    auto base = fs::temp_directory_path() /
                ("tarnwick_eng_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(base);
    fs::create_directories(base);
    path_ = base;
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void write(const fs::path& rel, const std::string& text) const {
    // `rel` may name subfolders, which are made on the way. Binary mode writes the bytes as given,
    // which the broken-file cases need.
    fs::create_directories((path_ / rel).parent_path());
    std::ofstream(path_ / rel, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

// Collects warnings and errors written to the log while it lives.
class LogCapture {
 public:
  // Declared before the listener, which appends to it, so it is built first and destroyed last.
  std::string lines;

 private:
  // Each kept message ends in a newline, so a test can compare the whole log as one string.
  engine::log::Listener listener_{[this](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) lines += std::string(text) + "\n";
  }};
};

TEST(EngineRandom, IntegerRangeIncludesBothEnds) {
  engine::Random r(3);
  struct Case {
    int a, b;
  };
  // Equal ends must give that one value, and ends in reverse order count as the same range: 7, 3
  // draws from 3 to 7.
  for (Case c : {Case{0, 1}, Case{-2, 2}, Case{5, 5}, Case{7, 3}}) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // Both ends must turn up, as 3 to 7 needs 7 - 3 + 1 = 5 different values. With 2000 draws from
    // at most five values, missing one by chance is practically impossible.
    EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1);
  }
  // The widest range neither overflows nor leaves it.
  for (int i = 0; i < 1000; ++i) {
    // The distance between these ends is 4294967295, more than an int holds. Any int is a valid
    // result, so there is nothing to assert about the value.
    int v = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)v;
  }
}

TEST(EngineRandom, FloatRangeStaysWithinItsEnds) {
  engine::Random r(11);
  struct Case {
    float a, b;
  };
  // The last case spans 6e38, beyond the largest float of about 3.4e38, so a plain `b - a` in
  // float would be infinite. Equal ends must return exactly 3.
  for (Case c : {Case{0, 1}, Case{0.1f, 0.7f}, Case{-2.8f, 2.8f}, Case{-1.0f, -0.9f}, Case{3, 3},
                 Case{1e-3f, 1e7f}, Case{-3e38f, 3e38f}}) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    // The seen bounds start crossed over, so the first draw sets both of them.
    float lo = c.a, hi = c.b, seenLo = hi, seenHi = lo;
    for (int i = 0; i < 20000; ++i) {
      float v = r.range(c.a, c.b);
      ASSERT_TRUE(v >= lo && v <= hi) << v;
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // Spread over the range, not stuck at one end.
    double span = static_cast<double>(hi) - lo;
    // For 0 to 1 the smallest draw must be at most 0.01 and the largest at least 0.99. The span is
    // a double so that the widest case stays finite.
    EXPECT_LE(seenLo, lo + span * 0.01);
    EXPECT_GE(seenHi, hi - span * 0.01);
  }
}

TEST(EngineRandom, SameSeedSameSequence) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // Different seeds may agree on single draws, so one difference in a hundred is enough.
    differs = differs || x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.reseed(42);
  b.reseed(42);
  EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
}

TEST(EnginePrefs, SaveAndReloadAndDeleteAll) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    engine::Prefs p;
    p.open(file);
    EXPECT_FALSE(p.has("Sound"));
    EXPECT_EQ(p.getString("Sound", "on"), "on");
    p.setString("Sound", "off");
    p.setString("Music", "on");
    // Quotes, a newline and a non-ASCII letter must survive the escaping on the way to the file
    // and back.
    p.setString("odd \"key\"\n", "välue");
    ASSERT_TRUE(p.save());
  }
  // The first store is gone by now, so the values read here can only come from the file.
  engine::Prefs p;
  p.open(file);
  EXPECT_EQ(p.getString("Sound"), "off");
  EXPECT_EQ(p.getString("Music"), "on");
  EXPECT_EQ(p.getString("odd \"key\"\n"), "välue");
  // No `save()` follows, yet a newly opened store must not find the key: `deleteAll()` has to
  // bring the file up to date itself.
  p.deleteAll();
  EXPECT_FALSE(p.has("Sound"));
  engine::Prefs again;
  again.open(file);
  EXPECT_FALSE(again.has("Sound"));
  // No temporary file is left beside the store.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(EnginePrefs, BrokenFileStartsEmptyWithALogLine) {
  // A cut-off object, an array, stray bytes, an empty file and a bare number: valid JSON that is
  // not an object counts as broken too.
  for (const char* text : {"{\"Sound\": \"off\"", "[1, 2]", "\x01\x02garbage", "", "42"}) {
    SCOPED_TRACE(text);
    TempDir dir;
    dir.write("prefs.json", text);
    // Must exist before `open()`, which is what logs the broken file.
    LogCapture log;
    engine::Prefs p;
    p.open(dir.path() / "prefs.json");
    EXPECT_FALSE(p.has("Sound"));
    EXPECT_NE(log.lines.find("prefs.json"), std::string::npos) << "names the file: " << log.lines;
    // The store still works and overwrites the broken file.
    p.setString("Sound", "on");
    EXPECT_TRUE(p.save());
    engine::Prefs q;
    q.open(dir.path() / "prefs.json");
    EXPECT_EQ(q.getString("Sound"), "on");
  }
}

TEST(EnginePrefs, NonStringValuesAreIgnored) {
  TempDir dir;
  // A value of the wrong type costs only its own key; the string beside it is still read.
  dir.write("prefs.json", R"({"Sound": 1, "Music": "off", "x": null})");
  engine::Prefs p;
  p.open(dir.path() / "prefs.json");
  EXPECT_FALSE(p.has("Sound"));
  EXPECT_EQ(p.getString("Music"), "off");
}

TEST(EnginePrefs, SaveWithoutAFolderFailsCleanly) {
  TempDir dir;
  LogCapture log;
  engine::Prefs p;
  // The parent folder does not exist and `save()` does not create it, so the write has to fail.
  p.open(dir.path() / "missing" / "prefs.json");
  p.setString("Sound", "off");
  EXPECT_FALSE(p.save());
  EXPECT_NE(log.lines.find("could not write"), std::string::npos);
  EXPECT_EQ(p.getString("Sound"), "off") << "the value is kept in memory";
}

TEST(EngineFiles, AtomicWriteReplacesWholeFile) {
  TempDir dir;
  auto file = dir.path() / "data.bin";
  std::string big(1 << 20, 'x');
  ASSERT_TRUE(engine::writeFileAtomic(file, big));
  // The length is given because the text holds a NUL: 5 + 1 + 8 = 14 bytes. It follows a file of 1
  // MiB, so any remains of the longer content would show in the size.
  ASSERT_TRUE(engine::writeFileAtomic(file, std::string("short\0with nul", 14)));
  std::string back;
  ASSERT_TRUE(engine::readFile(file, back));
  EXPECT_EQ(back, std::string("short\0with nul", 14));
  EXPECT_EQ(fs::file_size(file), 14u);
  // The written file must not be readable by other users.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
  EXPECT_FALSE(engine::readFile(dir.path() / "nothing", back));
  EXPECT_FALSE(engine::writeFileAtomic(dir.path() / "no" / "dir" / "f", "x"));
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(EngineResources, OverlayComesFirstAndPathsStayInside) {
  TempDir dir;
  // Level 1 is only in the content, level 3 only in the overlay, and level 2 in both, where the
  // overlay's copy must win.
  dir.write("content/5_Levels/Level_1.json", "base 1");
  dir.write("content/5_Levels/Level_2.json", "base 2");
  dir.write("overlay/5_Levels/Level_2.json", "overlay 2");
  dir.write("overlay/5_Levels/Level_3.json", "overlay 3");
  // This file really exists one level above both roots, so following a `..` out of them would find
  // it and fail the test.
  dir.write("secret.json", "outside");
  dir.write("content/Sounds/ui_coin.wav", "wav");
  engine::Resources r;
  r.setRoots(dir.path() / "content", dir.path() / "overlay");
  EXPECT_EQ(r.readText("5_Levels/Level_1", ".json"), "base 1");
  EXPECT_EQ(r.readText("5_Levels/Level_2", ".json"), "overlay 2");
  EXPECT_EQ(r.readText("5_Levels/Level_3", ".json"), "overlay 3");
  EXPECT_FALSE(r.readText("5_Levels/Level_4", ".json"));
  // Extensions are alternatives: there is no .ogg here, so the .wav is found.
  EXPECT_TRUE(r.find("Sounds/ui_coin", {".ogg", ".wav"}));
  EXPECT_FALSE(r.find("Sounds/ui_coin", {".ogg"}));
  // The empty extension is tried as well, so paths such as `/etc/passwd` are also looked up
  // exactly as written. `5_Levels/..` stays inside but leads to the root folder itself.
  for (const char* escape : {"../secret", "5_Levels/../../secret", "/etc/passwd", "", "..",
                             "5_Levels/..", "./../secret"}) {
    SCOPED_TRACE(escape);
    EXPECT_FALSE(r.find(escape, {".json", ""}));
  }
  // A folder is not a resource.
  EXPECT_FALSE(r.find("5_Levels", {""}));

  engine::Resources noOverlay;
  noOverlay.setRoots(dir.path() / "content", std::nullopt);
  EXPECT_EQ(noOverlay.readText("5_Levels/Level_2", ".json"), "base 2");
}

TEST(EngineResources, MissingIsReportedOncePerPath) {
  engine::Resources r;
  LogCapture log;
  // The second report of the same path must stay silent, while another path gets its own line.
  r.reportMissing("1_Sprites/none", "picture");
  r.reportMissing("1_Sprites/none", "picture");
  r.reportMissing("1_Sprites/other", "picture");
  EXPECT_EQ(log.lines,
            "missing picture '1_Sprites/none': using an empty one\n"
            "missing picture '1_Sprites/other': using an empty one\n");
}

TEST(EngineTrace, OneJsonLinePerEventWithTimeAndSortedFields) {
  TempDir dir;
  auto file = dir.path() / "t.jsonl";
  engine::Time time;
  // Times are written with four decimals, so 1.25 appears as 1.2500.
  time.time = 1.25;
  time.realTime = 2.5;
  time.frame = 7;
  engine::Trace trace;
  trace.bind(&time);
  trace.emit("dropped");  // not open yet
  ASSERT_TRUE(trace.open(file));
  trace.emit("sound", {{"sound", "ui_coin"}});
  // `text` is passed before `a` but written after it: the fields are sorted by name, behind the
  // fixed t, rt, frame and ev.
  trace.emit("odd", {{"text", "quote \" and\nnewline"}, {"a", 1}});
  trace.emit("bare");
  // Bytes that are not UTF-8 (a save field, a data path) become U+FFFD instead of stopping.
  trace.emit("bytes", {{"path", std::string("/data/\xff\xfe.xml")}, {std::string("k\x80"), 1}});
  // Closed before reading, so that every line has reached the file. The text expected below begins
  // with the sound event, so what was emitted before `open()` is lost, not kept for later.
  trace.close();
  std::string text;
  ASSERT_TRUE(engine::readFile(file, text));
  EXPECT_EQ(text,
            R"({"t":1.2500,"rt":2.5000,"frame":7,"ev":"sound","sound":"ui_coin"})"
            "\n"
            R"({"t":1.2500,"rt":2.5000,"frame":7,"ev":"odd","a":1,"text":"quote \" and\nnewline"})"
            "\n"
            R"({"t":1.2500,"rt":2.5000,"frame":7,"ev":"bare"})"
            "\n"
            R"({"t":1.2500,"rt":2.5000,"frame":7,"ev":"bytes","k)"
            "\xEF\xBF\xBD"
            R"(":1,"path":"/data/)"
            "\xEF\xBF\xBD\xEF\xBF\xBD"
            R"(.xml"})"
            "\n");
}

}  // namespace
