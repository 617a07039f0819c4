#pragma once
// VideoReward: the gift popup (`reward`), opened by the shop's ready button when a rewarded video
// can play. Four gifts, to be taken in order, one video each, and a start button that goes on to
// the level. Taking a gift asks the ads manager for a video of that gift's kind and moves on to
// the next gift at once, whether or not the video is then watched to the end: the reward itself
// arrives through the note that the ads manager opens after a finished video.
//
// The next gift (iIndex) runs 1, 2, 3, 4 and then 5 (all taken) over one run of the game; it is
// not saved. The looks are set each time the popup becomes active and after each gift taken: the
// next gift white with its marker shown, the others gray with their markers clear; all gray,
// markers untouched, when no video is ready.

#include <array>
#include <cstdint>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class VideoReward : public engine::Component {
 public:
  /// Closes the popup. Set by the builder.
  engine::Ref<engine::Button> buClose;
  /// Gift buttons 1 to 4 (index 0 to 3). Each has, as its first child object, the image that
  /// marks the gift that can be taken now. Set by the builder.
  std::array<engine::Ref<engine::Button>, 4> buWacthAds;
  /// Goes on to the level. Set by the builder.
  engine::Ref<engine::Button> buStart;

  /// The number of the next gift that can be taken, 1 to 4; 5 once all four are taken.
  static int32_t iIndex;

  /// Tints of a gift button and of its marker.
  static constexpr engine::Color kNext{1, 1, 1, 1};
  static constexpr engine::Color kOther{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kMarkerShown{1, 1, 1, 1};
  static constexpr engine::Color kMarkerClear{0, 0, 0, 0};

  void onCreate() override;
  void onActivate() override;

 private:
  void SetButton(engine::Button* _button);
  void ButtonWatchAds(int32_t _index);
  void SetUp();
  /// The looks of a ready popup: gift iIndex white with its marker, the others gray and clear.
  void ShowNext();
  static engine::Image* imageOf(const engine::Ref<engine::Button>& button);
  static engine::Image* markerOf(const engine::Ref<engine::Button>& button);
};

}  // namespace ui
