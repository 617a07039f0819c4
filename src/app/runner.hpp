#pragma once
// Runs the game: picks the backend, sets up the engine context from the options, plays the
// script between frames and quits in order (so everything that saves on quitting saves).

#include "app/options.hpp"

namespace app {

/// Exit status: 0 done, 1 could not start, 2 the script failed.
int run(const Options& options);

}  // namespace app
