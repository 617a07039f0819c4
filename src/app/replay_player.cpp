/*
 * Plays a loaded level in a running world and judges whether it goes as recorded. loadReplay turns
 * a file into a Replay or refuses it, and sceneBuilding sets up the random source, clock and
 * player record just before the scene is built. From then on beforeStep feeds in the input lines
 * of a step and afterStep compares its check or end line, both moving next_ through the same list.
 * The state stays at playing until an end line agrees or something fails.
 */
#include "app/replay_player.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "app/replay_input.hpp"
#include "app/replay_recorder.hpp"
#include "app/replay_state.hpp"
#include "core/enums.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "services/the_ads_manager.hpp"

namespace app {
namespace {

// The names are those carriedItems() writes in the recorder. An item added there needs a row here
// too, or its count would not be restored.
void carry(player::ThePlayerDataManager::Player& p, const std::string& name, int count) {
  using P = player::ThePlayerDataManager::Player;
  static const std::pair<const char*, int32_t P::*> fields[] = {
      {"BOMB", &P::BOMB},
      {"CLOCK", &P::CLOCK},
      {"LUCKY_LOVER", &P::LUCKY_LOVER},
      {"GOLD_WATER", &P::GOLD_WATER},
      {"DIAMOND_WATER", &P::DIAMOND_WATER},
      {"ZIPPER", &P::ZIPPER},
      {"BOOK", &P::BOOK}};
  for (auto& [field, member] : fields)
    if (name == field) p.*member = count;
}

}  // namespace

void ReplayPlayer::sceneBuilding(engine::World& world, const std::string& name) {
  // Only the first building of the recorded scene counts; a later one leaves the step count and
  // the place in the lines alone.
  if (started_ || name != replay_.header.scene) return;
  started_ = true;
  const auto& h = replay_.header;
  // Has to come before the scene is built, the same point at which the recorder took the seed, so
  // that numbers drawn while building come out the same.
  world.random().restore(h.seed);
  // The pace it was played at, whatever this player's assist: the steps are the same at any
  // pace, and the real time each stands for (which the ad gate and waits count) is as recorded.
  world.clock().setSpeed(h.speed);
  if (!h.date.empty()) world.fixDate(h.date);  // the daily level is made from its day
  if (auto* p = player::ThePlayerDataManager::record()) {
    // The header counts levels from 1 and the record from 0: level=3 becomes 2.
    p->iCurrentLevel = h.level - 1;
    if (auto mode = core::fromName<core::TheEnumManager::MODE>(h.mode)) p->eMode = *mode;
    p->iCurrentScore = 0;
    p->bDaily = !h.date.empty();
    for (auto& [item, count] : h.items) carry(*p, item, count);
  }
}

void ReplayPlayer::beforeStep(engine::World& world) {
  // Brings back the input as the last step left it, so a key held since an earlier line stays held
  // although this step has no line for it.
  world.input() = input_;
  // No full-screen ad unless the recording had one in this step.
  if (auto* ads = services::TheAdsManager::Instance.get()) ads->replayedFullAd = false;
  if (!started_ || state_ != State::playing) return;
  // The first step after the one that builds the scene is number 1, as in the recorder.
  ++step_;
  auto& lines = replay_.lines;
  // Stops at a check or end without passing it, leaving next_ there for afterStep. With "123 up"
  // and "123 check", the first is applied and the second waits until the step has run. The inputs
  // of a step therefore have to stand before its check.
  for (; next_ < lines.size() && lines[next_].step == step_; ++next_) {
    const auto& l = lines[next_];
    if (l.kind == "check" || l.kind == "end") break;
    if (!applyInput(world, l.kind, l.rest)) {
      desync(fmt::format("its input '{} {}' cannot be played here", l.kind, l.rest));
      return;
    }
  }
}

ReplayPlayer::State ReplayPlayer::afterStep(engine::World& world) {
  // Taken ahead of the early returns, since beforeStep puts input_ back even while the level's
  // scene has not started.
  input_ = world.input();
  if (state_ != State::playing) return state_;
  // A level scene is built within the first few steps of a run; one that never comes would
  // leave a verification waiting for ever.
  if (!started_ && ++waited_ > kStartWithin)
    desync(fmt::format("its scene {} never started", replay_.header.scene));
  // While step_ is 0 the scene was built during this very step, and there is nothing to compare
  // yet.
  if (!started_ || step_ == 0) return state_;
  auto& lines = replay_.lines;
  for (; next_ < lines.size() && lines[next_].step == step_; ++next_) {
    const auto& l = lines[next_];
    auto want = splitFields(l.rest).value_or(StateFields{});
    auto have = levelState(world);
    std::string diff;
    // Only fields named in the line are compared, and as text. One that levelState gives but the
    // file lacks is passed over; one the file has but levelState lacks shows as "(none)" and
    // counts as a difference.
    for (auto& [name, value] : want) {
      auto it = std::find_if(have.begin(), have.end(),
                             [&field = name](auto& f) { return f.first == field; });
      std::string now = it == have.end() ? "(none)" : it->second;
      if (now != value) diff += fmt::format("\n  {}: {} (the replay has {})", name, now, value);
    }
    // The differences of a check are gathered first, so that one message shows them together.
    if (!diff.empty()) {
      desync("the state differs:" + diff);
      return state_;
    }
    if (l.kind == "end") state_ = State::agreed;
  }
  return state_;
}

void ReplayPlayer::desync(const std::string& what) {
  state_ = State::desync;
  std::printf("desync at step %d: %s\n", step_, what.c_str());
  // Puts the message out at once instead of when the output buffer fills.
  std::fflush(stdout);
}

std::optional<Replay> loadReplay(const std::filesystem::path& file,
                                 const engine::Resources& resources) {
  std::string text, error;
  if (!engine::readFile(file, text)) {
    engine::log::error(fmt::format("cannot read the replay {}", file.string()));
    return std::nullopt;
  }
  auto replay = parseReplay(text, error);
  if (!replay) {
    engine::log::error(fmt::format("the replay {} cannot be played: {}", file.string(), error));
    return std::nullopt;
  }
  const auto& h = replay->header;
  // What is hashed depends on the header's scene, mode, level and date, so this can only follow
  // the parsing.
  const std::string content = contentHash(resources, h);
  if (h.content != content) {
    engine::log::error(fmt::format(
        "the replay {} was made with other levels or rules (content {}, this game has {}): "
        "it would not play the same",
        file.string(), h.content, content));
    return std::nullopt;
  }
  if (!isLevelScene(h.scene)) {
    engine::log::error(
        fmt::format("the replay {} names no level scene ('{}')", file.string(), h.scene));
    return std::nullopt;
  }
  // Another game version only warns, unlike other content: if it does play differently, a check
  // will show it as a desync.
  if (h.game != TARNWICK_VERSION)
    engine::log::warn(fmt::format("the replay {} was made by tarnwick {}; this is {}",
                                  file.string(), h.game, TARNWICK_VERSION));
  return replay;
}

}  // namespace app
