// tarnwick: the game, its automation runner and its content gallery in one binary.

#include <cstdio>

#include "app/options.hpp"
#include "app/runner.hpp"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("tarnwick %s\n", TARNWICK_VERSION);
    return 0;
  }
  return app::run(*options);
}
