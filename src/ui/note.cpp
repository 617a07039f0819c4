#include "ui/note.hpp"

#include <fmt/format.h>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/button_wiring.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "services/the_analytics_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

engine::Ref<Note> Note::Instance;
std::string Note::NOTE_CONTENT;

namespace {

using REWARED_VIDEO = core::REWARED_VIDEO;

/// A counter raised to at least 1.
void atLeastOne(int32_t& counter) {
  if (counter == 0) counter = 1;
}

}  // namespace

bool Note::IsReward(std::string_view id) {
  auto kind = core::fromName<REWARED_VIDEO>(id);
  return kind && *kind != REWARED_VIDEO::Null && *kind != REWARED_VIDEO::continue_game;
}

std::optional<Note::Content> Note::ContentFor(std::string_view id, int32_t gemForFree) {
  if (id == core::nameOf(NOTE::no_gem))
    return Content{"Not enought gem. \n Do you want more?", true};
  if (id == core::nameOf(NOTE::reset_game))
    return Content{"You will lost all data! \n Do you want continue?", true};
  if (id == core::nameOf(REWARED_VIDEO::free_gem))
    return Content{fmt::format("You have received {} coins", gemForFree), false};
  if (IsReward(id)) return Content{"You have received gifts!", false};
  return std::nullopt;
}

bool Note::CreditReward(player::ThePlayerDataManager::Player& p, std::string_view id,
                        int32_t gemForFree) {
  auto kind = core::fromName<REWARED_VIDEO>(id);
  if (!kind) return false;
  switch (*kind) {
    case REWARED_VIDEO::free_gem:
      p.GEM(p.GEM() + gemForFree);
      return true;
    case REWARED_VIDEO::gift_1:
      p.BOMB += 1;
      atLeastOne(p.GOLD_WATER);
      return true;
    case REWARED_VIDEO::gift_2:
      p.CLOCK += 1;
      p.BOMB += 2;
      atLeastOne(p.LUCKY_LOVER);
      return true;
    case REWARED_VIDEO::gift_3:
      p.BOMB += 2;
      p.CLOCK += 2;
      atLeastOne(p.ZIPPER);
      atLeastOne(p.BOOK);
      return true;
    case REWARED_VIDEO::gift_4:
      p.BOMB += 3;
      atLeastOne(p.GOLD_WATER);
      atLeastOne(p.DIAMOND_WATER);
      p.CLOCK += 3;
      return true;
    case REWARED_VIDEO::Null:
    case REWARED_VIDEO::continue_game:
      break;
  }
  return false;
}

void Note::onCreate() {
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
  Note* note = Instance.get();
  if (!note) {
    engine::log::warn(fmt::format("note '{}' asked for before a note popup exists", id));
    return;
  }
  if (note->buBack) note->buBack->object().setActive(true);
  NOTE_CONTENT = std::string(id);
  note->claimed_ = false;
  int32_t gemForFree = 0;
  if (auto* data = player::ThePlayerDataManager::Instance.get()) gemForFree = data->GEM_FOR_FREE;
  auto content = ContentFor(id, gemForFree);
  if (!content) {
    engine::log::warn(fmt::format("note '{}' is no known note; it shows no text", id));
    content = Content{};
  }
  if (note->txtContent) note->txtContent->text = content->text;
  if (note->buBack) note->buBack->object().setActive(content->showBack);
  if (IsReward(id)) note->world().trace().emit("reward.open", {{"id", NOTE_CONTENT}});
}

void Note::SetButton(engine::Button* _button) {
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->HidePopup(core::POP_UP::note);
  } else if (_button == buDone.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    Done();
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->HidePopup(core::POP_UP::note);
  }
}

void Note::Done() {
  auto* uiManager = TheUiManager::Instance.get();
  auto* data = player::ThePlayerDataManager::Instance.get();
  const std::string id = NOTE_CONTENT;
  if (id == core::nameOf(NOTE::no_gem)) {
    if (uiManager) uiManager->ShowPopup(core::POP_UP::iap);
  } else if (id == core::nameOf(NOTE::reset_game)) {
    if (data) data->ResetGame();
  } else if (IsReward(id)) {
    if (claimed_) {
      engine::log::warn(fmt::format("reward '{}' was claimed already; nothing more is paid", id));
      return;
    }
    if (!data) {
      engine::log::warn(fmt::format("reward '{}' has no player record to go to", id));
      return;
    }
    claimed_ = true;
    CreditReward(data->MAIN_PLAYER, id, data->GEM_FOR_FREE);
    world().trace().emit("reward.claim", {{"id", id}});
    // Gifts change no gems, so only free gems refresh the boards.
    if (id == core::nameOf(REWARED_VIDEO::free_gem))
      core::ThEventManager::PostEvent_OnUpdateBoardCoin();
    data->SaveDataPlayer();
    if (auto* analytics = services::TheAnalyticsManager::Instance.get())
      analytics->PostEvent_WatchAds(id);
  }
}

}  // namespace ui
