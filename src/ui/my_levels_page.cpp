/*
 * Fills a fixed set of slots with the player's own levels and opens the one that is tapped. Show
 * reads the list into levels_, and slot i stands for levels_[i] until the next Show. The edit
 * button flips editing_, which decides both the hint and whether a tap plays or edits.
 */
#include "ui/my_levels_page.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "audio/the_sound_manager.hpp"
#include "engine/world.hpp"
#include "ui/editor_session.hpp"

namespace ui {

void MyLevelsPage::onStart() {
  // The index is captured by value, so each button keeps its own slot number after the loop ends.
  for (size_t i = 0; i < LIST_SLOT.size(); ++i)
    if (auto* b = LIST_SLOT[i].button.get()) b->onClick([this, i] { pressed(i); });
  if (auto* b = buNew.get())
    b->onClick([] {
      audio::TheSoundManager::Play(core::SOUND::ui_click_next);
      OpenEditor(std::nullopt, core::SCENE::LevelSelection);
    });
  if (auto* b = buEdit.get())
    b->onClick([this] {
      audio::TheSoundManager::Play(core::SOUND::ui_click_next);
      editing_ = !editing_;
      showHint();
    });
}

void MyLevelsPage::Show(int page, int pages) {
  object().setActive(true);
  // Read afresh on each showing, so levels made or changed in the editor appear on return.
  levels_ = gameplay::editor::MyLevels(world().dataDir(), world().dataReadOnly).list();
  nlohmann::json shown = nlohmann::json::array();
  for (size_t i = 0; i < LIST_SLOT.size(); ++i) {
    Slot& slot = LIST_SLOT[i];
    engine::Button* button = slot.button.get();
    if (!button) continue;
    auto* image = button->object().get<engine::Image>();
    const bool used = i < levels_.size();
    button->interactable = used;
    if (image) {
      // An unused slot stays active but becomes transparent and cannot be pressed: with 3 levels,
      // slots 0 to 2 are filled and the rest are blank.
      image->color = used ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0};
      // A negative star count turns into a huge index in the cast and fails this test, so the slot
      // keeps its earlier picture.
      if (used && static_cast<size_t>(levels_[i].stars) < LIST_SPRITE.size())
        image->picture = LIST_SPRITE[static_cast<size_t>(levels_[i].stars)];
    }
    if (auto* t = slot.txtNumber.get()) t->text = used ? std::to_string(levels_[i].number) : "";
    if (auto* t = slot.txtBest.get())
      t->text = used && levels_[i].best > 0 ? std::to_string(levels_[i].best) : "";
    if (used)
      shown.push_back(
          {{"number", levels_[i].number}, {"best", levels_[i].best}, {"stars", levels_[i].stars}});
  }
  showHint();
  world().trace().emit("level.page", {{"page", page}, {"pages", pages}, {"my_levels", shown}});
}

void MyLevelsPage::Hide() {
  object().setActive(false);
}

void MyLevelsPage::showHint() {
  if (auto* t = txtHint.get())
    t->text = levels_.empty() ? "NO LEVELS YET: MAKE ONE WITH NEW"
              : editing_      ? "TAP A LEVEL TO EDIT IT"
                              : "TAP A LEVEL TO PLAY IT";
  // The label names the mode the next press switches to, not the current one.
  if (auto* b = buEdit.get())
    if (auto* label = b->object().find("txtLabel"))
      if (auto* text = label->get<engine::Text>()) text->text = editing_ ? "PLAY" : "EDIT";
}

void MyLevelsPage::pressed(size_t slot) {
  // Covers a slot with no level behind it, including any press before the first Show, when levels_
  // is still empty.
  if (slot >= levels_.size()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    return;
  }
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  OpenEditor(levels_[slot].file, core::SCENE::LevelSelection, !editing_);
}

}  // namespace ui
