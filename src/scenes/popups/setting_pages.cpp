// The settings' language button and the assists and controls pages: each page a panel over the
// settings inside their popup, closed by its own back button.

#include <string>

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/settings_pages.hpp"

namespace scenes {
namespace {

/// A page: a dimmer over the settings that catches taps, and a titled panel on it.
engine::Object& page(engine::Object& root, std::string name, const std::string& title,
                     engine::Vec2 size) {
  // The dimmer is the page's own root, and the returned panel is its child. Callers therefore
  // reach the page through box.parent(), both to add the page component and to store the object
  // that is shown or hidden.
  auto& dim = root.child(std::move(name));
  dim.size = {720, 1280};
  dim.add<engine::Image>().color = kit::kDimmer;
  // Pages start hidden, so opening the settings shows the main panel first.
  dim.setActive(false);
  return kit::titledPanel(dim, title, "panel", size);
}

// The page component goes on the dimmer and its buttons on the panel. SettingPages keeps the
// dimmer, so switching that one object shows or hides the whole page.
void buildAssists(engine::Object& root, ui::SettingPages& pages) {
  auto& box = page(root, "objAssists", "ASSISTS", {620, 900});
  auto& assists = box.parent()->add<ui::AssistsPage>();
  pages.objAssists = box.parent();
  auto row = [&](const char* name, const char* label, float y) {
    return &kit::button(box, name, label, {0, y, 0}, kit::ButtonColor::blue, {500, 92}, 30);
  };
  // Rows are 106 px apart and 92 high, which leaves 14 px between them. The labels are starting
  // texts, written here without reading the current settings.
  assists.buSpeed = row("buSpeed", "GAME SPEED: 100 %", -230);
  assists.buMotion = row("buMotion", "REDUCED MOTION: OFF", -124);
  assists.buLargeText = row("buLargeText", "LARGE TEXT: OFF", -18);
  assists.buContrast = row("buContrast", "HIGH CONTRAST: OFF", 88);
  assists.buCues = row("buCues", "SOUND CUES: OFF", 194);
  assists.buBack =
      &kit::button(box, "buBack", "BACK", {0, 325, 0}, kit::ButtonColor::red, {260, 90});
}

// Lays out one row per entry of the controls list, so the page grows with the list while the panel
// and the bottom buttons stay where they are.
void buildControls(engine::Object& root, ui::SettingPages& pages) {
  constexpr float kTop = -400, kStep = 62;
  // Three columns of 190 px inside the panel's frame: the action, its keys, its pad buttons.
  constexpr float kLabelX = -200, kKeyX = -5, kPadX = 195;
  // With 190 px columns the labels span -295 to -105, the keys -100 to 90 and the pads 100 to 290,
  // inside the panel's half width of 355.
  auto& box = page(root, "objControls", "CONTROLS", {710, 1240});
  auto& controls = box.parent()->add<ui::ControlsPage>();
  pages.objControls = box.parent();
  auto header = [&](const char* name, const char* text, float x) {
    kit::text(box, name, text, {x, kTop - 56, 0}, 24, kit::kInk, {190, 40}).outline = false;
  };
  header("txtKeyboard", "KEYBOARD", kKeyX);
  header("txtGamepad", "GAMEPAD", kPadX);
  float y = kTop;
  // There is room for 13 entries: y then ends at -400 + 13 * 62 = 406 and the conflict line
  // reaches down to 430, above the bottom buttons' top edge at 448. A 14th entry would push that
  // line into them.
  for (const auto& entry : gameplay::controls::all()) {
    std::string name(entry.action->name);
    auto& label =
        kit::text(box, "txt_" + name, entry.label, {kLabelX, y, 0}, 24, kit::kInk, {190, 52});
    label.outline = false;
    label.align = engine::Align::left;
    ui::ControlsPage::Row row;
    // The row keeps a pointer into the list, so the entries must outlive this popup.
    row.entry = &entry;
    row.buKey = &kit::button(box, "key_" + name, "", {kKeyX, y, 0}, kit::ButtonColor::yellow,
                             {190, 56}, 22);
    row.buPad = &kit::button(box, "pad_" + name, "", {kPadX, y, 0}, kit::ButtonColor::yellow,
                             {190, 56}, 22);
    // The row is copied into ROWS, so both button pointers have to be set before this.
    controls.ROWS.push_back(row);
    y += kStep;
  }
  controls.txtConflicts =
      &kit::text(box, "txtConflicts", "", {0, y + 4, 0}, 24, {0.75f, 0.1f, 0.05f, 1}, {600, 40});
  controls.txtConflicts->outline = false;
  controls.buReset =
      &kit::button(box, "buReset", "RESET", {-130, 490, 0}, kit::ButtonColor::green, {230, 84});
  controls.buBack =
      &kit::button(box, "buBack", "BACK", {130, 490, 0}, kit::ButtonColor::red, {230, 84});
}

}  // namespace

// Takes both objects because the three opening buttons belong in the settings panel, while the
// pages hang from the popup root beside it.
void buildSettingPages(engine::Object& root, engine::Object& box) {
  auto& pages = root.add<ui::SettingPages>();
  auto more = [&](const char* name, const char* label, float y, kit::ButtonColor color) {
    return &kit::button(box, name, label, {0, y, 0}, color, {400, 96}, 32);
  };
  // These y values continue the settings column's 108 px step: -280 and -172 are the music and
  // sound buttons, then -64, 44 and 152 here.
  pages.buLanguage = more("buLanguage", "LANGUAGE: ENGLISH", -64, kit::ButtonColor::blue);
  pages.buAssists = more("buAssists", "ASSISTS", 44, kit::ButtonColor::green);
  pages.buControls = more("buControls", "CONTROLS", 152, kit::ButtonColor::green);
  buildAssists(root, pages);
  buildControls(root, pages);
}

}  // namespace scenes
