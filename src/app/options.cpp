#include "app/options.hpp"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size() && std::isfinite(out);  // "nan" would pass every range check
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  }
}

}  // namespace

std::string usage() {
  return R"(Usage: tarnwick [options]

A hook swings from a winch; tap to shoot it out, grab gold and diamonds, beat the target.

Options:
  --headless            run without a window or sound card (automation, tests)
  --seed N              seed of the game's random source (a replay with the same seed is exact)
  --fps N               frame step of headless runs, frames per second (default 60)
  --data-dir DIR        folder for progress and settings (default $XDG_DATA_HOME/tarnwick)
  --resources DIR       a content folder laid over the built-in one (level packs, tests)
  --scene NAME          start in scene NAME (the game's managers are made first)
  --level N             with --scene Gameplay: the level to play (from 1)
  --mode MODE           with --scene Gameplay: descovery or endless
  --script FILE         run the automation script FILE (see README); - reads it from standard
                        input as it comes
  --trace FILE          write observable events as JSON Lines to FILE
  --max-seconds S       quit after S seconds of (simulated) real time
  --screenshot-dir DIR  folder for script screenshots; a last screenshot is written on exit
  --quiet               log only warnings and errors
  --reduced-motion      no shaking view and no sparkles (also "reduced_motion": "on" in prefs)
  --help                show this text
  --version             show the version
)";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = fmt::format("option {} needs a value", a);
        return false;
      }
      out = args[++i];
      return true;
    };
    auto bad = [&](const char* message) {
      if (error.empty()) error = message;
      return std::nullopt;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--quiet")
      o.quiet = true;
    else if (a == "--reduced-motion")
      o.reducedMotion = true;
    else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v) || !parseNumber(v, s)) return bad("--seed needs a whole number");
      o.seed = s;
    } else if (a == "--fps") {
      if (!value(v) || !parseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
        return bad("--fps needs a number from 1 to 1000");
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1) return bad("--level needs a number from 1");
      o.level = n;
    } else if (a == "--max-seconds") {
      double s = 0;
      if (!value(v) || !parseNumber(v, s) || s < 0) return bad("--max-seconds needs a number");
      o.maxSeconds = s;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--resources") {
      if (!value(v)) return std::nullopt;
      o.resources = v;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--mode") {
      if (!value(v)) return std::nullopt;
      if (v != "descovery" && v != "endless") {
        error = "--mode is descovery or endless";
        return std::nullopt;
      }
      o.mode = v;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--trace") {
      if (!value(v)) return std::nullopt;
      o.trace = v;
    } else if (a == "--screenshot-dir") {
      if (!value(v)) return std::nullopt;
      o.screenshotDir = v;
    } else {
      error = fmt::format("unknown option '{}' (try --help)", a);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
