// tarnwick: the game, its automation runner and its content gallery in one binary.

#include <cstdio>

#include "app/options.hpp"
#include "app/runner.hpp"

int main(int argc, char** argv) {
  // A mistake on the command line is one line on stderr and exit status 2.
  auto refuse = [](const std::string& fault) {
    std::fprintf(stderr, "tarnwick: %s\n", fault.c_str());
    return 2;
  };
  std::string error;
  auto options = app::parseOptions({argv + 1, argv + argc}, error);
  if (!options) return refuse(error);
  if (options->help) {
    std::fputs(app::usage(app::sceneNames()).c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("tarnwick %s\n", TARNWICK_VERSION);
    return 0;
  }
  if (auto fault = app::checkStart(*options, app::sceneNames())) return refuse(*fault);
  return app::run(*options);
}
