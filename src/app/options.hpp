#pragma once
// The command line of the tarnwick binary.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<uint64_t> seed;
  float fps = 60;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> resources;
  std::string scene;
  std::optional<int> level;
  std::optional<std::string> mode;
  /// --edit FILE: the level editor on FILE (a new level if it does not exist).
  std::optional<std::filesystem::path> editFile;
  /// --check-level FILE: the computer plays the level FILE at each strength, one JSON line a play.
  std::optional<std::filesystem::path> checkLevel;
  int checkSeeds = 8;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> trace;
  std::optional<double> maxSeconds;
  std::optional<std::filesystem::path> screenshotDir;
  /// Play this replay (in a window; with `verify`, headless, checking every recorded state).
  std::optional<std::filesystem::path> replay;
  bool verify = false;
  /// Record every level played into this folder (a window records into the data folder).
  std::optional<std::filesystem::path> recordDir;
  /// The calendar day the game goes by (YYYY-MM-DD), instead of today's.
  std::optional<std::string> date;
  bool quiet = false;
  bool reducedMotion = false;
  bool help = false;
  bool version = false;
};

/// Parses argv (`--name value` or `--name=value`). On a bad option returns nothing and sets
/// `error` to one line that names it (and the range it takes). A value may not be empty, nor
/// start with `--` unless written after '=' (`--data-dir=--odd`).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
/// What --help shows, with the scene names --scene takes.
std::string usage(const std::vector<std::string>& sceneNames);
/// What the options name that must be there before a run starts: a scene of the game, a script
/// that can be read, a resources folder. The fault as one line, or nothing when all is well.
std::optional<std::string> checkStart(const Options& options,
                                      const std::vector<std::string>& sceneNames);

}  // namespace app
