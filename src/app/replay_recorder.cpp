#include "app/replay_recorder.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <map>

#include "app/replay_state.hpp"
#include "core/enums.hpp"
#include "core/rules.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "player/the_player_data_manager.hpp"
#include "player/the_records_manager.hpp"
#include "services/the_ads_manager.hpp"

namespace app {
namespace {

/// The support items a player carries into a level, by their record's names.
std::vector<std::pair<std::string, int>> carriedItems(
    const player::ThePlayerDataManager::Player& p) {
  return {{"BOMB", p.BOMB},
          {"CLOCK", p.CLOCK},
          {"LUCKY_LOVER", p.LUCKY_LOVER},
          {"GOLD_WATER", p.GOLD_WATER},
          {"DIAMOND_WATER", p.DIAMOND_WATER},
          {"ZIPPER", p.ZIPPER},
          {"BOOK", p.BOOK}};
}

/// The first number of a replay's end score ("812", or "120,95" for a match).
long endScore(const Replay& replay) {
  if (auto fields = splitFields(replay.lines.back().rest))
    for (auto& [name, value] : *fields)
      if (name == "score") return std::strtol(value.c_str(), nullptr, 10);
  return 0;
}

int fullAdsShown() {
  auto* ads = services::TheAdsManager::Instance.get();
  return ads ? ads->iFullAdsShown : 0;
}

}  // namespace

bool isLevelScene(const std::string& scene) {
  return scene == core::nameOf(core::SCENE::Gameplay) ||
         scene == core::nameOf(core::SCENE::Gameplay_Multiplayer);
}

ReplayRecorder::ReplayRecorder(engine::World& world, std::optional<std::filesystem::path> folder)
    : world_(world), folder_(std::move(folder)) {
  watch_ = world.trace().watch(
      [this](const std::string& ev, const nlohmann::json& fields) { see(ev, fields); });
}

ReplayRecorder::~ReplayRecorder() {
  world_.trace().unwatch(watch_);
}

void ReplayRecorder::see(const std::string& ev, const nlohmann::json& fields) {
  if (!replay_) return;
  if (ev == "hook.throw") {
    ++done_.throws;
  } else if (ev == "hook.grab") {
    auto item = fields.value("item", "");
    if (item != "tnt") ++done_.catches[item];  // TNT is counted as it goes off
  } else if (ev == "hook.home") {
    done_.gold += fields.value("value", 0);
  } else if (ev == "tnt") {
    ++done_.tnt;
  }
}

void ReplayRecorder::sceneBuilding(engine::World& world, const std::string& name) {
  if (replay_) write(world, true);
  if (!isLevelScene(name)) return;
  Replay r;
  auto& h = r.header;
  h.game = TARNWICK_VERSION;
  h.scene = name;
  h.seed = world.random().state();
  h.speed = world.clock().speed();
  if (auto* p = player::ThePlayerDataManager::record()) {
    h.level = p->iCurrentLevel + 1;
    h.mode = std::string(core::nameOf(p->eMode));
    h.items = carriedItems(*p);
    if (p->bDaily) h.date = world.today();
  }
  // The day's one scored try is this one if none was made yet.
  auto* records = player::TheRecordsManager::Instance.get();
  scored_ = !h.date.empty() &&
            !(records && records->RECORDS.daily.day == h.date && records->RECORDS.daily.scored);
  h.content = contentHash(world.resources(), h);
  replay_ = std::move(r);
  step_ = 0;
  done_ = {};
  reachedAt_.reset();
  adsSeen_ = fullAdsShown();
}

void ReplayRecorder::pressed(const std::string& path) {
  if (replay_) presses_.push_back(path);
}

void ReplayRecorder::beforeStep(engine::World& world) {
  if (!replay_) return;
  ++step_;
  // A script's press runs before the step: an ad it brought goes first, so that when replayed
  // the ad is already decided as the press asks for it.
  input_ = adCame();
  for (auto& path : presses_) replay_->lines.push_back({step_, "press", path});
  input_ = input_ || !presses_.empty();
  presses_.clear();
  for (auto& [kind, args] : capture_.capture(world.input())) {
    replay_->lines.push_back({step_, kind, args});
    input_ = true;
  }
}

bool ReplayRecorder::adCame() {
  const int now = fullAdsShown();
  if (now == adsSeen_) return false;
  adsSeen_ = now;
  replay_->lines.push_back({step_, "ad", "full"});
  return true;
}

void ReplayRecorder::afterStep(engine::World& world) {
  if (!replay_ || step_ == 0) return;  // the scene was built during this step
  if (!reachedAt_) {
    auto* p = player::ThePlayerDataManager::record();
    auto* level = gameplay::LevelConfig::Instance.get();
    if (p && level && p->iCurrentScore > 0 &&
        core::isLevelWon(level->iTotalValueOfLevel, p->iCurrentScore))
      reachedAt_ = static_cast<float>(step_) / 60.0f;
  }
  if (adCame()) input_ = true;
  lastState_ = levelState(world);
  if (levelDecided()) {
    write(world);
    return;
  }
  if (input_ || step_ % kCheckEvery == 0)
    replay_->lines.push_back({step_, "check", joinFields(lastState_)});
}

void ReplayRecorder::finish(engine::World& world) {
  if (replay_) write(world);
}

void ReplayRecorder::write(engine::World& world, bool left) {
  Replay r = std::move(*replay_);
  replay_.reset();
  if (left) {
    // The level is gone in the middle of this step: it ends with the step before, whose state
    // a replay can reach (what this step did only led out of the level).
    std::erase_if(r.lines, [this](const ReplayLine& l) { return l.step == step_; });
    --step_;
  }
  if (step_ <= 0) return;  // left before a single step: nothing to watch
  r.lines.push_back({step_, "end", joinFields(left ? lastState_ : levelState(world))});
  std::optional<std::filesystem::path> file;
  if (folder_) file = writeFile(world, r);
  auto* records = player::TheRecordsManager::Instance.get();
  if (!records) return;
  player::LevelPlayed played;
  played.level = r.header.level;
  played.discovery = r.header.scene == core::nameOf(core::SCENE::Gameplay) &&
                     r.header.mode == core::nameOf(core::TheEnumManager::MODE::descovery);
  played.daily = scored_;
  played.day = r.header.date;
  if (auto* p = player::ThePlayerDataManager::record(); p && (played.discovery || scored_))
    played.score = p->iCurrentScore;
  played.timeToTarget = reachedAt_;
  played.replay = file ? file->string() : "";
  played.totals = done_;
  played.totals.secondsPlayed = step_ / 60.0;
  records->Add(std::move(played));
}

std::optional<std::filesystem::path> ReplayRecorder::writeFile(engine::World& world,
                                                               const Replay& r) {
  std::error_code ec;
  std::filesystem::create_directories(*folder_, ec);
  // Named so that names sort as they were made; the run's step count parts two of one second.
  auto name = fmt::format("{:%Y%m%d-%H%M%S}-{:07}-{}-level{:03}.replay",
                          fmt::localtime(std::time(nullptr)), world.time().frame,
                          r.header.scene != "Gameplay" ? "match"
                          : r.header.date.empty()      ? r.header.mode
                                                       : "daily-" + r.header.date,
                          r.header.level);
  auto file = *folder_ / name;
  if (!engine::writeFileAtomic(file, writeReplay(r))) {
    engine::log::warn(fmt::format("the replay {} could not be written", file.string()));
    return std::nullopt;
  }
  world.trace().emit("replay.saved", {{"file", file.string()}, {"steps", step_}});
  pruneReplays(*folder_, kKeepLast);
  return file;
}

void pruneReplays(const std::filesystem::path& folder, size_t keep) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".replay") files.push_back(e.path());
  if (files.size() <= keep) return;
  std::sort(files.begin(), files.end());
  // The best of each level (by scene, mode and level) stays whatever its age.
  std::map<std::string, std::pair<long, std::filesystem::path>> best;
  for (auto& f : files) {
    std::string text, error;
    if (!engine::readFile(f, text)) continue;
    auto r = parseReplay(text, error);
    if (!r) continue;
    auto key = fmt::format("{} {} {}", r->header.scene, r->header.mode, r->header.level);
    long score = endScore(*r);
    auto it = best.find(key);
    if (it == best.end() || score > it->second.first) best[key] = {score, f};
  }
  for (size_t i = 0; i + keep < files.size(); ++i) {
    bool isBest =
        std::any_of(best.begin(), best.end(), [&](auto& b) { return b.second.second == files[i]; });
    if (!isBest) std::filesystem::remove(files[i], ec);
  }
}

}  // namespace app
