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
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> trace;
  std::optional<double> maxSeconds;
  std::optional<std::filesystem::path> screenshotDir;
  bool quiet = false;
  bool reducedMotion = false;
  bool help = false;
  bool version = false;
};

/// Parses argv. On a bad option returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace app
