#pragma once
// About: the game's logo, the contact address and a button to the game's store page.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class About : public engine::Component {
 public:
  engine::Ref<engine::Button> buLikeUs, buBack;
  engine::Ref<engine::Text> txtEmail;
  engine::Ref<engine::Image> imaLogo;

  void onStart() override;
  void SetButton(engine::Button* _button);
};

}  // namespace ui
