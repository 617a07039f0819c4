#pragma once
// The two-player choice's help lines, written from the keys bound now (the controls page may
// have moved them): "PLAYER 1: S OR LEFT SHIFT, W BOMB", "P OR ESCAPE PAUSES".

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace gameplay {

class ControlsHelp : public engine::Component {
 public:
  engine::Ref<engine::Text> txtPlayer1, txtPlayer2, txtPause;
  void onActivate() override;
};

}  // namespace gameplay
