#include "ui/win.hpp"

#include <fmt/format.h>
#include <string>

#include "core/rules.hpp"
#include "engine/button_wiring.hpp"
#include "gameplay/level_result.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/inlevel_common.hpp"

namespace ui {

// The first test keeps out index 0, which the remainder alone would let through, since 0 % 4 is 0.
// Index 4 passes and is shown to the player as level 5.
bool Win::AsksForRating(int32_t levelIndex) {
  return levelIndex >= 1 && levelIndex % 4 == 0;
}

void Win::onStart() {
  engine::wireButtons({&buMenu, &buReplay, &buContinue},
                      [this](engine::Button* button) { SetButton(button); });
}

void Win::onActivate() {
  inlevel::stopMusic();
  inlevel::stopSounds();
  inlevel::playSound(core::SOUND::ui_win);
  // Space hammered to throw as the level ends must not run past the stars: the keys reach the
  // buttons once the stars have shown (a tap on a button works at once).
  letKeysReachButtons(false);
  startRoutine(Init());
}

void Win::letKeysReachButtons(bool reach) {
  for (auto* button : {&buMenu, &buReplay, &buContinue})
    if (auto* b = button->get()) b->focusable = reach;
}

void Win::onUpdate() {
  // The line goes once a later save (the note's try again) has kept the result.
  auto* line = txtNotSaved.get();
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (line && line->object().activeSelf() && data && !data->HasUnsaved()) showNotSaved(false);
}

void Win::showNotSaved(bool shown) {
  if (auto* line = txtNotSaved.get()) line->object().setActive(shown);
}

void Win::SetButton(engine::Button* _button) {
  using namespace inlevel;
  // Has no value until a branch picks one; a button that matches none returns before it is read.
  core::SCENE next;
  if (_button == buMenu.get())
    next = core::SCENE::Menu;
  else if (_button == buReplay.get())
    next = core::SCENE::Gameplay;
  else if (_button == buContinue.get())
    next = core::SCENE::LevelSelection;
  else
    return;
  leaveTo(next, core::POP_UP::win);
}

namespace {

void showStar(const engine::Ref<engine::Image>& star, bool shown) {
  if (auto* image = star.get()) image->object().setActive(shown);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (auto* t = text.get()) t->text = std::move(value);
}

}  // namespace

engine::Routine Win::Init() {
  // The result was decided when the level ended and kept as this popup opened; shown without
  // one (no level has ended), the popup shows a level of nothing.
  const auto* posted = gameplay::PostedLevelResult();
  const gameplay::LevelResult result = posted ? *posted : gameplay::LevelResult{};
  _starForThisLevel = result.stars;
  auto* data = player::ThePlayerDataManager::Instance.get();
  showNotSaved(result.recorded && data && data->HasUnsaved());

  setText(txtTarget, "TARGET: " + std::to_string(result.target));
  setText(txtCurrentScore, "YOUR SCORE: " + std::to_string(result.score));
  setText(txtGiftCoin, fmt::format("+{}", result.gift));
  setText(txtLevel, core::levelTitle(result.levelIndex));
  for (auto* star : {&imaStar1, &imaStar2, &imaStar3}) showStar(*star, false);

  const int32_t stars = _starForThisLevel;
  co_await engine::waitSeconds(kStarGap);
  if (stars >= 1) {
    inlevel::playSound(core::SOUND::ui_coin);
    showStar(imaStar1, true);
  }
  if (stars >= 2) {
    co_await engine::waitSeconds(kStarGap);
    inlevel::playSound(core::SOUND::ui_coin);
    showStar(imaStar2, true);
  }
  if (stars >= 3) {
    co_await engine::waitSeconds(kStarGap);
    inlevel::playSound(core::SOUND::ui_coin);
    showStar(imaStar3, true);
    co_await engine::waitSeconds(kStarGap);
  }
  letKeysReachButtons(true);
  if (AsksForRating(result.levelIndex)) {
    co_await engine::waitSeconds(kRateDelay);
    inlevel::showPopup(core::POP_UP::rate);
  }
}

}  // namespace ui
