#pragma once
// Note: the note popup (`note`), one text and two buttons, back and done. It asks a question
// (not enough gems, reset all data), says that progress cannot be saved, or announces the reward
// of a watched video; done carries out what the note is about. A watched video's reward waits in
// the player record's queue (ThePlayerDataManager::QueueReward); the popup manager opens the note
// for the oldest one when it is due, and done claims it (credit and save in one). The reward note
// hides its back button, so it can only be closed by claiming; a scene change that hides it
// leaves the reward queued, and the note opens again in the next scene.
//
// A save that failed shows `not_saved` (done tries again) and, when the player quits with the
// progress still unsaved, `unsaved_quit` (done tries again and quits once saved; back plays on).
//
// Note ids are texts: the names of Note::NOTE (`no_gem`, `reset_game`, `no_save`, `data_in_use`,
// `not_saved`, `unsaved_quit`) and of the reward kinds (`free_gem`, `gift_1` … `gift_4`), compared
// whole and case-sensitively.
//
//   TheUiManager::Instance->ShowPopup(POP_UP::note);   // first: the note registers on creation
//   Note::SetNote(core::nameOf(core::NOTE::no_gem));
//
// Trace: `reward.open` {id} when a reward note is filled, `reward.claim` {id} when it is
// claimed (the `gems` line of the player record follows for gems).

#include <optional>
#include <string>
#include <string_view>

#include "core/enums.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "player/the_player_data_manager.hpp"

namespace ui {

class Note : public engine::Component {
 public:
  using NOTE = core::NOTE;

  /// The one registered note; empty until a note popup is created and once it is removed.
  static engine::Ref<Note> Instance;
  /// The id of the note shown now; kept until the next SetNote.
  static std::string NOTE_CONTENT;

  /// Closes the note without acting. Set by the builder.
  engine::Ref<engine::Button> buBack;
  /// Carries out the note's action. Set by the builder.
  engine::Ref<engine::Button> buDone;
  /// The message. Set by the builder.
  engine::Ref<engine::Text> txtContent;
  /// The done button's label. Set by the builder.
  engine::Ref<engine::Text> txtDone;

  /// Fills the registered note for `id`: its text, and its back button shown (questions) or
  /// hidden (rewards). Show the popup `note` first. An unknown id logs a warning and leaves an
  /// empty question that done only closes.
  static void SetNote(std::string_view id);

  /// What a note id shows: its text, whether the back button is shown and the done button's
  /// label. Nothing for an unknown id. `gemForFree` is the gem count of the free-gem reward;
  /// `saveFailure` why the last save failed ("the disk is full").
  struct Content {
    std::string text;
    bool showBack = true;
    std::string done = "OK";
  };
  static std::optional<Content> ContentFor(std::string_view id, int32_t gemForFree,
                                           std::string_view saveFailure = "");

  void onCreate() override;

 private:
  void SetButton(engine::Button* _button);
  /// Carries out the note; whether it stays open (a try again that failed, said afresh).
  bool Done();
};

}  // namespace ui
