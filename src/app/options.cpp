#include "app/options.hpp"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

/// The option's text as a number, or nothing (`-3` for a seed, `nan`, `3x`).
template <class T>
std::optional<T> number(const std::string& text) {
  T out{};
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      if (used != text.size() || !std::isfinite(out)) return std::nullopt;  // nan passes ranges
    } catch (...) {
      return std::nullopt;
    }
  } else {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  }
  return out;
}

/// Every option as text; numbers are read and checked afterwards, so each message can say the
/// range the option takes.
struct Raw {
  std::string seed, fps, level, maxSeconds, mode;
};

constexpr const char* kAbout =
    "A hook swings from a winch; tap to shoot it out, grab gold and diamonds, beat the target.";

void describe(CLI::App& cli, Options& o, Raw& raw) {
  // An option given twice takes its last value (scripts add to a base command line).
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli.set_help_flag("-h,--help", "show this text");
  cli.add_flag("--version", o.version, "show the version");
  cli.add_flag("--headless", o.headless, "run without a window or sound card (automation, tests)");
  cli.add_option("--seed", raw.seed,
                 "seed of the game's random source (a replay with the same seed is exact)")
      ->type_name("N");
  cli.add_option("--fps", raw.fps,
                 "frames a second a headless run presents (1 to 1000, default 60); the game "
                 "itself always steps 1/60 s")
      ->type_name("N");
  cli.add_option("--data-dir", o.dataDir,
                 "folder for progress and settings (default $XDG_DATA_HOME/tarnwick)")
      ->type_name("DIR");
  cli.add_option("--resources", o.resources,
                 "a content folder laid over the built-in one (level packs, tests)")
      ->type_name("DIR");
  cli.add_option("--scene", o.scene, "start in scene NAME (the game's managers are made first)")
      ->type_name("NAME");
  cli.add_option("--level", raw.level, "with --scene Gameplay: the level to play (from 1)")
      ->type_name("N");
  cli.add_option("--mode", raw.mode, "with --scene Gameplay: discovery or endless")
      ->type_name("MODE");
  cli.add_option(
         "--script", o.script,
         "run the automation script FILE (see README); - reads it from standard input as it comes")
      ->type_name("FILE");
  cli.add_option("--trace", o.trace, "write observable events as JSON Lines to FILE")
      ->type_name("FILE");
  cli.add_option("--max-seconds", raw.maxSeconds, "quit after S seconds of (simulated) real time")
      ->type_name("S");
  cli.add_option("--screenshot-dir", o.screenshotDir,
                 "folder for script screenshots; a last screenshot is written on exit")
      ->type_name("DIR");
  cli.add_option("--replay", o.replay,
                 "watch the replay FILE (space pauses, Right steps, 1-4 set 0.5x/1x/2x/4x, Escape "
                 "quits)")
      ->type_name("FILE");
  cli.add_flag("--verify", o.verify,
               "with --replay: play it headless and exit 0 when every recorded state agrees, 1 "
               "at the first desync, 2 for a file that cannot be played");
  cli.add_option("--record", o.recordDir, "record every level played as a replay into DIR")
      ->type_name("DIR");
  cli.add_option("--date", o.date, "play as if today were DAY, YYYY-MM-DD (the daily challenge)")
      ->type_name("DAY");
  cli.add_flag("--quiet", o.quiet, "log only warnings and errors");
  cli.add_flag("--reduced-motion", o.reducedMotion,
               "no shaking view and no sparkles (also \"reduced_motion\": \"on\" in prefs)");
}

/// CLI11's complaint about the command line as one short line.
std::string complaint(const CLI::ParseError& e) {
  const std::string what = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    // "The following argument was not expected: X"
    auto colon = what.find(": ");
    std::string extra = colon == std::string::npos ? what : what.substr(colon + 2);
    if (auto blank = extra.find(' '); blank != std::string::npos) extra.resize(blank);
    return fmt::format("unknown option '{}' (try --help)", extra);
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    // "--seed: 1 required N missing"
    return fmt::format("option {} needs a value", what.substr(0, what.find(':')));
  }
  return what;
}

}  // namespace

std::string usage(const std::vector<std::string>& sceneNames) {
  Options o;
  Raw raw;
  CLI::App cli(kAbout, "tarnwick");
  describe(cli, o, raw);
  std::string scenes;
  for (const auto& name : sceneNames) scenes += (scenes.empty() ? "" : ", ") + name;
  cli.footer(
      "Options take their value as the next word or after '=' (--seed=5).\n"
      "Scenes for --scene: " +
      scenes + ".");
  return cli.help();
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  Raw raw;
  CLI::App cli(kAbout, "tarnwick");
  describe(cli, o, raw);
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    o.help = true;
    return o;
  } catch (const CLI::ParseError& e) {
    error = complaint(e);
    return std::nullopt;
  }
  auto bad = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  if (!raw.seed.empty()) {
    o.seed = number<uint64_t>(raw.seed);
    if (!o.seed)
      return bad(fmt::format("--seed needs a whole number from 0 to {}, not '{}'",
                             std::numeric_limits<uint64_t>::max(), raw.seed));
  }
  if (!raw.fps.empty()) {
    auto fps = number<float>(raw.fps);
    if (!fps || *fps < 1 || *fps > 1000)
      return bad(fmt::format("--fps needs a number from 1 to 1000, not '{}'", raw.fps));
    o.fps = *fps;
  }
  if (!raw.level.empty()) {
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
    if (o.date->size() != 10 ||
        std::sscanf(o.date->c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3 || m < 1 ||
        m > 12 || d < 1 || d > 31)
      return bad(fmt::format("--date needs a day as YYYY-MM-DD, not '{}'", *o.date));
  }
  if (o.verify && !o.replay) return bad("--verify needs --replay FILE");
  if (o.replay && (o.script || !o.scene.empty()))
    return bad("--replay plays a level by itself: it takes no --script or --scene");
  if (o.verify) o.headless = o.quiet = true;  // its answer is its exit status and one line
  if ((o.level || o.mode) && o.scene != "Gameplay")
    return bad(fmt::format("{} needs --scene Gameplay", o.level ? "--level" : "--mode"));
  return o;
}

std::optional<std::string> checkStart(const Options& o,
                                      const std::vector<std::string>& sceneNames) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!o.scene.empty() &&
      std::find(sceneNames.begin(), sceneNames.end(), o.scene) == sceneNames.end()) {
    std::string scenes;
    for (const auto& name : sceneNames) scenes += (scenes.empty() ? "" : ", ") + name;
    return fmt::format("there is no scene '{}' (scenes: {})", o.scene, scenes);
  }
  if (o.script && *o.script != "-") {  // "-" follows standard input
    if (!fs::exists(*o.script, ec)) return fmt::format("there is no script {}", o.script->string());
    if (!fs::is_regular_file(*o.script, ec))
      return fmt::format("the script {} is not a file", o.script->string());
    if (::access(o.script->c_str(), R_OK) != 0)
      return fmt::format("the script {} cannot be read", o.script->string());
  }
  if (o.replay && !fs::is_regular_file(*o.replay, ec))
    return fmt::format("there is no replay file {}", o.replay->string());
  if (o.resources) {
    if (!fs::exists(*o.resources, ec))
      return fmt::format("there is no resources folder {}", o.resources->string());
    if (!fs::is_directory(*o.resources, ec))
      return fmt::format("the resources folder {} is not a folder", o.resources->string());
    if (::access(o.resources->c_str(), R_OK | X_OK) != 0)
      return fmt::format("the resources folder {} cannot be read", o.resources->string());
  }
  return std::nullopt;
}

}  // namespace app
