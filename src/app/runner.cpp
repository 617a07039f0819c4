#include "app/runner.hpp"

#include <fmt/format.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/content.hpp"
#include "app/data_folder.hpp"
#include "app/frame_loop.hpp"
#include "app/replay_player.hpp"
#include "app/replay_recorder.hpp"
#include "app/replay_state.hpp"
#include "app/replay_viewer.hpp"
#include "app/replay_watch.hpp"
#include "app/script.hpp"
#include "app/script_player.hpp"
#include "engine/fixed_step.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/log_file.hpp"
#include "engine/platform.hpp"
#include "engine/prefs.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/window_backend.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/controls.hpp"
#include "player/assists.hpp"
#include "scenes/level_check.hpp"
#include "scenes/scenes.hpp"
#include "ui/editor_session.hpp"

namespace app {
namespace {

std::atomic<bool> gStopSignal{false};
void onSignal(int) {
  gStopSignal = true;
}

std::filesystem::path defaultDataDir() {
  return engine::platform::userDataFolder("tarnwick")
      .value_or(std::filesystem::current_path() / "tarnwick-data");
}

/// Why a data folder that is not writable keeps nothing, in the words of the one log line.
const char* whyNotSaved(DataFolder::Access access) {
  switch (access) {
    case DataFolder::Access::in_use:
      return "is in use by another copy of the game";
    case DataFolder::Access::not_a_folder:
      return "is not a folder";
    default:
      return "cannot be written";
  }
}

/// --check-level: the plays of the level check, one JSON line each on standard output, for the
/// editor that runs this beside itself. Nothing of the data folder is read or written.
int runLevelCheck(const Options& options, const std::filesystem::path& content) {
  std::string text;
  if (!engine::readFile(*options.checkLevel, text)) {
    engine::log::error(fmt::format("cannot read the level {}", options.checkLevel->string()));
    return 1;
  }
  const bool read = scenes::checkLevel(
      content, options.resources, text, options.checkSeeds, [](const scenes::CheckPlay& p) {
        std::cout << nlohmann::json{{"strength", p.strength}, {"seed", p.seed},
                                    {"won", p.won},           {"stars", p.stars},
                                    {"score", p.score},       {"target", p.target}}
                         .dump()
                  << std::endl;
      });
  return read ? 0 : 1;
}

}  // namespace

std::vector<std::string> sceneNames() {
  engine::World scratch;
  scenes::registerAll(scratch);
  return scratch.sceneNames();
}

int run(const Options& options) {
  if (options.quiet) engine::log::setThreshold(engine::log::Level::warn);
  std::vector<ScriptCommand> script;
  const bool liveScript = options.script && *options.script == "-";
  if (options.script && !liveScript) {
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
  auto content = findContent(std::getenv("TARNWICK_RESOURCES"),
                             engine::platform::executableFolder(), TARNWICK_INSTALLED_CONTENT);
  if (!content.found) {
    engine::log::error(content.problem());
    // A player who started the game from the desktop has no terminal to read the line in.
    if (!options.headless && !options.script)
      engine::platform::showError("Tarnwick cannot start", content.problem());
    return 1;
  }

  if (options.checkLevel) return runLevelCheck(options, *content.found);

  engine::World world;
  world.resources().setRoots(*content.found, options.resources);
  // Without its fonts the game would show no text at all: as bad as no content.
  if (auto fault = engine::fontProblem(world.resources())) {
    engine::log::error(*fault);
    if (!options.headless && !options.script)
      engine::platform::showError("Tarnwick cannot start", *fault);
    return 1;
  }
  if (options.trace) {
    // The first event says how the run was started; a trace it cannot reach (a full disk,
    // /dev/full) stops the run here rather than leaving a test with nothing to read.
    if (world.trace().open(*options.trace))
      world.trace().emit("start", {{"headless", options.headless}, {"fps", options.fps}});
    if (!world.trace().writing()) {
      engine::log::error(
          fmt::format("cannot write trace {}: {}", options.trace->string(), std::strerror(errno)));
      return 1;
    }
  }
  engine::LogFile logFile;
  // The listener reaches the world and the file: made after them, it goes before they do.
  engine::log::Listener logListener(
      [&world, &logFile](engine::log::Level level, std::string_view text) {
        if (level < engine::log::Level::info) return;
        world.trace().emit("log",
                           {{"level", engine::log::levelName(level)}, {"text", std::string(text)}});
        logFile.write(level, text, world.time().realTime);
      });

  // Asked for only when needed: finding the default folder creates it.
  DataFolder data(options.dataDir ? *options.dataDir : defaultDataDir());
  const auto& dataDir = data.dir();
  world.setDataDir(dataDir);
  if (data.access() != DataFolder::Access::writable) {
    // Say it once here; the savers then keep quiet instead of failing at every save.
    world.dataReadOnly = true;
    world.dataInUseElsewhere = data.access() == DataFolder::Access::in_use;
    world.prefs().setReadOnly(true);
    engine::log::error(fmt::format(
        "the data folder {} {}: the game plays, but progress and settings are not saved this run",
        dataDir.string(), whyNotSaved(data.access())));
  }
  if (!world.dataReadOnly && !logFile.open(dataDir))
    engine::log::warn(fmt::format("cannot write the log file {}", logFile.path().string()));
  world.resources().setRoots(*content.found, options.resources);
  if (options.date) world.fixDate(*options.date);
  std::optional<ReplayPlayer> replay;
  if (options.replay) {
    auto loaded = loadReplay(*options.replay, world.resources());
    if (!loaded) return 2;
    replay.emplace(std::move(*loaded));
    // Watching a replay changes nothing of the player's progress or settings.
    world.dataReadOnly = true;
    world.prefs().setReadOnly(true);
  }
  world.prefs().open(dataDir / "prefs.json");
  player::assists::apply(world, options.reducedMotion);
  gameplay::controls::load(world);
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
  std::signal(SIGHUP, onSignal);  // the terminal closed: save and quit, as for SIGTERM

  // Every level played counts in the records; those played in a window are kept as replays in
  // the data folder too (any run can ask for them with --record).
  std::optional<ReplayRecorder> recorder;
  if (!replay) {
    std::optional<std::filesystem::path> folder = options.recordDir;
    if (!folder && !world.headless && !world.dataReadOnly) folder = dataDir / "replays";
    recorder.emplace(world, folder);
  }
  ReplayWatch watch;  // a replay watched from the Records popup
  // The replay being played now: the one given to watch, or one asked for in the game.
  auto playing = [&]() -> ReplayPlayer* {
    if (replay) return &*replay;
    return watch.active() ? &watch.player() : nullptr;
  };
  world.onSceneBuild([&](const std::string& name) {
    if (auto* r = playing()) r->sceneBuilding(world, name);
    if (recorder && !watch.active()) recorder->sceneBuilding(world, name);
  });

  scenes::registerAll(world);
  // The editor opens the file it is given, or a new level under that name.
  if (options.editFile) ui::EditorSession::Get(world).file = *options.editFile;
  if (replay) {
    const auto& h = replay->header();
    scenes::start(world, {h.scene, h.level, h.mode});
  } else {
    scenes::start(world, {options.scene, options.level, options.mode});
  }

  ScriptPlayer player(std::move(script), options.script ? options.script->string() : "",
                      options.screenshotDir);
  if (liveScript) player.follow(std::cin);
  player.attach(world);
  if (recorder) player.onPress = [&](const std::string& path) { recorder->pressed(path); };
  int status = 0;
  engine::FixedStep& clock = world.clock();
  ReplayViewer viewer;
  // One step of the game: the script's or the replay's input for it, then the step itself.
  auto step = [&] {
    auto next = player.beforeFrame(world, *backend);
    if (next == ScriptPlayer::Step::failed) {
      status = 2;
      return false;
    }
    // A quit may be held by a question, and the game goes on until it is answered.
    if (next == ScriptPlayer::Step::quit && world.askQuit()) return false;
    if (options.maxSeconds && world.time().realTime >= *options.maxSeconds) return false;
    // A headless script that has run out (its last wait over, its last tap released) ends the
    // run, so a script that forgets `quit` cannot spin forever; --max-seconds overrides this.
    if (world.headless && options.script && !options.maxSeconds && player.finished(world))
      return false;
    ReplayPlayer* r = playing();
    ReplayRecorder* rec = recorder && !watch.active() ? &*recorder : nullptr;
    if (r) r->beforeStep(world);
    if (rec) rec->beforeStep(world);
    world.step(engine::FixedStep::kStep, static_cast<float>(clock.realSecondsPerStep()));
    if (rec) rec->afterStep(world);
    if (r && r->afterStep(world) != ReplayPlayer::State::playing && replay) {
      status = replay->state() == ReplayPlayer::State::agreed ? 0 : 1;
      if (options.verify) return false;
    }
    watch.afterStep(world);
    return true;
  };
  auto frame = [&] {
    if (gStopSignal || world.quitRequested()) return false;
    // The player's quit (the window closed, a script's quit) may be held by a question, and
    // the game goes on until it is answered.
    if (!backend->pollEvents(world) && world.askQuit()) return false;
    // Presented frames and game steps are apart: the real time since the last frame pays for
    // whole steps of 1/60 s, so the game is the same at any frame rate.
    if (auto file = world.takeWatchRequest(); file && !playing()) watch.start(world, *file);
    const bool watching = watch.active();
    if (playing() && !options.verify && viewer.readKeys(world.input(), clock)) {
      if (!watching) return false;
      watch.stop(world);  // Escape ends the watching, not the game
    }
    // A replay watched at 2x pays each frame's real time twice over.
    const double rate = playing() && !options.verify ? viewer.rate() : 1;
    int due = clock.advance(backend->realSeconds(), rate);
    if (auto* r = playing(); r && !options.verify) {
      // A replay given to watch holds its last step; one watched in the game shows its end.
      if (r->state() == ReplayPlayer::State::playing)
        due = viewer.steps(due);
      else if (replay)
        due = 0;
    }
    for (int i = 0; i < due; ++i)
      if (gStopSignal || world.quitRequested() || !step()) return false;
    if (auto* r = playing(); r && !options.verify) viewer.show(world, *r);
    if (watching && !watch.active()) viewer = ReplayViewer{};  // back to the game at its pace
    backend->present(world);
    return true;
  };
  auto finish = [&] {
    if (options.screenshotDir) backend->screenshot(world, player.screenshotPath("last.png"));
    if (recorder) recorder->finish(world);
    if (replay && options.verify && replay->state() == ReplayPlayer::State::agreed)
      std::printf("the replay agrees: %d steps, every check the same\n", replay->lastStep());
    if (replay && options.verify && replay->state() == ReplayPlayer::State::playing) {
      std::printf("the replay stopped at step %d of %d, before its end\n", replay->step(),
                  replay->lastStep());
      status = 1;
    }
    world.shutdown();
    // What the game does as it quits (the last save) still counts for the script's expectations.
    if (status == 0 && !player.expectationsMet(world)) status = 2;
    if (status == 0 && world.progressUnsaved) status = 3;
    world.trace().emit("quit", {{"status", status}});
    logListener.stop();  // the browser's frames end without leaving this function
    return status;
  };
  return runFrames(frame, finish);
}

}  // namespace app
