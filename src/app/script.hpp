#pragma once
// Automation scripts: one command a line, run between frames by the runner.
//   wait S | tap X Y | click X Y | tap-world X Y | press NAME | key NAME | pad N BUTTON |
//   pad N connect | pad N disconnect | focus-lost |
//   focus-gained | pointer-down X Y | pointer-move X Y | pointer-up X Y | clipboard TEXT |
//   screenshot FILE | dump [NAME] | quit | # …
//   expect … | expect-none … (see expectation.hpp)

#include <optional>
#include <string>
#include <vector>

#include "app/expectation.hpp"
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
    pad,
    focusLost,
    focusGained,
    pointerDown,
    pointerMove,
    pointerUp,
    clipboard,
    screenshot,
    dump,
    quit,
    expect
  } kind = Kind::quit;
  int line = 0;
  float a = 0, b = 0;
  std::string text;
  std::optional<Expectation> expectation;  // expect, expect-none
  /// `key`: the keys pressed together ("Left Ctrl+Z").
  std::vector<engine::Key> keys;
  /// `pad`: the slot (from 0) and the button, or none to plug the pad in (`connect`) or out.
  int pad = 0;
  std::optional<engine::PadButton> padButton;
  bool padConnects = true;
};

/// Parses a whole script. On a malformed line returns nothing and sets `error` naming the line.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source,
                                                      const std::string& fileName,
                                                      std::string& error);

}  // namespace app
