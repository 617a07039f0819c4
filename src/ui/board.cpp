/*
 * Keeps a displayed gem count in step with the player record through the event bus, and opens the
 * gem store on a press. The handler is added on activation and removed on deactivation, so an
 * inactive board keeps its old text until it is shown again.
 */
#include "ui/board.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

using core::ThEventManager;

void Board::onCreate() {
  txtValue = object().getInChildren<engine::Text>();
  buButtonThis = object().get<engine::Button>();
  if (auto* button = buButtonThis.get()) button->onClick([this] { SetButton(); });
}

void Board::onActivate() {
  ThEventManager::OnUpdateBoardCoin += ThEventManager::GameEvent(this, &Board::UpdateBoard);
  // Must follow the subscription, so that this board's own handler hears the event too.
  ThEventManager::PostEvent_OnUpdateBoardCoin();
}

void Board::onDeactivate() {
  // Names the same object and method as onActivate, which is how the handler to remove is matched.
  ThEventManager::OnUpdateBoardCoin -= ThEventManager::GameEvent(this, &Board::UpdateBoard);
}

void Board::UpdateBoard() {
  if (eKindOfBoard != KIND_OF_BOARD::coin) return;
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data || !txtValue) return;
  int32_t gems = data->MAIN_PLAYER.GEM();
  txtValue->text = std::to_string(gems);
  std::string where = object().name();
  for (auto* o = object().parent(); o; o = o->parent()) where = o->name() + "/" + where;
  world().trace().emit("board", {{"board", where}, {"gems", gems}});
}

void Board::SetButton() {
  if (eKindOfBoard != KIND_OF_BOARD::coin) return;
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  if (auto* uiManager = TheUiManager::Instance.get()) uiManager->ShowPopup(core::POP_UP::iap);
}

}  // namespace ui
