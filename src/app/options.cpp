/*
 * Turns the words of the command line into a checked Options, and builds the help text from the
 * same option table. parseOptions has checkValues scan the raw words, lets CLI11 fill an Options
 * and a Raw, then reads the numbers out of Raw and tests which options go together. usage and
 * parseOptions both set up their parser through describe, so the help cannot drift from what is
 * accepted. checkStart is the step that looks at the disk and at the scene names; main calls it
 * after parsing, once --help and --version are dealt with. A fault travels back as one line of
 * text and ends the check at once.
 */
#include "app/options.hpp"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform.hpp"

namespace app {
namespace {

/// The option's text as a number, or nothing (`-3` for a seed, `nan`, `3x`).
template <class T>
std::optional<T> number(const std::string& text) {
  T out{};
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      // stod stops at the first character it cannot use and puts its position in `used`: "3x"
      // gives 3 with `used` 1 against a size of 2, and is refused below.
      out = static_cast<T>(std::stod(text, &used));
      if (used != text.size() || !std::isfinite(out)) return std::nullopt;  // nan passes ranges
    } catch (...) {
      // stod throws when the text holds no number at all or one beyond a double's range; both
      // count as "not a number" here.
      return std::nullopt;
    }
  } else {
    // from_chars takes a minus sign only for signed types, so "-3" fails for a seed instead of
    // wrapping round to a huge value. The second test below wants the whole text used up.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  }
  return out;
}

/// Every option as text; numbers are read and checked afterwards, so each message can say the
/// range the option takes.
struct Raw {
  // An empty text means the option was not given. That holds because checkValues has already
  // refused empty values, so parseOptions can test with empty() alone.
  std::string seed, fps, level, maxSeconds, mode;
};

constexpr const char* kAbout =
    "A hook swings from a winch: shoot it out, grab gold, beat the target.";

/// What --help (and so the manual page) tells after the options: the controls, the files of the
/// data folder and what prefs.json holds. Every line under 80 columns.
constexpr const char* kAfterOptions = R"(
Controls:
  Mouse or touch     a click on the field throws the hook; buttons as labelled
  Space or Down      throw the hook (the settings' Controls page binds anew)
  P or Escape        pause, and resume
  B, C               use a bomb (blows up what the hook holds), a clock (+15 s)
  Arrows, Tab        move the focus ring over the buttons
  Enter              press the button the ring is on (at first, the main one)
  Escape             close a popup, go back; on the menu, quit (after asking)
  F11                full screen on and off
  F12                a screenshot into the data folder's screenshots/
  Gamepad            A throws and presses, the d-pad or stick moves the ring,
                     B goes back, Start pauses, X and Y use a bomb and a clock

Two players (one screen, one winch each):
  Player 1           S or Left Shift throws, W bombs; the first gamepad's
                     A throws and Y bombs
  Player 2           Down or Right Shift throws, Up bombs; the second
                     gamepad's A and Y
  Both               a tap on their half of the field throws; P, Escape or
                     Start pauses the match

Files, in the data folder ($XDG_DATA_HOME/tarnwick or --data-dir):
  PlayerData.xml     the player record (levels, stars, gems, items), enciphered
  prefs.json         the settings below
  tarnwick.log       this run's log (attach it to a bug report);
                     tarnwick.log.1 is the run before
  purchases.jsonl    the local gem store's ledger of purchases
  analytics.jsonl    one line per analytics event

prefs.json keys:
  Music, Sound       "on" or "off": the music and the sound effects
  reduced_motion     "on": no shaking view and no sparkles
  Window             "x y width height": where the window's frame was left
  Fullscreen         "on" or "off": whether the game was left full screen
  language           en, de, fr, es, pt or ru (at first the system's language)
  game_speed         100, 85 or 70: the whole level at that share of its pace
  large_text, high_contrast, sound_cues
                     "on": larger texts, a rim around the items, a sight for
                     what the sounds tell
  controls.<action>  the keys and gamepad buttons bound anew to an action
                     (key names, then "|", then pad buttons)
)";

// Binds each option to a field of `o` or `raw`. CLI11 keeps references to them and writes through
// these during the parse, so both must live as long as `cli` is used.
void describe(CLI::App& cli, Options& o, Raw& raw) {
  // An option given twice takes its last value (scripts add to a base command line).
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Narrow enough that every line of --help stays under 80 columns.
  cli.get_formatter()->column_width(24);
  // This flag makes cli.parse throw CallForHelp, which parseOptions catches. --version is an
  // ordinary flag: it only sets its field, and the later checks still run.
  cli.set_help_flag("-h,--help", "show this text");
  cli.add_flag("--version", o.version, "show the version");
  cli.add_flag("--headless", o.headless, "run without a window or sound card (tests)");
  cli.add_option("--seed", raw.seed, "seed of the random source (same seed, same run)")
      ->type_name("N");
  cli.add_option("--fps", raw.fps, "headless frames a second, 1 to 1000 (default 60)")
      ->type_name("N");
  cli.add_option("--data-dir", o.dataDir,
                 "folder for progress and settings\n(default $XDG_DATA_HOME/tarnwick)")
      ->type_name("DIR");
  cli.add_option("--resources", o.resources, "content laid over the built-in one (level packs)")
      ->type_name("DIR");
  cli.add_option("--scene", o.scene, "start in scene NAME (the managers made first)")
      ->type_name("NAME");
  cli.add_option("--level", raw.level, "with --scene Gameplay: the level (from 1)")->type_name("N");
  cli.add_option("--mode", raw.mode, "with --scene Gameplay: discovery or endless")
      ->type_name("MODE");
  cli.add_option("--edit", o.editFile,
                 "open the level editor on the level file FILE (a new\nlevel if it is missing)")
      ->type_name("FILE");
  cli.add_option("--check-level", o.checkLevel,
                 "the computer plays the level file FILE at each\nstrength, one JSON line a play "
                 "(the editor's\nCHECK)")
      ->type_name("FILE");
  // The number goes straight into an int, not through Raw, so the range is CLI11's to check; its
  // message reaches the player through the last line of complaint.
  cli.add_option("--check-seeds", o.checkSeeds,
                 "with --check-level: plays at each strength, 1 to\n100 (default 8)")
      ->type_name("N")
      ->check(CLI::Range(1, 100));
  cli.add_option("--script", o.script,
                 "run the automation script FILE, one command a\nline; - reads standard input "
                 "as it comes")
      ->type_name("FILE");
  cli.add_option("--trace", o.trace, "write observable events as JSON Lines to FILE")
      ->type_name("FILE");
  cli.add_option("--max-seconds", raw.maxSeconds, "quit after S seconds of (simulated) real time")
      ->type_name("S");
  cli.add_option("--screenshot-dir", o.screenshotDir,
                 "folder for script screenshots (and a last one)")
      ->type_name("DIR");
  cli.add_option("--replay", o.replay, "watch a replay (Space, Right, 1-4, Escape: see README)")
      ->type_name("FILE");
  cli.add_flag("--verify", o.verify, "with --replay: check it headless (exit 1 desync, 2 bad)");
  cli.add_option("--record", o.recordDir, "record every level played as a replay into DIR")
      ->type_name("DIR");
  cli.add_option("--date", o.date, "play as if today were DAY (YYYY-MM-DD)")->type_name("DAY");
  cli.add_flag("--quiet", o.quiet, "log only warnings and errors");
  cli.add_flag("--reduced-motion", o.reducedMotion, "no shaking view and no sparkles");
}

/// CLI11's complaint about the command line as one short line.
std::string complaint(const CLI::ParseError& e) {
  const std::string what = e.what();
  // With several stray words the message lists them all after the colon; cutting at the first
  // blank keeps one, so "--foo bar" is reported as '--foo'.
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    // "The following argument was not expected: X"
    auto colon = what.find(": ");
    std::string extra = colon == std::string::npos ? what : what.substr(colon + 2);
    if (auto blank = extra.find(' '); blank != std::string::npos) extra.resize(blank);
    return fmt::format("unknown option '{}' (try --help)", extra);
  }
  // The text before the first colon is the option's name, here "--seed". Without a colon, find
  // gives npos and substr keeps the whole message.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    // "--seed: 1 required N missing"
    return fmt::format("option {} needs a value", what.substr(0, what.find(':')));
  }
  // Other faults, such as --check-seeds out of its range, keep CLI11's own wording.
  return what;
}

/// A value that looks like an option, or an empty one, is a mistake unless written after '=':
/// `--data-dir --quiet` would play with a data folder named "--quiet". The fault, or nothing.
std::optional<std::string> checkValues(CLI::App& cli, const std::vector<std::string>& args) {
  // The long names that need a value, spelled as on the command line; get_lnames gives them
  // without the dashes. Flags expect no items and so stay out.
  std::vector<std::string> taking;
  for (const CLI::Option* opt : cli.get_options())
    if (opt->get_items_expected_min() > 0)
      for (const auto& name : opt->get_lnames()) taking.push_back("--" + name);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A value joined by '=' is in the same word, so only emptiness is tested: "--data-dir=--odd"
    // passes, "--seed=" does not. A flag written with '=' is left to CLI11.
    if (auto eq = word.find('='); word.starts_with("--") && eq != std::string::npos) {
      if (eq + 1 == word.size() &&
          std::find(taking.begin(), taking.end(), word.substr(0, eq)) != taking.end())
        return fmt::format("option {} needs a value, not an empty one", word.substr(0, eq));
      continue;
    }
    // An option that is the last word has no value to look at; CLI11 raises ArgumentMismatch for
    // it, which complaint puts into words.
    if (std::find(taking.begin(), taking.end(), word) == taking.end() || i + 1 >= args.size())
      continue;
    // Stepping over the value keeps it from being taken for an option on the next turn. This pairs
    // the words as CLI11 will, one value to an option.
    const std::string& value = args[++i];
    if (value.empty()) return fmt::format("option {} needs a value, not an empty one", word);
    // Only two dashes are refused, since a single one can start a proper value: "--script -" reads
    // standard input.
    if (value.starts_with("--"))
      return fmt::format(
          "option {} needs a value, not the option '{}' (write {}={} for a value "
          "that starts with --)",
          word, value, word, value);
  }
  return std::nullopt;
}

/// The scene names, comma-separated.
std::string sceneList(const std::vector<std::string>& sceneNames) {
  std::string list;
  for (const auto& name : sceneNames) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

// The parser here is never run: `o` and `raw` exist only because describe needs something to bind
// to. The footer is added here and not in describe, as parseOptions does not know the scene names.
std::string usage(const std::vector<std::string>& sceneNames) {
  Options o;
  Raw raw;
  CLI::App cli(kAbout, "tarnwick");
  describe(cli, o, raw);
  // The scene names two blanks in, on lines that stay inside 80 columns.
  std::string scenes;
  // 76 columns and the two blanks make 78. The footer text supplies the blanks of the first line,
  // the loop those after each line break.
  for (char c : engine::platform::wrapped(sceneList(sceneNames) + ".", 76))
    scenes += c == '\n' ? std::string("\n  ") : std::string(1, c);
  cli.footer(
      "Options take their value as the next word or after '=' (--seed=5).\n"
      "Scenes for --scene:\n  " +
      scenes + "\n" + kAfterOptions);
  return cli.help();
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  Raw raw;
  CLI::App cli(kAbout, "tarnwick");
  describe(cli, o, raw);
  // This has to come before cli.parse: CLI11 could take "--quiet" as the value of --data-dir, and
  // afterwards nothing would show that it was meant as an option.
  if (auto fault = checkValues(cli, args)) {
    error = std::move(*fault);
    return std::nullopt;
  }
  try {
    // So {"--level", "3"} is handed over as {"3", "--level"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help wins over the checks below: "--help --fps 0" still shows the text. CallForHelp is
    // itself a ParseError, so its handler must stand before the general one.
    o.help = true;
    return o;
  } catch (const CLI::ParseError& e) {
    error = complaint(e);
    return std::nullopt;
  }
  // Sets `error` and gives back nullopt, so each check below can refuse and leave in one
  // statement.
  auto bad = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  if (!raw.seed.empty()) {
    // A number one past the largest 64-bit value makes from_chars report an overflow, so it gets
    // the range message and is not cut down to fit.
    o.seed = number<uint64_t>(raw.seed);
    if (!o.seed)
      return bad(fmt::format("--seed needs a whole number from 0 to {}, not '{}'",
                             std::numeric_limits<uint64_t>::max(), raw.seed));
  }
  if (!raw.fps.empty()) {
    auto fps = number<float>(raw.fps);
    // Fractions are fine: 29.97 passes, 0.5 and 1001 do not. A nan would slip through both
    // comparisons, which is why number refuses it first.
    if (!fps || *fps < 1 || *fps > 1000)
      return bad(fmt::format("--fps needs a number from 1 to 1000, not '{}'", raw.fps));
    o.fps = *fps;
  }
  if (!raw.level.empty()) {
    // Only the lower end is tested, as nothing here knows how many levels the content has.
    o.level = number<int>(raw.level);
    if (!o.level || *o.level < 1)
      return bad(fmt::format("--level needs a whole number from 1, not '{}'", raw.level));
  }
  if (!raw.maxSeconds.empty()) {
    o.maxSeconds = number<double>(raw.maxSeconds);
    if (!o.maxSeconds || *o.maxSeconds < 0)
      return bad(fmt::format("--max-seconds needs a number from 0, not '{}'", raw.maxSeconds));
  }
  if (!raw.mode.empty()) {
    // The player reads "discovery"; the record keeps the game's own spelling.
    if (raw.mode == "discovery" || raw.mode == "descovery")
      o.mode = "descovery";
    else if (raw.mode == "endless")
      o.mode = "endless";
    else
      return bad(fmt::format("--mode is discovery or endless, not '{}'", raw.mode));
  }
  if (o.date) {
    int y = 0, m = 0, d = 0;
    char end = 0;
    // A text with a one-digit month and a stray letter at the end is ten characters long too.
    // There %c picks up the letter, sscanf returns 4 and not 3, and the text is refused.
    if (o.date->size() != 10 ||
        std::sscanf(o.date->c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31)
      return bad(fmt::format("--date needs a day as YYYY-MM-DD, not '{}'", *o.date));
  }
  if (o.verify && !o.replay) return bad("--verify needs --replay FILE");
  if (o.replay && (o.script || !o.scene.empty()))
    return bad("--replay plays a level by itself: it takes no --script or --scene");
  // These are set whatever else was given, so --verify alone is enough to run without a window.
  if (o.verify) o.headless = o.quiet = true;  // its answer is its exit status and one line
  // --edit implies its scene, and naming Editor as well does no harm. This must precede the next
  // check, so that "--edit FILE --level 3" is refused: the scene is Editor by then, not Gameplay.
  if (o.editFile) {
    if (!o.scene.empty() && o.scene != "Editor")
      return bad(fmt::format("--edit opens the Editor scene, not --scene {}", o.scene));
    o.scene = "Editor";
  }
  if ((o.level || o.mode) && o.scene != "Gameplay")
    return bad(fmt::format("{} needs --scene Gameplay", o.level ? "--level" : "--mode"));
  return o;
}

std::optional<std::string> checkStart(const Options& o,
                                      const std::vector<std::string>& sceneNames) {
  namespace fs = std::filesystem;
  // With an error_code the filesystem calls do not throw; a query that fails returns false, so a
  // path that cannot be examined is reported as missing or of the wrong kind.
  std::error_code ec;
  // An empty scene means none was asked for. The Editor set by --edit goes through this test as
  // well.
  if (!o.scene.empty() &&
      std::find(sceneNames.begin(), sceneNames.end(), o.scene) == sceneNames.end()) {
    return fmt::format("there is no scene '{}' (scenes: {})", o.scene, sceneList(sceneNames));
  }
  // The tests go from missing to wrong kind to unreadable, so the message names the first thing
  // that is wrong.
  if (o.script && *o.script != "-") {  // "-" follows standard input
    if (!fs::exists(*o.script, ec)) return fmt::format("there is no script {}", o.script->string());
    if (!fs::is_regular_file(*o.script, ec))
      return fmt::format("the script {} is not a file", o.script->string());
    if (::access(o.script->c_str(), R_OK) != 0)
      return fmt::format("the script {} cannot be read", o.script->string());
  }
  // One test covers both a missing path and a folder.
  if (o.replay && !fs::is_regular_file(*o.replay, ec))
    return fmt::format("there is no replay file {}", o.replay->string());
  if (o.resources) {
    if (!fs::exists(*o.resources, ec))
      return fmt::format("there is no resources folder {}", o.resources->string());
    if (!fs::is_directory(*o.resources, ec))
      return fmt::format("the resources folder {} is not a folder", o.resources->string());
    // On a folder, read permission lets the game list it and execute permission lets it reach the
    // files inside; content needs both.
    if (::access(o.resources->c_str(), R_OK | X_OK) != 0)
      return fmt::format("the resources folder {} cannot be read", o.resources->string());
  }
  // A missing --edit file is no fault, because it stands for a new level.
  return std::nullopt;
}

}  // namespace app
