/*
 * Lends the running game to a recorded level and takes it back. The player's record, date, clock
 * speed and read-only flag are copied before the replay's scene is loaded; once the replay has
 * ended, steps are counted up to a limit, and stopping restores the copies and loads the menu.
 */
#include "app/replay_watch.hpp"

#include <nlohmann/json.hpp>

#include "core/enums.hpp"
#include "engine/world.hpp"
#include "ui/the_ui_manager.hpp"

namespace app {

bool ReplayWatch::start(engine::World& world, const std::filesystem::path& file) {
  auto replay = loadReplay(file, world.resources());
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!replay || !data) return false;
  saved_ = data->MAIN_PLAYER;
  date_ = world.fixedDate();
  speed_ = world.clock().speed();
  readOnly_ = world.dataReadOnly;
  world.dataReadOnly = true;  // the replayed level's end saves nothing of it
  world.loadScene(replay->header.scene);
  // The move empties `replay`, so its scene name has to be read before this.
  player_.emplace(std::move(*replay));
  afterEnd_ = 0;
  world.trace().emit("replay.watch", {{"file", file.string()}});
  return true;
}

void ReplayWatch::afterStep(engine::World& world) {
  if (!player_ || player_->state() == ReplayPlayer::State::playing) return;
  if (++afterEnd_ >= kShowEndSteps) stop(world);
}

void ReplayWatch::stop(engine::World& world) {
  if (!player_) return;
  // Cleared first, so active() is already false for the menu's scene.
  player_.reset();
  if (auto* data = player::ThePlayerDataManager::Instance.get(); data && saved_)
    data->MAIN_PLAYER = *saved_;
  saved_.reset();
  world.dataReadOnly = readOnly_;
  world.fixDate(date_);
  world.clock().setSpeed(speed_);
  world.input() = engine::Input{};
  if (auto* ui = ui::TheUiManager::Instance.get())
    ui->LoadScene(core::SCENE::Menu);
  else
    world.loadScene(std::string(core::nameOf(core::SCENE::Menu)));
}

}  // namespace app
