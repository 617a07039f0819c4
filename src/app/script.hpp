#pragma once
// Automation scripts: one command a line, run between frames by the runner.
//   wait S | tap X Y | click X Y | tap-world X Y | press NAME | key NAME | focus-lost |
//   focus-gained | screenshot FILE | dump | quit | # …

#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"

namespace app {

struct ScriptCommand {
  enum class Kind {
    wait,
    tap,
    click,
    tapWorld,
    press,
    key,
    focusLost,
    focusGained,
    screenshot,
    dump,
    quit
  } kind = Kind::quit;
  int line = 0;
  float a = 0, b = 0;
  std::string text;
  engine::Key key = engine::Key::escape;
};

/// Parses a whole script. On a malformed line returns nothing and sets `error` naming the line.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source,
                                                      const std::string& fileName,
                                                      std::string& error);

}  // namespace app
