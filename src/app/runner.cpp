#include "app/runner.hpp"

#include <cxxabi.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstdlib>

#include "app/script.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/sdl/window_backend.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"

namespace app {
namespace {

std::atomic<bool> gStopSignal{false};
void onSignal(int) {
  gStopSignal = true;
}

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tarnwick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/tarnwick";
  return std::filesystem::current_path() / "tarnwick-data";
}

std::filesystem::path contentRoot() {
  if (const char* env = std::getenv("TARNWICK_RESOURCES"); env && *env) return env;
  // Installed next to the binary, or the source tree it was built from.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::is_directory(exe.parent_path() / "resources"))
    return exe.parent_path() / "resources";
  return TARNWICK_RESOURCES;
}

/// Builds the `dump` tree of active objects.
nlohmann::json dumpObject(const engine::Object& o) {
  nlohmann::json j{{"name", o.name()}};
  auto p = o.position;
  j["pos"] = {p.x, p.y, p.z};
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : o.components()) {
    int status = 0;
    char* pretty = abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status);
    comps.push_back(status == 0 && pretty ? std::string(pretty) : typeid(*c).name());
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
  const engine::Object* a = o.parent();
  for (size_t i = parts.size() - 1; i-- > 0;) {
    while (a && a->name() != parts[i]) a = a->parent();
    if (!a) return false;
    a = a->parent();
  }
  return true;
}

/// The one active button named by `spec`: a name, or a path of names from an ancestor.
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

}  // namespace

int run(const Options& options) {
  if (options.quiet) engine::log::setThreshold(engine::log::Level::warn);
  std::vector<ScriptCommand> script;
  if (options.script) {
    std::string text, error;
    if (!engine::readFile(*options.script, text)) {
      engine::log::error(fmt::format("cannot read script {}", options.script->string()));
      return 2;
    }
    auto parsed = parseScript(text, options.script->string(), error);
    if (!parsed) {
      engine::log::error(error);
      return 2;
    }
    script = std::move(*parsed);
  }

  engine::World world;
  if (options.trace && !world.trace().open(*options.trace)) {
    engine::log::error(fmt::format("cannot write trace {}", options.trace->string()));
    return 1;
  }
  engine::log::setSink([&world](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::info)
      world.trace().emit("log",
                         {{"level", engine::log::levelName(level)}, {"text", std::string(text)}});
  });

  auto dataDir = options.dataDir.value_or(defaultDataDir());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  ::chmod(dataDir.c_str(), 0700);  // progress is the player's own
  world.setDataDir(dataDir);
  if (::access(dataDir.c_str(), W_OK) != 0) {
    // Say it once here; the savers then keep quiet instead of failing at every save.
    world.dataReadOnly = true;
    world.prefs().setReadOnly(true);
    engine::log::error(fmt::format(
        "the data folder {} cannot be written: the game plays, but progress and settings are "
        "not saved this run",
        dataDir.string()));
  }
  world.resources().setRoots(contentRoot(), options.resources);
  world.prefs().open(dataDir / "prefs.json");
  world.random().reseed(
      options.seed.value_or(options.headless ? 1 : static_cast<uint64_t>(time(nullptr))));

  std::unique_ptr<engine::Backend> backend;
  if (!options.headless) {
    backend = engine::makeWindowBackend(world);
    world.headless = backend == nullptr;
    // Without a window, only a run that ends by itself goes on headless; a game nobody can see
    // or stop would spin for ever.
    if (!backend && !options.script && !options.maxSeconds) {
      engine::log::error(
          "no window could be opened (is there a display?); use --headless to run without one");
      return 1;
    }
  }
  if (!backend) backend = std::make_unique<engine::HeadlessBackend>(world, options.fps);
  world.setAudio(&backend->audio());
  world.setLinks(&backend->links());

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  scenes::registerAll(world);
  scenes::start(world, {options.scene, options.level, options.mode});

  auto shotPath = [&](const std::string& name) {
    std::filesystem::path p = name;
    if (p.is_relative() && options.screenshotDir) p = *options.screenshotDir / p;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    return p;
  };

  int status = 0;
  size_t next = 0;
  double waitUntil = 0;
  bool releasePointer = false, releaseBack = false;
  while (!gStopSignal && !world.quitRequested()) {
    if (!backend->pollEvents(world)) break;
    auto& input = world.input();
    if (releasePointer) {
      input.pointerUp = true;
      input.pointerHeld = false;
      releasePointer = false;
    }
    if (releaseBack) {
      input.backUp = true;
      releaseBack = false;
    }
    // Script commands run between frames until one waits.
    bool scriptQuit = false;
    while (next < script.size() && world.time().realTime + engine::Time::wakeSlack >= waitUntil) {
      const ScriptCommand& c = script[next++];
      using K = ScriptCommand::Kind;
      if (c.kind == K::wait) {
        waitUntil = world.time().realTime + c.a;
        break;
      } else if (c.kind == K::tap || c.kind == K::tapWorld) {
        engine::Vec2 px{c.a, c.b};
        if (c.kind == K::tapWorld) px = world.camera().worldToScreen({c.a, c.b, 0});
        input.pointer = px;
        input.pointerDown = input.pointerHeld = true;
        releasePointer = true;
        break;  // the release comes with the next frame
      } else if (c.kind == K::press) {
        std::string error;
        engine::Button* b = findButton(world, c.text, error);
        if (!b) {
          engine::log::error(fmt::format("{}:{}: {}", options.script->string(), c.line, error));
          status = 2;
          scriptQuit = true;
          break;
        }
        b->click();
      } else if (c.kind == K::keyBack) {
        input.backDown = true;
        releaseBack = true;
        break;
      } else if (c.kind == K::screenshot) {
        auto p = shotPath(c.text);
        if (backend->screenshot(world, p))
          world.trace().emit("screenshot", {{"file", p.string()}});
        else
          engine::log::warn(fmt::format("screenshot {} could not be written", p.string()));
      } else if (c.kind == K::dump) {
        nlohmann::json roots = nlohmann::json::array();
        for (auto& r : world.roots())
          if (r->activeSelf()) roots.push_back(dumpObject(*r));
        world.trace().emit("dump", {{"roots", roots}});
      } else if (c.kind == K::quit) {
        scriptQuit = true;
        break;
      }
    }
    if (scriptQuit) break;
    if (options.maxSeconds && world.time().realTime >= *options.maxSeconds) break;
    // A headless script that has run out (its last wait over, its last tap released) ends the
    // run, so a script that forgets `quit` cannot spin forever; --max-seconds overrides this.
    if (world.headless && options.script && !options.maxSeconds && next >= script.size() &&
        world.time().realTime + engine::Time::wakeSlack >= waitUntil && !releasePointer &&
        !releaseBack)
      break;
    world.step(backend->frameSeconds(), backend->realSeconds());
    backend->present(world);
  }
  if (options.screenshotDir) backend->screenshot(world, shotPath("last.png"));
  world.shutdown();
  world.trace().emit("quit", {{"status", status}});
  engine::log::setSink(nullptr);
  return status;
}

}  // namespace app
