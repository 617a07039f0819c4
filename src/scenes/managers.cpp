/*
 * Builds one detached tree with a child object for each long-lived manager, then puts it into the
 * world at most once. The popups are built along with it and become children of the UI manager's
 * object, which also lists them by value. The remaining managers are added by their own helpers,
 * here or in other modules, and nothing goes live until spawnManagers hands the finished tree to
 * the world.
 */
#include "scenes/managers.hpp"

#include <string>

#include "audio/music_manager.hpp"
#include "audio/the_sound_manager.hpp"
#include "core/enums.hpp"
#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "gameplay/level_file.hpp"
#include "player/the_player_data_manager.hpp"
#include "player/the_records_manager.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/services_overlays.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/the_ui_manager.hpp"

namespace scenes {

namespace {

using engine::Object;

void addUiManager(Object& managers) {
  auto& o = managers.child("TheUiManager");
  o.size = {720, 1280};
  auto& manager = o.add<ui::TheUiManager>();
  // Walks the values from 0 to the count, so POP_UP must stay contiguous and buildPopup must
  // answer for each value. The object tree owns the popup once adopted; the list keeps only a
  // pointer to it.
  for (int k = 0; k < core::enumCount<core::POP_UP>(); ++k) {
    auto value = static_cast<core::POP_UP>(k);
    Object& popup = o.adopt(buildPopup(value));
    manager.LIST_POP_UP.push_back({value, &popup});
  }
}

void addSoundManager(Object& managers) {
  auto& o = managers.child("TheSoundManager");
  o.add<engine::AudioSource>();
  o.add<audio::TheSoundManager>();
}

void addMusicManager(Object& managers) {
  auto& o = managers.child("MusicManager");
  auto& source = o.add<engine::AudioSource>();
  source.loop = true;
  source.volume = 0.6f;
  auto& music = o.add<audio::MusicManager>();
  for (int n = 1; n <= 3; ++n)
    music.LIST_SOUND_TRACK.push_back({"Music/track_" + std::to_string(n)});
}

}  // namespace

engine::ObjectPtr buildManagers() {
  auto managers = kit::canvasRoot(kManagersRoot, kit::kPopupCanvasOrder);
  // One line a manager; the order is the order they are created in.
  addUiManager(*managers);
  // Hands over the function itself without calling it, so no levels are counted while the tree is
  // being built.
  player::addPlayerDataManager(managers->child("ThePlayerDataManager")).countLevels =
      gameplay::countLevels;
  player::addRecordsManager(managers->child("TheRecordsManager"));
  addSoundManager(*managers);
  addMusicManager(*managers);
  addAdsManager(*managers);
  addAnalyticsManager(*managers);
  return managers;
}

void spawnManagers(engine::World& world) {
  // Once a run: the splash entered again (after a reset) finds them alive and keeps them.
  if (!world.findAll(kManagersRoot).empty()) return;
  world.spawn(buildManagers());
}

}  // namespace scenes
