/*
 * Turns the watcher's keys into a pause flag, a single-step request and a rate, and writes over
 * the game which of them applies. Within a frame the keys are read first, the steps the clock
 * allows are then cut down by the pause, and the text is refreshed after they have run.
 */
#include "app/replay_viewer.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "scenes/ui_kit.hpp"

namespace app {

bool ReplayViewer::readKeys(const engine::Input& in, engine::FixedStep& clock) {
  using engine::Key;
  if (in.keyPressed(Key::escape)) return true;
  if (in.keyPressed(Key::space)) {
    paused_ = !paused_;
    clock.reset();  // a long pause is not caught up afterwards
  }
  // One press sets both flags, so stepping a running replay also pauses it.
  if (in.keyPressed(Key::right) || in.keyPressed(Key::s)) paused_ = stepOnce_ = true;
  constexpr std::pair<Key, double> speeds[] = {
      {Key::n1, 0.5}, {Key::n2, 1.0}, {Key::n3, 2.0}, {Key::n4, 4.0}};
  for (auto [key, speed] : speeds) {
    if (!in.keyPressed(key)) continue;
    rate_ = speed;
    engine::log::info(fmt::format("replay speed {}x", speed));
  }
  return false;
}

void ReplayViewer::show(engine::World& world, const ReplayPlayer& player) {
  namespace kit = scenes::kit;
  if (!badge_) {
    auto root = kit::canvasRoot("ReplayBadge", kit::kOverlayCanvasOrder - 1);
    badge_ = &kit::text(*root, "txtReplay", "", {0, 590, 0}, 34, kit::kGold, {600, 60});
    world.spawn(std::move(root));
  }
  std::string text;
  if (player.state() != ReplayPlayer::State::playing)
    text = "REPLAY  -  END";
  else if (paused_)
    text = fmt::format("REPLAY  -  PAUSED AT STEP {}", player.step());
  else
    text = fmt::format("REPLAY  -  {}X", rate_);
  badge_->text = text;
}

// While paused, the result is 0, or 1 if a step was asked for, even when `due` is 0; the request
// is used up here.
int ReplayViewer::steps(int due) {
  if (!paused_) return due;
  int n = stepOnce_ ? 1 : 0;
  stepOnce_ = false;
  return n;
}

}  // namespace app
