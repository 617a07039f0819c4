#pragma once
// Setting: the settings popup: music and sound switches, about, reset of all progress, bug
// report, back.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Setting : public engine::Component {
 public:
  engine::Ref<engine::Button> buMusic, buSound, buAbout, buReset, buBack, buBugReport;

  /// The engine's standard grey (half intensity) and white: how a switch shows off and on.
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  void onStart() override;
  void onActivate() override { InitAudio(); }
  /// Shows each switch's state by its tint and label.
  void InitAudio();
  void SetButton(engine::Button* _button);
};

}  // namespace ui
