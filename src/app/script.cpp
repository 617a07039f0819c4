/*
 * Turns script text into a list of commands, one line at a time: the first word picks the kind,
 * and the branch for it reads and checks its own arguments. Nothing is run here. The first bad
 * line ends the parse with a message, and the commands read before it are dropped with it, so a
 * caller gets a whole script or none. Each command keeps its line number, so that a failure while
 * playing can still point at the script.
 */
#include "app/script.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace app {

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source,
                                                      const std::string& fileName,
                                                      std::string& error) {
  std::vector<ScriptCommand> out;
  // A byte-order mark, as some editors put at the start of a file, is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(source.starts_with(kByteOrderMark) ? source.substr(kByteOrderMark.size())
                                                           : source);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so the numbers match those of a text
    // editor.
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();  // scripts written on Windows
    std::istringstream words(raw);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    ScriptCommand c;
    c.line = line;
    // Gives the caller its empty result and fills `error` in one go, so each check can simply
    // return it. The message reads like "file:12: wait needs seconds: 'wait x'".
    auto fail = [&](std::string_view what) {
      error = fmt::format("{}:{}: {}: '{}'", fileName, line, what, raw);
      return std::nullopt;
    };
    // Takes what is left of the line as one argument: spaces inside it stay, those around it go,
    // so names with spaces need no quotes. With nothing left it gives an empty string, which press
    // and screenshot refuse, while dump and clipboard accept it.
    auto rest = [&] {
      std::string r;
      std::getline(words >> std::ws, r);
      while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
      return r;
    };
    if (verb == "wait") {
      c.kind = ScriptCommand::Kind::wait;
      // Zero is allowed.
      if (!(words >> c.a) || c.a < 0) return fail("wait needs seconds");
    } else if (verb == "tap" || verb == "click" || verb == "tap-world") {
      c.kind = verb == "tap"     ? ScriptCommand::Kind::tap
               : verb == "click" ? ScriptCommand::Kind::click
                                 : ScriptCommand::Kind::tapWorld;
      if (!(words >> c.a >> c.b)) return fail(verb + " needs two numbers");
    } else if (verb == "press") {
      c.kind = ScriptCommand::Kind::press;
      c.text = rest();
      if (c.text.empty()) return fail("press needs a button name");
    } else if (verb == "key") {
      // SDL's key names ("Space", "Left Shift"); "back" is the device back key, Escape. Keys
      // joined by "+" go down together ("Left Ctrl+Z").
      c.kind = ScriptCommand::Kind::key;
      c.text = rest();
      std::vector<std::string> names;
      // For "Left Ctrl+Z" the plus is found at 9, giving "Left Ctrl", and the next search starts
      // past the "Z" at 10, finds none and gives "Z". Since the first character of a name is never
      // taken for a separator, "Left Ctrl++" gives "Left Ctrl" and "+".
      for (size_t from = 0;;) {
        const size_t plus = c.text.find('+', from + 1);  // a lone "+" is a key of its own
        names.push_back(c.text.substr(from, plus - from));
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
      for (const std::string& name : names) {
        auto key = name == "back" ? std::optional(engine::Key::escape) : engine::keyFromName(name);
        if (!key)
          return fail("key needs a key name (SDL's: Space, Return, Up, Left Shift, P, back)");
        c.keys.push_back(*key);
      }
    } else if (verb == "pad") {
      // pad N BUTTON (SDL's game-controller names: a, b, x, y, start, dpdown, …), from pad 1.
      c.kind = ScriptCommand::Kind::pad;
      std::string what;
      if (!(words >> c.pad >> what) || c.pad < 1 || c.pad > engine::Input::kMaxPads)
        return fail(
            fmt::format("pad needs a pad from 1 to {} and a button", engine::Input::kMaxPads));
      // Scripts count pads from 1, the input from 0: "pad 1 a" goes to slot 0.
      c.pad -= 1;
      if (what == "connect" || what == "disconnect") {
        // The button stays empty, and that is how the player tells plugging in or out from a
        // press.
        c.padConnects = what == "connect";
      } else {
        c.padButton = engine::padButtonFromName(what);
        if (!c.padButton)
          return fail("pad needs a button name (SDL's: a, b, x, y, start, dpup, dpdown, …)");
      }
    } else if (verb == "screenshot") {
      c.kind = ScriptCommand::Kind::screenshot;
      c.text = rest();
      if (c.text.empty()) return fail("screenshot needs a file name");
      // A script writes only into its screenshot folder (the current one without it).
      const std::filesystem::path name = c.text;
      // Each part of the path is compared whole, so "a/../b.png" is refused even though it would
      // stay inside, while "..b.png" is accepted.
      if (name.is_absolute() ||
          std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; }))
        return fail(
            "screenshot needs a file name inside the screenshot folder (no '..', not "
            "from the root)");
    } else if (verb == "focus-lost") {
      c.kind = ScriptCommand::Kind::focusLost;
    } else if (verb == "focus-gained") {
      c.kind = ScriptCommand::Kind::focusGained;
    } else if (verb == "pointer-down" || verb == "pointer-move" || verb == "pointer-up") {
      // A press held over frames: drags and boxes drawn with the mouse.
      c.kind = verb == "pointer-down"   ? ScriptCommand::Kind::pointerDown
               : verb == "pointer-move" ? ScriptCommand::Kind::pointerMove
                                        : ScriptCommand::Kind::pointerUp;
      if (!(words >> c.a >> c.b)) return fail(verb + " needs two numbers");
    } else if (verb == "clipboard") {
      c.kind = ScriptCommand::Kind::clipboard;
      c.text = rest();
    } else if (verb == "dump") {
      c.kind = ScriptCommand::Kind::dump;
      // No name means the whole scene, so an empty text is no error here.
      c.text = rest();
    } else if (verb == "quit") {
      c.kind = ScriptCommand::Kind::quit;
    } else if (verb == "expect" || verb == "expect-none") {
      c.kind = ScriptCommand::Kind::expect;
      std::string problem;
      c.expectation = parseExpectation(verb == "expect-none", rest(), problem);
      if (!c.expectation) return fail(problem.c_str());
    } else {
      return fail("unknown command");
    }
    std::string extra;
    // The kinds named here took the rest of the line as their text. For the others a leftover is a
    // mistake: "tap 10 20 30" fails on the 30, and "wait 2s" reads 2 and then fails on the "s".
    if (c.kind != ScriptCommand::Kind::press && c.kind != ScriptCommand::Kind::screenshot &&
        c.kind != ScriptCommand::Kind::key && c.kind != ScriptCommand::Kind::dump &&
        c.kind != ScriptCommand::Kind::expect && c.kind != ScriptCommand::Kind::clipboard &&
        (words >> extra))
      return fail("unexpected words after the command");
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace app
