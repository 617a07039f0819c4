#pragma once
// WatchAdForFreeGem: a button that plays a rewarded video for free gems (the gems themselves come
// with the note the ads manager opens once the video has been watched). When it becomes active
// with no video ready it hides itself, and nothing shows it again until its scene is loaded anew.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class WatchAdForFreeGem : public engine::Component {
 public:
  /// The button; set by the builder (the button on the same object if left empty).
  engine::Ref<engine::Button> buWatchAds;

  void onCreate() override;
  void onActivate() override;
};

}  // namespace ui
