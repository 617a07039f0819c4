#pragma once
// One builder per popup: each makes the detached object tree of its popup (root named after the
// popup value, e.g. "pause"), inactive, ready to sit under the popup manager. Each popup's builder
// lives in its own file popups/<name>_popup.cpp.

#include "core/enums.hpp"
#include "engine/object.hpp"

namespace scenes {

engine::ObjectPtr buildIapPopup();
engine::ObjectPtr buildSettingPopup();
/// The settings' assists and controls pages, laid over `root`'s panel (setting_pages.cpp).
void buildSettingPages(engine::Object& root, engine::Object& box);
engine::ObjectPtr buildAboutPopup();
engine::ObjectPtr buildNotePopup();
engine::ObjectPtr buildShopPopup();
engine::ObjectPtr buildModePopup();
engine::ObjectPtr buildPausePopup();
engine::ObjectPtr buildGameoverPopup();
engine::ObjectPtr buildWinPopup();
engine::ObjectPtr buildTargetPopup();
engine::ObjectPtr buildRatePopup();
engine::ObjectPtr buildLoadingPopup();
engine::ObjectPtr buildRewardPopup();
engine::ObjectPtr buildRecordsPopup();

/// The builder for `popup`, by value.
engine::ObjectPtr buildPopup(core::POP_UP popup);

}  // namespace scenes
