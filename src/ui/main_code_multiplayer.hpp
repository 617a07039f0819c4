#pragma once
// MainCode_Multiplayer: the two-player scene, which for now only says that two-player play is
// coming and leads back to the menu (its back button and the back key).

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class MainCode_Multiplayer : public engine::Component {
 public:
  engine::Ref<engine::Button> buBack;

  void onStart() override;
  void onUpdate() override;

 private:
  void backToMenu();
};

}  // namespace ui
