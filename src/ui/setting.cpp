/*
 * Serves the settings popup, whose switches show the state of the audio managers and keep no copy
 * of it. InitAudio reads both mute flags on each activation and again after a switch is pressed,
 * so tint and label follow what the managers report. The remaining buttons go through the UI
 * manager.
 */
#include "ui/setting.hpp"

#include "audio/music_manager.hpp"
#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "ui/note.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

/// Tints a switch and writes its label into the first text among its children.
void showSwitch(engine::Button* button, bool muted, const char* on, const char* off) {
  // Button, image and label are each optional, and whichever exists is updated.
  if (!button) return;
  if (auto* image = button->object().get<engine::Image>())
    image->color = muted ? Setting::kGrey : Setting::kWhite;
  if (auto* label = button->object().getInChildren<engine::Text>()) label->text = muted ? off : on;
}

}  // namespace

void Setting::onStart() {
  engine::wireButtons({&buMusic, &buSound, &buAbout, &buReset, &buBack, &buBugReport},
                      [this](engine::Button* button) { SetButton(button); });
}

void Setting::InitAudio() {
  auto* music = audio::MusicManager::Instance.get();
  auto* sound = audio::TheSoundManager::Instance.get();
  // A missing manager counts as not muted, so its switch reads as on.
  showSwitch(buMusic.get(), music && music->Mute(), "MUSIC ON", "MUSIC OFF");
  showSwitch(buSound.get(), sound && sound->Mute(), "SOUND ON", "SOUND OFF");
}

void Setting::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  bool back = _button == buBack.get() || _button == buBugReport.get();
  // The sound is chosen before the press is acted on; a bug report shares the back sound.
  audio::TheSoundManager::Play(back ? core::SOUND::ui_click_back : core::SOUND::ui_click_next);
  if (_button == buMusic.get()) {
    // Mute() reads the flag and Mute(bool) sets it, so this line flips it.
    if (auto* music = audio::MusicManager::Instance.get()) music->Mute(!music->Mute());
    InitAudio();
  } else if (_button == buSound.get()) {
    if (auto* sound = audio::TheSoundManager::Instance.get()) sound->Mute(!sound->Mute());
    InitAudio();
  } else if (!uiManager) {
    // Checked after the two switches, which need no UI manager and keep working without one.
    return;
  } else if (_button == buAbout.get()) {
    uiManager->ShowPopup(core::POP_UP::about);
  } else if (_button == buReset.get()) {
    // The note has to exist before SetNote can fill it, so the popup is shown first. The reset
    // itself waits for the note's done button.
    uiManager->ShowPopup(core::POP_UP::note);
    Note::SetNote(std::string(core::nameOf(core::NOTE::reset_game)));
  } else if (_button == buBack.get()) {
    uiManager->HidePopup(core::POP_UP::setting);
  } else if (_button == buBugReport.get()) {
    uiManager->ReportEmail();
  }
}

}  // namespace ui
