#pragma once
// Pause: the popup of the gameplay screen's pause button (and the two-player match's). Replay
// restarts the level (or the two-player scene, back to its choice of mode), menu leaves
// for the menu, resume closes the popup; each asks for a full-screen ad. The music keeps playing.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Pause : public engine::Component {
 public:
  engine::Ref<engine::Button> buReplay, buMenu, buResume;

  void onStart() override;
  void SetButton(engine::Button* _button);
};

}  // namespace ui
