#pragma once
// The splash scene: MainCode_Slash opens the first scene by name, at once (no fade, no popup
// hidden, the popup manager's scene fields untouched). SlashTimeline is the splash's timed
// sequence, as the scene's animation would run it: the logo fades in, holds, the screen darkens
// at the end, then it calls MainCode_Slash::Function_OpenScene with the next scene's name.

#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class MainCode_Slash : public engine::Component {
 public:
  /// Asks the engine to replace the current scene with `_name` at the end of this frame.
  void Function_OpenScene(const std::string& _name);
};

class SlashTimeline : public engine::Component {
 public:
  /// Seconds of scaled time from the first frame to opening the next scene.
  float fDuration = 2.0f;
  /// Seconds the logo takes to appear.
  float fLogoFadeIn = 0.4f;
  /// Seconds before the end in which the screen darkens.
  float fDarken = 0.4f;
  /// The scene to open.
  std::string strNextScene = "Menu";
  engine::Ref<engine::Image> imaLogo;
  /// A full-screen black image over the splash, transparent until the end.
  engine::Ref<engine::Image> imaFader;
  engine::Ref<MainCode_Slash> mainCode;

  void onUpdate() override;

 private:
  float elapsed_ = 0;
  bool opened_ = false;
};

}  // namespace ui
