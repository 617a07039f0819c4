// The automation script parser and the command line: every command and option, and bad input
// refused with a message that names the line or the option.

#include <gtest/gtest.h>

#include <sstream>

#include <filesystem>
#include <fstream>

#include "app/options.hpp"
#include "app/script.hpp"

namespace {

using app::ScriptCommand;
using K = ScriptCommand::Kind;

// The twelve source lines hold two comments, one of them indented, and one blank line, which give
// no command, so nine commands come out in the order written.
TEST(AppScript, ParsesEveryCommand) {
  const std::string source =
      "# a comment\n"
      "\n"
      "wait 1.5\n"
      "  tap 360 1000  \n"
      "tap-world -1.25 2\n"
      "press shop/bomb/buBuy\n"
      "press name with spaces\n"
      "key back\n"
      "screenshot shots/first one.png\n"
      "dump\n"
      "\t# indented comment\n"
      "quit\n";
  std::string error;
  auto parsed = app::parseScript(source, "s.txt", error);
  // ASSERT leaves the test on failure, which matters because the result is dereferenced right
  // after; the parser's own message is printed as the reason.
  ASSERT_TRUE(parsed) << error;
  const auto& c = *parsed;
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].kind, K::wait);
  EXPECT_FLOAT_EQ(c[0].a, 1.5f);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, K::tap);
  EXPECT_FLOAT_EQ(c[1].a, 360);
  EXPECT_FLOAT_EQ(c[1].b, 1000);
  EXPECT_EQ(c[2].kind, K::tapWorld);
  EXPECT_FLOAT_EQ(c[2].a, -1.25f);
  EXPECT_EQ(c[3].kind, K::press);
  // The slashes of a button path reach the command unchanged; the parser does not split it.
  EXPECT_EQ(c[3].text, "shop/bomb/buBuy");
  // The argument of press is the rest of the line, so a name may hold spaces and needs no quotes.
  EXPECT_EQ(c[4].text, "name with spaces");
  EXPECT_EQ(c[5].kind, K::key);
  // "back" is a second name for the escape key. The keys are a vector even for a single key,
  // because a chord lists several.
  EXPECT_EQ(c[5].keys, std::vector{engine::Key::escape});
  EXPECT_EQ(c[6].kind, K::screenshot);
  // A subfolder and a space are both fine in a screenshot name; the refused forms are those that
  // leave the folder.
  EXPECT_EQ(c[6].text, "shots/first one.png");
  EXPECT_EQ(c[7].kind, K::dump);
  EXPECT_EQ(c[8].kind, K::quit);
  // Twelve is the source line, not the command's index of 8: the three skipped lines and the start
  // from 1 make up the difference.
  EXPECT_EQ(c[8].line, 12);
}

// Key names such as "Left Shift" contain a space themselves, so the key command has to read the
// rest of the line as one name instead of splitting it into words.
TEST(AppScript, InputCommandsTakeSdlKeyNames) {
  std::string error;
  auto parsed = app::parseScript(
      "click 10 20\nkey Left Shift\nkey space\nkey P\nfocus-lost\nfocus-gained\n", "s", error);
  ASSERT_TRUE(parsed) << error;
  const auto& c = *parsed;
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0].kind, K::click);
  EXPECT_FLOAT_EQ(c[0].b, 20);
  EXPECT_EQ(c[1].keys, std::vector{engine::Key::leftShift});
  EXPECT_EQ(c[2].keys, std::vector{engine::Key::space});
  EXPECT_EQ(c[3].keys, std::vector{engine::Key::p});
  EXPECT_EQ(c[4].kind, K::focusLost);
  EXPECT_EQ(c[5].kind, K::focusGained);

  // Chords, a press held over frames, and the clipboard (text kept whole).
  parsed = app::parseScript(
      "key Left Ctrl+Z\nkey Left Ctrl+Left Shift+Z\npointer-down 1 2\npointer-move 3 4\n"
      "pointer-up 5 6\nclipboard TWL1.e30=.1234 x\nkey Delete\n",
      "s", error);
  ASSERT_TRUE(parsed) << error;
  // A chord is split at "+" and keeps the written order, modifiers first; "Left Ctrl+Left Shift+Z"
  // below gives three keys in the same way.
  EXPECT_EQ((*parsed)[0].keys, (std::vector{engine::Key::leftCtrl, engine::Key::z}));
  EXPECT_EQ((*parsed)[1].keys,
            (std::vector{engine::Key::leftCtrl, engine::Key::leftShift, engine::Key::z}));
  EXPECT_EQ((*parsed)[2].kind, K::pointerDown);
  EXPECT_EQ((*parsed)[3].kind, K::pointerMove);
  EXPECT_FLOAT_EQ((*parsed)[3].b, 4);
  EXPECT_EQ((*parsed)[4].kind, K::pointerUp);
  EXPECT_EQ((*parsed)[5].kind, K::clipboard);
  // Dots, the equals sign and the inner space all survive: clipboard text is not broken into words
  // or numbers.
  EXPECT_EQ((*parsed)[5].text, "TWL1.e30=.1234 x");
  EXPECT_EQ((*parsed)[6].keys, std::vector{engine::Key::del});

  parsed = app::parseScript("pad 2 dpdown\npad 1 disconnect\n", "s", error);
  ASSERT_TRUE(parsed) << error;
  // Scripts number pads from 1, while the command stores them from 0, so "pad 2" becomes 1.
  EXPECT_EQ((*parsed)[0].pad, 1);
  EXPECT_EQ((*parsed)[0].padButton, engine::PadButton::dpadDown);
  // A disconnect carries no button at all, which is how it differs from a press on the same pad;
  // padConnects then tells the direction of the change.
  EXPECT_FALSE((*parsed)[1].padButton);
  EXPECT_FALSE((*parsed)[1].padConnects);
}

TEST(AppScript, WindowsLineEndsAndAByteOrderMarkAreAccepted) {
  std::string error;
  auto parsed = app::parseScript("wait 1\r\npress buPlay  \r\nquit\r\n", "s.txt", error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->size(), 3u);
  // The source line ends in two spaces and a carriage return. If either stayed in the text, the
  // name would match no button called buPlay.
  EXPECT_EQ((*parsed)[1].text, "buPlay");
  // The mark an editor may put first is skipped; anywhere else it is a fault of the line.
  parsed = app::parseScript("\xEF\xBB\xBFwait 1\nquit\n", "s.txt", error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ((*parsed)[0].kind, K::wait);
  EXPECT_FALSE(app::parseScript("wait 1\n\xEF\xBB\xBFquit\n", "s.txt", error));
}

// Each case is put third, after a good command and a comment and before a good quit. One bad line
// must therefore refuse the entire script, and the comment must be counted to arrive at 3.
TEST(AppScript, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each text is only the telling part of the message. Among the less obvious cases,
  // "shots/../../x.png" starts inside the folder but climbs out of it, "Left Ctrl+" ends in an
  // empty key name, and "WAIT" shows that commands are case-sensitive.
  const Case cases[] = {
      {"wait", "wait needs seconds"},
      {"wait -1", "wait needs seconds"},
      {"wait soon", "wait needs seconds"},
      {"wait 1 2", "unexpected words"},
      {"tap 10", "tap needs two numbers"},
      {"tap x y", "tap needs two numbers"},
      {"tap-world 1", "tap-world needs two numbers"},
      {"tap 1 2 3", "unexpected words"},
      {"press", "press needs a button name"},
      {"key", "key needs a key name"},
      {"key home", "key needs a key name"},
      {"key Left Ctrl+", "key needs a key name"},
      {"key Left Ctrl+home", "key needs a key name"},
      {"pointer-down 1", "pointer-down needs two numbers"},
      {"pointer-up 1 2 3", "unexpected words"},
      {"click 1", "click needs two numbers"},
      {"focus-lost now", "unexpected words"},
      {"pad 0 a", "pad needs a pad from 1 to 4"},
      {"pad 1 jump", "pad needs a button name"},
      {"screenshot", "screenshot needs a file name"},
      {"screenshot ../../x.png", "inside the screenshot folder"},
      {"screenshot shots/../../x.png", "inside the screenshot folder"},
      {"screenshot /tmp/x.png", "inside the screenshot folder"},
      {"quit now", "unexpected words"},
      {"jump 3", "unknown command"},
      {"WAIT 1", "unknown command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    auto parsed =
        app::parseScript(std::string("wait 1\n# note\n") + c.line + "\nquit\n", "dir/s.txt", error);
    // EXPECT, not ASSERT, so a case that fails does not keep the remaining ones from running.
    EXPECT_FALSE(parsed);
    EXPECT_NE(error.find("dir/s.txt:3:"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The standard number readers accept "nan" and "inf", so finiteness needs its own check. A range
// test such as "below zero" would let NaN through, since every ordered comparison with NaN is
// false.
TEST(AppScript, NumbersMustBeFinite) {
  for (const char* line : {"wait nan", "wait inf", "tap nan 3", "tap 1 inf"}) {
    SCOPED_TRACE(line);
    std::string error;
    // These sources have no final line break, so this also shows that an unterminated last line is
    // still parsed.
    EXPECT_FALSE(app::parseScript(line, "s", error));
    EXPECT_NE(error.find("s:1:"), std::string::npos) << error;
  }
}

// The arguments start at the first option, without the program's name. The helper lets the tests
// pass a braced list directly.
std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
  return app::parseOptions(args, error);
}

// Level and mode are accepted here only because the scene is Gameplay; without it they are
// refused, as the bad cases below show. The two flags, headless and quiet, take no value.
TEST(AppOptions, ParsesEveryOption) {
  std::string error;
  auto o = parse({"--headless", "--seed",           "3",        "--fps",
                  "30",         "--data-dir",       "/tmp/d",   "--resources",
                  "pack",       "--scene",          "Gameplay", "--level",
                  "4",          "--mode",           "endless",  "--script",
                  "s.txt",      "--trace",          "t.jsonl",  "--max-seconds",
                  "2.5",        "--screenshot-dir", "shots",    "--quiet"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seed, 3u);
  EXPECT_FLOAT_EQ(o->fps, 30);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->resources, "pack");
  EXPECT_EQ(o->scene, "Gameplay");
  EXPECT_EQ(o->level, 4);
  EXPECT_EQ(o->mode, "endless");
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->trace, "t.jsonl");
  EXPECT_DOUBLE_EQ(*o->maxSeconds, 2.5);
  EXPECT_EQ(o->screenshotDir, "shots");
  EXPECT_TRUE(o->quiet);

  auto defaults = parse({}, error);
  // An empty command line is a valid start, not an error.
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  // With no seed given the field stays empty, so the caller can tell "not given" from a seed of 0.
  EXPECT_FALSE(defaults->seed);
  EXPECT_FLOAT_EQ(defaults->fps, 60);
  EXPECT_TRUE(defaults->scene.empty());
}

TEST(AppOptions, BadOptionsAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Some rows also fix the order of the checks. "--level 0" without a scene reports the range,
  // while "--level 3" without one reports the missing scene, so a value is judged before its
  // combination with other options.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "3x"}, "--seed needs a whole number"},
      {{"--fps", "0"}, "--fps needs a number from 1 to 1000"},
      {{"--fps", "fast"}, "--fps needs a number from 1 to 1000"},
      {{"--fps", "nan"}, "--fps needs a number from 1 to 1000"},
      {{"--level", "0"}, "--level needs a whole number from 1, not '0'"},
      {{"--level", "-5"}, "--level needs a whole number from 1, not '-5'"},
      {{"--mode", "pvp"}, "--mode is discovery or endless"},
      {{"--level", "3"}, "--level needs --scene Gameplay"},
      {{"--mode", "endless", "--scene", "Menu"}, "--mode needs --scene Gameplay"},
      {{"--fps=0"}, "--fps needs a number from 1 to 1000, not '0'"},
      {{"--max-seconds", "-1"}, "--max-seconds needs a number"},
      {{"--max-seconds", "nan"}, "--max-seconds needs a number"},
      {{"--scene"}, "--scene needs a value"},
      {{"--trace"}, "--trace needs a value"},
      {{"--headless", "extra"}, "unknown option 'extra'"},
      // A value that is the next option, or empty, is a slip of the keyboard, not a value.
      {{"--data-dir", "--quiet"}, "option --data-dir needs a value, not the option '--quiet'"},
      {{"--scene", "--script", "q.txt"}, "option --scene needs a value, not the option '--script'"},
      {{"--trace", "--fps=30"}, "write --trace=--fps=30 for a value that starts with --"},
      {{"--fps", ""}, "option --fps needs a value, not an empty one"},
      {{"--data-dir", ""}, "option --data-dir needs a value, not an empty one"},
      {{"--scene="}, "option --scene needs a value, not an empty one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::string error;
    EXPECT_FALSE(parse(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(AppOptions, EveryOptionTakesItsValueAfterAnEqualsSign) {
  std::string error;
  auto o = parse({"--seed=5", "--fps=30", "--data-dir=/tmp/d", "--resources=pack",
                  "--scene=Gameplay", "--level=2", "--mode=discovery", "--script=s.txt",
                  "--trace=t.jsonl", "--max-seconds=1.5", "--screenshot-dir=shots"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 5u);
  EXPECT_FLOAT_EQ(o->fps, 30);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->resources, "pack");
  EXPECT_EQ(o->level, 2);
  // The command line takes "discovery", but the option holds the spelling used in the record, so
  // code comparing the mode must use that one.
  EXPECT_EQ(o->mode, "descovery") << "the record's own spelling";
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->trace, "t.jsonl");
  EXPECT_DOUBLE_EQ(*o->maxSeconds, 1.5);
  EXPECT_EQ(o->screenshotDir, "shots");
  // The record's spelling is accepted as input as well and comes out unchanged.
  EXPECT_EQ(parse({"--scene", "Gameplay", "--mode", "descovery"}, error)->mode, "descovery");
  // After '=' a value may start with -- (and a lone '-' is a value: standard input).
  o = parse({"--data-dir=--odd", "--script", "-"}, error);
  ASSERT_TRUE(o) << error;
  // With a space in between, this value would be refused as a forgotten one; the equals sign makes
  // it clear that it belongs to the option.
  EXPECT_EQ(o->dataDir, "--odd");
  EXPECT_EQ(o->script, "-");
}

// Parsing looks only at the words, so a missing file still parses; checkStart then compares the
// options with the disk and the list of scenes.
TEST(AppOptions, AStartNeedsItsSceneScriptAndResourcesToBeThere) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "tarnwick_app_check_start";
  // A failed ASSERT below returns before the clean-up at the end, so leftovers of an earlier run
  // are cleared first.
  fs::remove_all(dir);
  fs::create_directories(dir / "pack");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before any case looks for it.
  std::ofstream(dir / "play.txt") << "quit\n";
  const std::vector<std::string> scenes{"Gameplay", "Menu"};
  struct Case {
    std::vector<std::string> args;
    const char* says;  // "" when the start is fine
  };
  const Case cases[] = {
      {{"--scene", "Menu", "--script", (dir / "play.txt").string(), "--resources",
        (dir / "pack").string()},
       ""},
      {{"--scene", "Nope"}, "there is no scene 'Nope' (scenes: Gameplay, Menu)"},
      {{"--script", (dir / "none.txt").string()}, "there is no script"},
      {{"--script", dir.string()}, "is not a file"},
      {{"--resources", (dir / "none").string()}, "there is no resources folder"},
      {{"--resources", (dir / "play.txt").string()}, "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string error;
    auto o = parse(c.args, error);
    ASSERT_TRUE(o) << error;
    auto fault = app::checkStart(*o, scenes);
    if (*c.says == 0) {
      // The fault is dereferenced only when the expectation fails, which is exactly when it holds
      // a message.
      EXPECT_FALSE(fault) << *fault;
    } else {
      ASSERT_TRUE(fault);
      EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
    }
  }
  fs::remove_all(dir);
}

TEST(AppOptions, UsageListsEveryOption) {
  std::string text = app::usage({"Menu", "Gameplay"});
  // The names come out in the order given, not sorted: Menu was passed first.
  EXPECT_NE(text.find("Menu, Gameplay"), std::string::npos) << "the scene names";
  for (const char* opt : {"--headless", "--seed", "--fps", "--data-dir", "--resources", "--scene",
                          "--level", "--mode", "--script", "--trace", "--max-seconds",
                          "--screenshot-dir", "--quiet", "--help", "--version"})
    EXPECT_NE(text.find(opt), std::string::npos) << opt;
}

// The manual page is made from --help: it must tell the controls, the log and every key of
// prefs.json, on lines a terminal shows whole.
TEST(AppOptions, UsageTellsTheControlsFilesAndPrefsOnShortLines) {
  // Joined by commas, these seven names take 74 characters, leaving only five for anything else on
  // the line, so the list tests the line limit hard.
  std::string text = app::usage(
      {"Demo", "Gallery", "Gameplay", "Gameplay_Multiplayer", "LevelSelection", "Menu", "Slash"});
  for (const char* told :
       {"Space or Down", "P or Escape", "F11", "Gamepad", "Two players", "Player 2", "tarnwick.log",
        "PlayerData.xml", "Music, Sound", "reduced_motion", "Window", "Fullscreen"})
    EXPECT_NE(text.find(told), std::string::npos) << told;
  std::istringstream lines(text);
  // getline drops the line break, so 79 characters of text is the most allowed. The size counts
  // bytes, so a character outside ASCII would count more than once.
  for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
}

}  // namespace
