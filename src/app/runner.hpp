#pragma once
// Runs the game: picks the backend, sets up the engine context from the options, plays the
// script between frames and quits in order (so everything that saves on quitting saves).

#include <string>
#include <vector>

#include "app/options.hpp"

namespace app {

/// Exit status: 0 done, 1 could not start, 2 the script failed, 3 the game quit with progress
/// its last save could not keep.
int run(const Options& options);
/// The scenes a run can start in (--scene).
std::vector<std::string> sceneNames();

}  // namespace app
