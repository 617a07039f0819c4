/*
 * Maps a popup value to the builder that makes its object tree, so callers need just the enum and
 * not the separate builder functions. Each call builds a new tree.
 */
#include "scenes/popup_builders.hpp"

namespace scenes {

engine::ObjectPtr buildPopup(core::POP_UP popup) {
  using P = core::POP_UP;
  // Without a default label, compilers that warn about unhandled enum values can point out a newly
  // added popup.
  switch (popup) {
    case P::iap:
      return buildIapPopup();
    case P::setting:
      return buildSettingPopup();
    case P::about:
      return buildAboutPopup();
    case P::note:
      return buildNotePopup();
    case P::shop:
      return buildShopPopup();
    case P::mode:
      return buildModePopup();
    case P::pause:
      return buildPausePopup();
    case P::gameover:
      return buildGameoverPopup();
    case P::win:
      return buildWinPopup();
    case P::target:
      return buildTargetPopup();
    case P::rate:
      return buildRatePopup();
    case P::loading:
      return buildLoadingPopup();
    case P::reward:
      return buildRewardPopup();
    case P::records:
      return buildRecordsPopup();
  }
  return nullptr;  // every value has its case above
}

}  // namespace scenes
