// The settings popup: music and sound switches, the language, assists and controls, about,
// reset, bug report and back.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/setting.hpp"

namespace scenes {

// The main panel is laid out here, and its middle three buttons come from buildSettingPages.
// Moving a button means checking both places.
engine::ObjectPtr buildSettingPopup() {
  auto root = kit::popupRoot("setting");
  auto& box = kit::titledPanel(*root, "SETTINGS", "panel", {600, 1000});
  auto& setting = root->add<ui::Setting>();
  setting.buMusic =
      &kit::button(box, "buMusic", "MUSIC ON", {0, -280, 0}, kit::ButtonColor::blue, {400, 96});
  setting.buSound =
      &kit::button(box, "buSound", "SOUND ON", {0, -172, 0}, kit::ButtonColor::blue, {400, 96});
  // Two 200 px buttons share this line: ABOUT spans -205 to -5 and REPORT 5 to 205, leaving a 10
  // px gap.
  setting.buAbout =
      &kit::button(box, "buAbout", "ABOUT", {-105, 262, 0}, kit::ButtonColor::green, {200, 90}, 34);
  setting.buBugReport = &kit::button(box, "buBugReport", "REPORT", {105, 262, 0},
                                     kit::ButtonColor::yellow, {200, 90}, 34);
  setting.buReset =
      &kit::button(box, "buReset", "RESET GAME", {0, 370, 0}, kit::ButtonColor::red, {400, 96}, 36);
  setting.buBack = &kit::iconButton(box, "buBack", kit::icon("close"), {255, -455, 0}, {96, 96});
  // Comes after the main panel so that the pages' dimmers are added to the root behind it in child
  // order, as they have to cover it.
  buildSettingPages(*root, box);
  return root;
}

}  // namespace scenes
