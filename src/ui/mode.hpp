#pragma once
// Mode: the popup where the player picks how to play: levels one by one (descovery), endless
// random levels, the daily challenge (one generated level a day: one scored try, then practice,
// and a streak of days in a row), or the two-player scene.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Mode : public engine::Component {
 public:
  engine::Ref<engine::Button> buBack, buDiscovery, buEndless, buPvp, buDaily;
  /// Under the daily button: the streak, and today's score or that today's try is still there.
  engine::Ref<engine::Text> txtDaily;

  void onStart() override;
  void onActivate() override;
  void SetButton(engine::Button* _button);
};

}  // namespace ui
