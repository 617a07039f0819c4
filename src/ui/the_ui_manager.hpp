#pragma once
// TheUiManager: every popup of the game and every change of scene. A long-lived manager on an
// object that survives scene changes, with the popup objects under it; it shows and hides them
// by value, tells whether any popup is on screen, changes scenes behind the fade overlay
// (`loading`), and hands store and mail links to the desktop's opener.
//
// Showing or hiding a popup other than the overlay posts OnShowPopup / OnHidePopup on the event
// bus (the gameplay controller pauses and resumes on them). HideAll posts nothing.
//
// A faded scene change (LoadScene): the overlay appears transparent and darkens; 0.5 s later the
// scene is replaced and every popup but the overlay hidden; 0.2 s after that the overlay jumps to
// black and clears over a second. The waits follow scaled time; the change sets the time scale
// to 1 first, so it completes even when started paused.
//
// Rewards of watched videos wait in the player record; the note of the oldest opens once it is
// due and nothing else is in the way (no note shown, no scene change under way). A save that
// failed is told the same way, before any reward note.
//
// Trace: `popup.show` / `popup.hide` {popup} (HideAll adds `all: true` to each popup it closes),
// `scene.load` {name} when a change is asked, `link` {url} for every link opened.

#include <string>
#include <vector>

#include "core/enums.hpp"
#include "core/screens.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace ui {

class TheUiManager : public core::Screens {
 public:
  using POP_UP = core::POP_UP;
  using SCENE = core::SCENE;

  /// One popup: which it is and its root object (shown while that object is active).
  struct PopUp {
    POP_UP ePopup = POP_UP::iap;
    engine::Ref<engine::Object> objPopup;
  };

  /// The one manager; empty before start-up and once its object is removed.
  static engine::Ref<TheUiManager> Instance;

  /// Every popup, entry k being the popup of value k (13 entries); set by the builder before
  /// the manager goes live.
  std::vector<PopUp> LIST_POP_UP;
  /// Number of entries of LIST_POP_UP, taken when the manager is created.
  int iTotalPopup = 0;

  /// Shows `_popup` at once and brings it in front of the other popups.
  void ShowPopup(POP_UP _popup) override;
  /// Shows `_popup` after `_timedelay` seconds of scaled time, unless the scene it was asked in
  /// has ended by then (HideAll does not cancel it).
  void ShowPopup(POP_UP _popup, float _timedelay) override;
  /// Hides `_popup`.
  void HidePopup(POP_UP _popup) override;
  /// Hides every popup but the overlay, silently (no bus event).
  void HideAll() override;
  /// Whether any popup but the overlay is active in the scene.
  bool isShowing() const override;
  /// Starts the faded change to `_scene` (see above).
  void LoadScene(SCENE _scene) override;
  /// Shows the note popup, then sets its note.
  void ShowNote(const std::string& _note) override;
  /// A faded change has begun and the old scene is not yet replaced.
  bool isLeavingScene() const override { return leaving_ > 0; }
  /// The scene that was active when the last faded change began ("" before the first).
  std::string GetPreScene() const { return _preScene; }
  /// Hands `_link` unchanged to the desktop's link opener (traced, and logged on one line).
  void LoadLink(const std::string& _link);
  /// Opens the bug-report mail to the game's report address.
  void ReportEmail();

  /// The bug-report mail link for `reportAddress`, exactly as handed to the opener: the address,
  /// subject and body percent-encoded (the address keeps its "@" and "+").
  static std::string BugReportLink(const std::string& reportAddress);

  void onCreate() override;
  /// Opens the note of a waiting video reward when it is due and no note or scene change is in
  /// the way (so a reward hidden by a scene change shows again in the next scene), and tells a
  /// player in a window once that another copy of the game owns the data folder.
  void onUpdate() override;

 private:
  engine::Object* popupObject(POP_UP _popup) const;
  engine::Routine IeShowPop(POP_UP _popup, float _timedelay);
  engine::Routine IeLoadScene(SCENE _scene);
  void showNote(core::NOTE note);
  bool toldInUse_ = false;
  /// The report address of the game information ("" without a player data manager).
  std::string reportAddress() const;

  std::string _preScene;
  int leaving_ = 0;  // faded changes between their start and their load request
};

}  // namespace ui
