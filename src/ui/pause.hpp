#pragma once
// Pause: the popup of the gameplay screen's pause button (and the two-player match's). Replay
// restarts the level (or the two-player scene, back to its choice of mode), menu leaves
// for the menu, resume closes the popup; each asks for a full-screen ad, except resume after a
// pause the game opened by itself (the window left, a gamepad unplugged). P, Escape and a
// gamepad's Start resume as they paused. The music keeps playing.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Pause : public engine::Component {
 public:
  engine::Ref<engine::Button> buReplay, buMenu, buResume;

  void onStart() override;
  void onActivate() override;
  void onUpdate() override;
  void SetButton(engine::Button* _button);

 private:
  int openedAt_ = -1;  // the frame the popup was shown in
};

}  // namespace ui
