/*
 * Runs the settings' language button and the two pages that open over them. Most presses go to a
 * SetButton, which changes the state and then redraws from it, so labels and tints follow the
 * state and not the press. The controls page adds a wait: startChoosing marks a row and sets the
 * choosing flag in the world's bindings, onUpdate takes the next fitting press, and stopChoosing
 * clears both. Every way out of the wait has to go through stopChoosing, or the flag stays set.
 */
#include "ui/settings_pages.hpp"

#include <algorithm>
#include <string>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/world.hpp"
#include "player/assists.hpp"
#include "ui/setting.hpp"

namespace ui {
namespace {

using player::assists::Switch;

void playClick(bool back) {
  audio::TheSoundManager::Play(back ? core::SOUND::ui_click_back : core::SOUND::ui_click_next);
}

// Gives null for a missing button as well as for one without a text, so setLabel can be called
// with an unset ref.
engine::Text* labelOf(engine::Button* button) {
  return button ? button->object().getInChildren<engine::Text>() : nullptr;
}

void setLabel(engine::Button* button, std::string text) {
  if (auto* label = labelOf(button)) label->text = std::move(text);
}

void tint(engine::Button* button, engine::Color color) {
  if (!button) return;
  if (auto* image = button->object().get<engine::Image>()) image->color = color;
}

/// Keys and pad buttons that stay the way back and out: never bound to an action.
bool keepsItsJob(engine::Key k) {
  return k == engine::Key::escape || k == engine::Key::acBack || k == engine::Key::tab;
}
bool keepsItsJob(engine::PadButton b) {
  return b == engine::PadButton::b || b == engine::PadButton::guide;
}

}  // namespace

// ---- the settings' further buttons -------------------------------------------------------

void SettingPages::onStart() {
  engine::wireButtons({&buLanguage, &buAssists, &buControls},
                      [this](engine::Button* button) { SetButton(button); });
}

void SettingPages::onActivate() {
  for (auto* page : {objAssists.get(), objControls.get()})
    if (page) page->setActive(false);
  ShowLanguage();
}

void SettingPages::ShowLanguage() {
  setLabel(buLanguage.get(),
           "LANGUAGE: " + player::assists::languageName(world().language().code()));
}

void SettingPages::SetButton(engine::Button* _button) {
  playClick(false);
  if (_button == buLanguage.get()) {
    auto codes = engine::Language::supported();
    auto it = std::find(codes.begin(), codes.end(), world().language().code());
    // Steps to the next language and wraps to the first after the last; a code that is not in the
    // list also leads to the first. The end test comes before it + 1, which must not be formed
    // from end().
    auto next = (it == codes.end() || it + 1 == codes.end()) ? codes.begin() : it + 1;
    player::assists::setLanguage(world(), std::string(*next));
    ShowLanguage();
  } else if (_button == buAssists.get() && objAssists) {
    objAssists->setActive(true);
  } else if (_button == buControls.get() && objControls) {
    objControls->setActive(true);
  }
}

// ---- assists -------------------------------------------------------------------------------

void AssistsPage::onStart() {
  engine::wireButtons({&buSpeed, &buMotion, &buLargeText, &buContrast, &buCues, &buBack},
                      [this](engine::Button* button) { SetButton(button); });
}

void AssistsPage::Show() {
  auto& w = world();
  int pace = player::assists::speed(w);
  setLabel(buSpeed.get(), "GAME SPEED: " + std::to_string(pace) + " %");
  // The pace of 100 % counts as off, so it is grey and any other pace white, in line with the
  // switches below.
  tint(buSpeed.get(), pace == 100 ? Setting::kGrey : Setting::kWhite);
  struct Shown {
    engine::Button* button;
    Switch which;
    const char* name;
  } switches[] = {{buMotion.get(), Switch::reduced_motion, "REDUCED MOTION: "},
                  {buLargeText.get(), Switch::large_text, "LARGE TEXT: "},
                  {buContrast.get(), Switch::high_contrast, "HIGH CONTRAST: "},
                  {buCues.get(), Switch::sound_cues, "SOUND CUES: "}};
  for (auto& s : switches) {
    bool on = player::assists::isOn(w, s.which);
    setLabel(s.button, std::string(s.name) + (on ? "ON" : "OFF"));
    tint(s.button, on ? Setting::kWhite : Setting::kGrey);
  }
}

void AssistsPage::SetButton(engine::Button* _button) {
  auto& w = world();
  playClick(_button == buBack.get());
  if (_button == buBack.get()) {
    object().setActive(false);
    return;
  }
  if (_button == buSpeed.get()) {
    auto paces = player::assists::speeds();
    auto it = std::find(paces.begin(), paces.end(), player::assists::speed(w));
    // Same stepping as for the language: a pace that is not among the offered ones goes to the
    // first.
    auto next = (it == paces.end() || it + 1 == paces.end()) ? paces.begin() : it + 1;
    player::assists::setSpeed(w, *next);
  }
  struct Pressed {
    engine::Button* button;
    Switch which;
  } switches[] = {{buMotion.get(), Switch::reduced_motion},
                  {buLargeText.get(), Switch::large_text},
                  {buContrast.get(), Switch::high_contrast},
                  {buCues.get(), Switch::sound_cues}};
  // A switch is flipped from its state as read now, not from what the label says. A press on the
  // speed button matches none of these and goes on to Show.
  for (auto& s : switches)
    if (_button == s.button) player::assists::set(w, s.which, !player::assists::isOn(w, s.which));
  Show();
}

// ---- controls ------------------------------------------------------------------------------

void ControlsPage::onStart() {
  for (size_t i = 0; i < ROWS.size(); ++i) {
    // The row goes into the callback by number, since these buttons have to tell startChoosing
    // both their row and their kind, which SetButton's single argument does not carry.
    int row = static_cast<int>(i);
    if (auto* key = ROWS[i].buKey.get()) key->onClick([this, row] { startChoosing(row, false); });
    if (auto* pad = ROWS[i].buPad.get()) pad->onClick([this, row] { startChoosing(row, true); });
  }
  engine::wireButtons({&buReset, &buBack}, [this](engine::Button* button) { SetButton(button); });
}

void ControlsPage::onActivate() {
  // Ends a leftover wait first, so Show cannot draw "PRESS..." on a freshly opened page.
  stopChoosing();
  Show();
}

void ControlsPage::Show() {
  const engine::Bindings& bindings = world().bindings();
  bool anyClash = false;
  for (size_t i = 0; i < ROWS.size(); ++i) {
    const Row& r = ROWS[i];
    if (!r.entry) continue;
    const engine::Binding& b = bindings.of(*r.entry->action);
    bool keyClash = false, padClash = false;
    // The conflicts name actions, not keys, so the two bindings are compared again to find which
    // side clashes: actions that share only a key leave the pad button untinted.
    for (const engine::Action* other : gameplay::controls::conflicts(bindings, *r.entry)) {
      const engine::Binding& o = bindings.of(*other);
      for (auto k : b.keys) keyClash = keyClash || std::count(o.keys.begin(), o.keys.end(), k);
      for (auto p : b.pads) padClash = padClash || std::count(o.pads.begin(), o.pads.end(), p);
    }
    anyClash = anyClash || keyClash || padClash;
    bool waiting = choosingRow_ == static_cast<int>(i);
    setLabel(r.buKey.get(),
             waiting && !choosingPad_ ? "PRESS..." : gameplay::controls::keysText(b.keys, " / "));
    setLabel(r.buPad.get(),
             waiting && choosingPad_ ? "PRESS..." : gameplay::controls::padsText(b.pads, " / "));
    tint(r.buKey.get(), keyClash ? kClash : kFine);
    tint(r.buPad.get(), padClash ? kClash : kFine);
  }
  if (txtConflicts) txtConflicts->text = anyClash ? "Red keys are used twice." : "";
}

void ControlsPage::startChoosing(int row, bool pad) {
  playClick(false);
  choosingRow_ = row;
  choosingPad_ = pad;
  chosenAtFrame_ = world().time().frame;  // the press that chose the row is not the new key
  world().bindings().choosing = true;
  Show();
}

void ControlsPage::stopChoosing() {
  choosingRow_ = -1;
  // onDeactivate also leads here, so the world is looked up with tryCurrent and the flag is
  // skipped when there is none.
  if (auto* w = engine::World::tryCurrent()) w->bindings().choosing = false;
}

void ControlsPage::onUpdate() {
  if (!choosing() || world().time().frame == chosenAtFrame_) return;
  auto& w = world();
  engine::Input& in = w.input();
  const Row& row = ROWS[static_cast<size_t>(choosingRow_)];
  auto key = in.keyWentDown();
  auto pad = in.padWentDown();
  // A reserved key or pad button gives up whichever kind the row waits for, and so does a pointer
  // press.
  bool givesUp = (key && keepsItsJob(*key)) || (pad && keepsItsJob(*pad)) || in.pointerDown;
  // A press of the other kind is no answer: while a pad button is awaited, an ordinary key changes
  // nothing and the wait goes on.
  if (!givesUp && !(choosingPad_ ? pad.has_value() : key.has_value())) return;
  if (key) in.takeKey(*key);
  if (pad) in.takeAnyPad(*pad);
  in.backDown = in.backUp = false;  // giving up is not also leaving the settings
  if (!givesUp) {
    // Works on a copy of the whole binding and replaces one list, so a new key leaves the action's
    // pad buttons as they were.
    engine::Binding b = w.bindings().of(*row.entry->action);
    if (choosingPad_)
      b.pads = {*pad};
    else
      b.keys = {*key};
    w.bindings().set(*row.entry->action, std::move(b));
    gameplay::controls::store(w, *row.entry->action);
  }
  stopChoosing();
  Show();
}

void ControlsPage::SetButton(engine::Button* _button) {
  playClick(_button == buBack.get());
  if (_button == buBack.get()) {
    object().setActive(false);
  } else if (_button == buReset.get()) {
    gameplay::controls::resetAll(world());
    stopChoosing();
    Show();
  }
}

}  // namespace ui
