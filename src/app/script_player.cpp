/*
 * Plays a script into the game through its input state, one call to beforeFrame ahead of each
 * step. Each call first lets go of what the last one pressed, then checks the expectations, then
 * runs commands until one needs a step to pass or a wait is not over. Commands come from the
 * parsed list, or are added to it from a live stream when it runs dry. The expectations are fed by
 * the world's trace, so attach has to come before any event they should see.
 */
#include "app/script_player.hpp"

#include <cxxabi.h>
#include <fmt/format.h>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/backend.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace app {
namespace {

/// A new folder of its own under the system's temporary folder, for screenshots no folder was
/// given for; the temporary folder itself if none can be made.
std::filesystem::path temporaryFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "tarnwick-screenshots-XXXXXX").string();
  // mkdtemp replaces the X's in `pattern` itself, so afterwards it holds the path of the folder
  // made.
  if (!mkdtemp(pattern.data())) {
    engine::log::warn(
        fmt::format("screenshots: no folder of their own could be made in {}; "
                    "they go there",
                    base.string()));
    return base;
  }
  engine::log::info(fmt::format("screenshots go to {} (no --screenshot-dir given)", pattern));
  return pattern;
}

/// Builds the `dump` tree of active objects.
nlohmann::json dumpObject(const engine::Object& o) {
  // Only children are tested for being active; the caller tests the object it passes in.
  nlohmann::json j{{"name", o.name()}};
  auto p = o.position;
  j["pos"] = {p.x, p.y, p.z};
  if (o.euler.z != 0) j["rot"] = o.euler.z;  // the hook's swing, a fish's heading
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : o.components()) {
    const auto& component = *c;
    int status = 0;
    // A name that cannot be demangled is dumped raw. The demangled text is allocated with malloc
    // and belongs to this code, hence the free, which accepts null as well.
    char* pretty = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    comps.push_back(status == 0 && pretty ? std::string(pretty) : typeid(component).name());
    std::free(pretty);
  }
  j["components"] = comps;
  nlohmann::json kids = nlohmann::json::array();
  for (auto& ch : o.children())
    if (ch->activeSelf()) kids.push_back(dumpObject(*ch));
  if (!kids.empty()) j["children"] = kids;
  return j;
}

/// Names of the ancestors and the object, "a/b/c".
std::string pathOf(const engine::Object& o) {
  std::string p = o.name();
  for (auto* a = o.parent(); a; a = a->parent()) p = a->name() + "/" + p;
  return p;
}

/// True if the ancestors of `o` hold the names before the last of `parts`, in order (gaps allowed).
bool matchesPath(const engine::Object& o, const std::vector<std::string>& parts) {
  // Walks upwards, taking the nearest ancestor that fits each name from right to left. With the
  // parts a, b, OK and an object at a/x/b/OK, b fits at once, x is passed over and a fits. A
  // single part has no ancestors to check, so it matches.
  const engine::Object* a = o.parent();
  for (size_t i = parts.size() - 1; i-- > 0;) {
    while (a && a->name() != parts[i]) a = a->parent();
    if (!a) return false;
    a = a->parent();
  }
  return true;
}

}  // namespace

// Finds the one button in the active scene that `spec` means, a name or a path with gaps. Two
// matches are an error as much as none, since a press on whichever came first would depend on the
// order of the objects; the message lists their full paths to choose from.
engine::Button* findButton(engine::World& world, const std::string& spec, std::string& error) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t end = spec.find('/', start);
    parts.push_back(spec.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<engine::Button*> found;
  std::string list;
  for (auto* o : world.findAll(parts.back())) {
    auto* b = o->get<engine::Button>();
    if (!b || !o->activeInScene() || !matchesPath(*o, parts)) continue;
    found.push_back(b);
    list += "\n  " + pathOf(*o);
  }
  if (found.size() == 1) return found.front();
  if (found.empty())
    error = fmt::format("no active button named '{}'", spec);
  else
    error = fmt::format("'{}' names {} active buttons; use a path:{}", spec, found.size(), list);
  return nullptr;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName,
                           std::optional<std::filesystem::path> screenshotDir)
    : commands_(std::move(commands)),
      fileName_(std::move(fileName)),
      screenshotDir_(std::move(screenshotDir)) {}

// The watch calls back into this object, so it must end with it. The world has to outlive an
// attached player, as it is used here.
ScriptPlayer::~ScriptPlayer() {
  if (world_) world_->trace().unwatch(watch_);
}

void ScriptPlayer::attach(engine::World& world) {
  world_ = &world;
  watch_ = world.trace().watch([this](const std::string& ev, const nlohmann::json& fields) {
    expectations_.see(ev, fields, world_->time().realTime);
  });
}

// `ended` is false while the script plays and true for the last check, after which no more events
// can come.
bool ScriptPlayer::expectationsHold(engine::World& world, bool ended) const {
  auto broken = expectations_.broken(world.time().realTime, ended);
  if (!broken) return true;
  engine::log::error(fmt::format("{}:{}: {}", fileName_, broken->line, broken->what));
  return false;
}

bool ScriptPlayer::expectationsMet(engine::World& world) const {
  return expectationsHold(world, true);
}

std::filesystem::path ScriptPlayer::screenshotPath(const std::string& name) {
  std::filesystem::path p = name;
  // Never into the folder the game was started from, which may be a source tree.
  if (p.is_relative() && !screenshotDir_) screenshotDir_ = temporaryFolder();
  if (p.is_relative()) p = *screenshotDir_ / p;
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  return p;
}

// Waits for input until a line gives at least one command; blank lines and comments are read past.
// False means the stream has ended, or a line was malformed if `failed` is set.
bool ScriptPlayer::readLive(bool& failed) {
  std::string line, error;
  while (std::getline(*live_, line)) {
    auto parsed = parseScript(line, fileName_, error);
    ++liveLine_;
    if (!parsed) {
      engine::log::error(error);
      failed = true;
      return false;
    }
    for (auto& c : *parsed) {
      // Parsed alone, every line is number 1, so the running count takes its place.
      c.line = liveLine_;
      commands_.push_back(std::move(c));
    }
    if (next_ < commands_.size()) return true;
  }
  // Forgetting the stream lets finished() become true.
  live_ = nullptr;
  return false;
}

// A key, button or pointer still to be let go counts as unfinished, so a script cannot end on a
// press that was never released.
bool ScriptPlayer::finished(engine::World& world) const {
  return !live_ && next_ >= commands_.size() &&
         world.time().realTime + engine::Time::wakeSlack >= waitUntil_ && !releasePointer_ &&
         releaseKeys_.empty() && !releasePad_;
}

ScriptPlayer::Step ScriptPlayer::beforeFrame(engine::World& world, engine::Backend& backend) {
  auto& input = world.input();
  // Releases come before any new command, so what was pressed for one step is let go ahead of the
  // next.
  if (releasePointer_) {
    input.pointerUp = true;
    input.pointerHeld = false;
    releasePointer_ = false;
  }
  for (engine::Key key : releaseKeys_) input.releaseKey(key);
  releaseKeys_.clear();
  if (releasePad_) {
    input.releasePad(releasePad_->first, releasePad_->second);
    releasePad_.reset();
  }
  if (!expectationsHold(world, false)) return Step::failed;
  // Several commands can run ahead of one step: those that leave the switch with break go straight
  // on to the next, while waits and most input return so that the game sees them first.
  while (world.time().realTime + engine::Time::wakeSlack >= waitUntil_) {
    if (next_ >= commands_.size()) {
      bool failed = false;
      if (!live_ || !readLive(failed)) return failed ? Step::failed : Step::go_on;
    }
    // The reference stays good because the list grows only in readLive, before it is taken.
    const ScriptCommand& c = commands_[next_++];
    using K = ScriptCommand::Kind;
    switch (c.kind) {
      case K::wait:
        // Counted from now, so "wait 0" still lets one step pass.
        waitUntil_ = world.time().realTime + c.a;
        return Step::go_on;
      case K::tap:
      case K::tapWorld:
        // A world position is turned into a screen point when the tap is made, with the camera as
        // it stands then.
        input.pointer =
            c.kind == K::tap ? engine::Vec2{c.a, c.b} : world.camera().worldToScreen({c.a, c.b, 0});
        input.pointerDown = input.pointerHeld = true;
        releasePointer_ = true;
        return Step::go_on;
      case K::click:
        // Down and up in the same frame, as a quick touchpad tap arrives.
        input.pointer = {c.a, c.b};
        input.pointerDown = input.pointerUp = true;
        input.pointerHeld = false;
        return Step::go_on;
      case K::press: {
        std::string error;
        engine::Button* b = findButton(world, c.text, error);
        if (!b) {
          engine::log::error(fmt::format("{}:{}: {}", fileName_, c.line, error));
          return Step::failed;
        }
        // Told before the click, so the listener knows of the press before anything the click sets
        // off.
        if (onPress) onPress(c.text);
        b->click();
        break;
      }
      case K::key:
        for (engine::Key key : c.keys) input.pressKey(key);
        releaseKeys_ = c.keys;
        return Step::go_on;
      case K::pad:
        if (!c.padButton) {
          if (c.padConnects)
            input.connectPad(c.pad);
          else
            input.disconnectPad(c.pad);
          break;
        }
        if (!input.padConnected(c.pad)) input.connectPad(c.pad);  // a press plugs the pad in
        input.pressPad(c.pad, *c.padButton);
        releasePad_ = {c.pad, *c.padButton};
        return Step::go_on;
      case K::focusLost:
        input.focusLost = true;
        break;
      case K::focusGained:
        input.focusGained = true;
        break;
      case K::pointerDown:
        input.pointer = {c.a, c.b};
        // Unlike a tap, no release is planned: the pointer stays held until the script's own
        // pointer-up.
        input.pointerDown = input.pointerHeld = true;
        return Step::go_on;
      case K::pointerMove:
        input.pointer = {c.a, c.b};
        input.pointerMoved = true;
        return Step::go_on;
      case K::pointerUp:
        input.pointer = {c.a, c.b};
        input.pointerUp = true;
        input.pointerHeld = false;
        return Step::go_on;
      case K::clipboard:
        world.clipboard().setText(c.text);
        break;
      case K::screenshot: {
        auto p = screenshotPath(c.text);
        if (backend.screenshot(world, p))
          world.trace().emit("screenshot", {{"file", p.string()}});
        else
          engine::log::warn(fmt::format("screenshot {} could not be written", p.string()));
        break;
      }
      case K::dump: {
        nlohmann::json roots = nlohmann::json::array();
        if (c.text.empty()) {
          for (auto& r : world.roots())
            if (r->activeSelf()) roots.push_back(dumpObject(*r));
        } else {
          for (auto* o : world.findAll(c.text))
            if (o->activeInScene()) roots.push_back(dumpObject(*o));
        }
        world.trace().emit("dump", {{"roots", roots}});
        break;
      }
      case K::expect:
        // Armed with the present time, and the script goes on at once; the outcome is checked on
        // later calls and at the end of the run.
        expectations_.arm(*c.expectation, c.line, world.time().realTime);
        break;
      case K::quit:
        return Step::quit;
    }
  }
  return Step::go_on;
}

}  // namespace app
