/*
 * Wires the menu's buttons to two handlers and turns the back key into a quit question. SetButton
 * sends a press on to a popup, a web link or the editor, and needs the popup manager for all of
 * them. onUpdate opens the question only when no popup is up and no scene change is running;
 * AnswerQuit then either asks the engine to quit or hides the question again.
 */
#include "ui/main_code_menu.hpp"

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/button_wiring.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/editor_session.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

void MainCode_Menu::onStart() {
  engine::wireButtons({&buPlay, &buShop, &buSetting, &buMoregame, &buLike, &buRecords, &buEditor},
                      [this](engine::Button* button) { SetButton(button); });
  // The two answers need their own handler, since SetButton plays the forward click for whatever
  // button it is given.
  engine::wireButtons({&buQuit, &buStay}, [this](engine::Button* button) { AnswerQuit(button); });
  core::ThEventManager::PostEvent_OnUpdateBoardCoin();
}

void MainCode_Menu::onUpdate() {
  engine::Input& in = world().input();
  auto* confirm = objQuitConfirm.get();
  // With the question already open the press is left unconsumed, so a second back press neither
  // closes nor reopens it.
  if (!in.backUp || !confirm || confirm->activeSelf()) return;
  auto* uiManager = TheUiManager::Instance.get();
  if (uiManager && (uiManager->isShowing() || uiManager->isLeavingScene())) return;
  // Used up here, so that code running later in the frame does not act on the same press.
  in.backUp = false;
  audio::TheSoundManager::Play(core::SOUND::ui_click_back);
  confirm->setActive(true);
  confirm->setAsLastSibling();
}

void MainCode_Menu::AnswerQuit(engine::Button* _button) {
  if (_button == buQuit.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    world().requestQuit();  // quitting saves, as closing the window does
  } else if (_button == buStay.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (auto* confirm = objQuitConfirm.get()) confirm->setActive(false);
  }
}

void MainCode_Menu::SetButton(engine::Button* _button) {
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  auto* uiManager = TheUiManager::Instance.get();
  if (!uiManager) return;
  if (_button == buPlay.get()) {
    uiManager->ShowPopup(core::POP_UP::mode);
  } else if (_button == buShop.get()) {
    uiManager->ShowPopup(core::POP_UP::iap);
  } else if (_button == buRecords.get()) {
    uiManager->ShowPopup(core::POP_UP::records);
  } else if (_button == buSetting.get()) {
    uiManager->ShowPopup(core::POP_UP::setting);
  } else if (_button == buEditor.get()) {
    OpenEditor();
  } else if (_button == buMoregame.get()) {
    // The cart: the maker's other games.
    if (auto* data = player::ThePlayerDataManager::Instance.get())
      uiManager->LoadLink(data->GAME_INFO.strLinkMoreGame);
  } else if (_button == buLike.get()) {
    // The link is read from the player record's game info; without a record the press only makes
    // its sound.
    if (auto* data = player::ThePlayerDataManager::Instance.get())
      uiManager->LoadLink(data->GAME_INFO.strLinkLike());
  }
}

}  // namespace ui
