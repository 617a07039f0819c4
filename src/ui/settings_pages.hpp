#pragma once
// The settings' further choices, beside the sound switches: the language (one button that steps
// through the game's languages), the assists page and the controls page. Each page lies over
// the settings inside the same popup and closes back to them.

#include <vector>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "gameplay/controls.hpp"

namespace ui {

/// On the settings popup's root: the language button and the buttons that open the pages.
class SettingPages : public engine::Component {
 public:
  engine::Ref<engine::Button> buLanguage, buAssists, buControls;
  engine::Ref<engine::Object> objAssists, objControls;

  void onStart() override;
  /// The pages are closed whenever the settings open.
  void onActivate() override;
  void SetButton(engine::Button* _button);
  /// Writes the language now in use on its button.
  void ShowLanguage();
};

/// The assists page: the game's pace, reduced motion, large text, high contrast and visual cues
/// for sounds. A switch shows its state by its label and its tint, as the sound switches do.
class AssistsPage : public engine::Component {
 public:
  engine::Ref<engine::Button> buSpeed, buMotion, buLargeText, buContrast, buCues, buBack;

  void onStart() override;
  void onActivate() override { Show(); }
  void SetButton(engine::Button* _button);
  void Show();
};

/// The controls page: every action with its keys and its gamepad buttons. Pressing one waits for
/// the next key or button (Escape, Tab or a pad's B gives up: those stay the way back), which
/// then becomes the action's only one of its kind. Keys or buttons that two actions of the same
/// screens share are tinted red.
class ControlsPage : public engine::Component {
 public:
  struct Row {
    const gameplay::controls::Entry* entry = nullptr;
    engine::Ref<engine::Button> buKey, buPad;
  };
  std::vector<Row> ROWS;
  engine::Ref<engine::Button> buReset, buBack;
  engine::Ref<engine::Text> txtConflicts;

  static constexpr engine::Color kClash{1.0f, 0.35f, 0.3f, 1};
  static constexpr engine::Color kFine{1, 1, 1, 1};

  void onStart() override;
  void onActivate() override;
  void onDeactivate() override { stopChoosing(); }
  void onUpdate() override;
  void SetButton(engine::Button* _button);
  void Show();
  /// The row and kind (key or pad button) waiting for a press, if any.
  bool choosing() const { return choosingRow_ >= 0; }

 private:
  void startChoosing(int row, bool pad);
  void stopChoosing();
  int choosingRow_ = -1;
  bool choosingPad_ = false;
  int chosenAtFrame_ = -1;
};

}  // namespace ui
