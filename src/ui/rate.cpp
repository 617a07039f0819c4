/*
 * Walks the player through a short question tree in which eTyle holds the current step. Yes to the
 * first question leads to the rating request and no leads to the feedback request, so one showing
 * asks at most two questions. Any answer to the second one hides the popup.
 */
#include "ui/rate.hpp"

#include "audio/the_sound_manager.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

struct StepTexts {
  const char* question;
  const char* yes;
  const char* no;
};

// Indexed by the value of Rate::TYLE, so the entries must keep the order of its enumerators:
// HowAboutARating is 2 and picks the third.
constexpr StepTexts kSteps[] = {
    {"Enjoying this game?", "YES", "NO REALLY"},
    {"Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS"},
    {"How about a rating on store, then?", "OK, SURE", "NO, THANKS"},
};

void setLabel(engine::Button* button, const char* label) {
  if (!button) return;
  if (auto* text = button->object().getInChildren<engine::Text>()) text->text = label;
}

}  // namespace

void Rate::onStart() {
  if (auto* b = buYes.get()) b->onClick([this] { ButtonYes(); });
  if (auto* b = buNot.get()) b->onClick([this] { ButtonNot(); });
}

void Rate::onActivate() {
  showStep(TYLE::EnjoyingThisGame);
}

// Sets the step and its texts together, so the button handlers act on the question that is on
// screen.
void Rate::showStep(TYLE step) {
  eTyle = step;
  const StepTexts& t = kSteps[static_cast<int>(step)];
  if (txtContent) txtContent->text = t.question;
  setLabel(buYes.get(), t.yes);
  setLabel(buNot.get(), t.no);
}

void Rate::ButtonYes() {
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  auto* uiManager = TheUiManager::Instance.get();
  switch (eTyle) {
    case TYLE::EnjoyingThisGame:
      // Returning here skips the hide at the end, which the other two steps reach by break.
      showStep(TYLE::HowAboutARating);
      return;
    case TYLE::WouldYouMindGivingUsSomeFeedback:
      if (uiManager) uiManager->ReportEmail();
      break;
    case TYLE::HowAboutARating:
      if (auto* data = player::ThePlayerDataManager::Instance.get(); data && uiManager)
        uiManager->LoadLink(data->GAME_INFO.strLinkLike());
      break;
  }
  if (uiManager) uiManager->HidePopup(core::POP_UP::rate);
}

void Rate::ButtonNot() {
  audio::TheSoundManager::Play(core::SOUND::ui_click_back);
  // Only the first no asks something more; at either later step no just closes.
  if (eTyle == TYLE::EnjoyingThisGame) {
    showStep(TYLE::WouldYouMindGivingUsSomeFeedback);
    return;
  }
  if (auto* uiManager = TheUiManager::Instance.get()) uiManager->HidePopup(core::POP_UP::rate);
}

}  // namespace ui
