/*
 * Fills one shared popup from a text id and carries out what that id stands for when done is
 * pressed. SetNote stores the id in NOTE_CONTENT and takes the wording from ContentFor; SetButton
 * and Done later read the stored id to decide what to do. Done returns true only when a retried
 * save failed and the note was filled again, and then the popup stays open. The popup has to exist
 * before SetNote is called, because onCreate registers the instance that SetNote writes to.
 */
#include "ui/note.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/button_wiring.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/rewards.hpp"
#include "services/the_analytics_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

engine::Ref<Note> Note::Instance;
std::string Note::NOTE_CONTENT;

using REWARED_VIDEO = core::REWARED_VIDEO;
using player::IsReward;

std::optional<Note::Content> Note::ContentFor(std::string_view id, int32_t gemForFree,
                                              std::string_view saveFailure) {
  if (id == core::nameOf(NOTE::no_gem))
    return Content{"Not enought gem. \n Do you want more?", true};
  if (id == core::nameOf(NOTE::reset_game))
    return Content{"You will lost all data! \n Do you want continue?", true};
  if (id == core::nameOf(NOTE::no_save))
    return Content{"Progress cannot \n be saved, so no \n gems are sold.", true};
  if (id == core::nameOf(NOTE::data_in_use))
    return Content{"The game is open \n twice: progress \n here is not saved.", true};
  if (id == core::nameOf(NOTE::not_saved))
    return Content{fmt::format("Your progress could not be saved: {}.", saveFailure), true,
                   "TRY AGAIN"};
  if (id == core::nameOf(NOTE::unsaved_quit))
    return Content{fmt::format("Not saved: {}. Close again to quit anyway.", saveFailure), true,
                   "TRY AGAIN"};
  // Tested before IsReward, which also accepts free_gem and would give it the gift text.
  if (id == core::nameOf(REWARED_VIDEO::free_gem))
    return Content{fmt::format("You have received {} coins", gemForFree), false};
  if (IsReward(id)) return Content{"You have received gifts!", false};
  return std::nullopt;
}

void Note::onCreate() {
  // The first live note keeps the registration; a later one removes itself before its buttons are
  // wired.
  if (Instance && Instance.get() != this) {
    // Expected whenever the splash makes a second set of managers (after a reset): not a fault.
    engine::log::debug(fmt::format("a second note popup '{}' removes itself", object().name()));
    object().remove();
    return;
  }
  Instance = this;
  engine::wireButtons({&buBack, &buDone}, [this](engine::Button* button) { SetButton(button); });
}

void Note::SetNote(std::string_view id) {
  // Without a registered note the call changes nothing, and NOTE_CONTENT keeps its earlier id.
  Note* note = Instance.get();
  if (!note) {
    engine::log::warn(fmt::format("note '{}' asked for before a note popup exists", id));
    return;
  }
  if (note->buBack) note->buBack->object().setActive(true);
  NOTE_CONTENT = std::string(id);
  int32_t gemForFree = 0;
  std::string saveFailure;
  if (auto* data = player::ThePlayerDataManager::Instance.get()) {
    gemForFree = data->GEM_FOR_FREE;
    saveFailure = data->SaveFailure();
  }
  // The failure text is passed as a view, so the local string behind it has to live until this
  // call returns; the content holds its own copy.
  auto content = ContentFor(id, gemForFree, saveFailure);
  if (!content) {
    engine::log::warn(fmt::format("note '{}' is no known note; it shows no text", id));
    content = Content{};
  }
  if (note->txtContent) note->txtContent->text = content->text;
  if (note->buBack) note->buBack->object().setActive(content->showBack);
  if (note->txtDone) note->txtDone->text = content->done;
  if (IsReward(id))
    note->world().trace().emit("reward.open", {{"id", NOTE_CONTENT}});
  else
    note->world().trace().emit("note", {{"id", NOTE_CONTENT}, {"text", content->text}});
}

void Note::SetButton(engine::Button* _button) {
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    auto* data = player::ThePlayerDataManager::Instance.get();
    // For the quit question, back also tells the player record that the question is over, so play
    // goes on.
    if (data && NOTE_CONTENT == core::nameOf(NOTE::unsaved_quit)) data->CloseQuitQuestion();
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->HidePopup(core::POP_UP::note);
  } else if (_button == buDone.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    // Hiding the popup here would close the note that Done has just filled with the new failure.
    if (Done()) return;
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->HidePopup(core::POP_UP::note);
  }
}

bool Note::Done() {
  auto* uiManager = TheUiManager::Instance.get();
  auto* data = player::ThePlayerDataManager::Instance.get();
  // A copy, because SetNote assigns NOTE_CONTENT and a view of it passed back in would refer to
  // the string being overwritten.
  const std::string id = NOTE_CONTENT;
  if (id == core::nameOf(NOTE::not_saved) || id == core::nameOf(NOTE::unsaved_quit)) {
    // Try again: a save that goes through closes the note (and, asked at quitting, quits).
    const bool saved = data && (id == core::nameOf(NOTE::unsaved_quit) ? data->RetryBeforeQuit()
                                                                       : data->SaveDataPlayer());
    // A successful save closes the note. So does a missing player record, since there is then
    // nothing to try again with.
    if (saved || !data) return false;
    SetNote(id);  // the reason may have changed
    return true;
  }
  if (id == core::nameOf(NOTE::no_gem)) {
    if (uiManager) uiManager->ShowPopup(core::POP_UP::iap);
  } else if (id == core::nameOf(NOTE::reset_game)) {
    if (data) data->ResetGame();
  } else if (IsReward(id)) {
    // The note shows the oldest waiting reward; done pays exactly that one, once.
    auto due = data ? data->DueReward() : std::nullopt;
    // The id shown must match the reward at the head of the queue. If the note says gift_1 while
    // free_gem is due, nothing is paid, the queue stays as it is and the note just closes.
    if (!due || *due != id) {
      engine::log::warn(fmt::format("reward '{}' is not waiting; nothing is paid", id));
      return false;
    }
    data->ClaimReward();
    // Gifts change no gems, so only free gems refresh the boards.
    if (id == core::nameOf(REWARED_VIDEO::free_gem))
      core::ThEventManager::PostEvent_OnUpdateBoardCoin();
    // Reached only after the claim, so a reward that was not waiting is not reported as a watched
    // video.
    if (auto* analytics = services::TheAnalyticsManager::Instance.get())
      analytics->PostEvent_WatchAds(id);
  }
  return false;
}

}  // namespace ui
