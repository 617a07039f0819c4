#pragma once
// MainCode_Editor: the level editor scene's controller. The field is drawn as the game draws it
// (the background, the winch, the claw at rest, every item at its place and size); around it a
// palette of every kind of item, a panel for the level's time, background and the selected items,
// the totals as the level will count them, and the checks of the level marked on the field.
//
// Mouse: a kind picked in the palette is placed with each click on the field (Escape or a click
// on the kind again puts it down); a press on an item selects it and drags it (with the others
// selected, Shift or Ctrl adds to the selection); a press on open ground draws a box that
// selects what it holds. Keys: Ctrl+Z undo, Ctrl+Y (or Ctrl+Shift+Z) redo, Delete or Backspace
// delete, F flip, W swim, G snap to the grid, arrows move the selection (a grid step when
// snapping), Ctrl+S save, Ctrl+C copy the level as a line of text, Ctrl+V paste one, P play.
// The buttons do the same. CHECK has the computer player play the level at each strength on a
// row of seeds in a program beside the game (`tarnwick --check-level`), so editing goes on while
// it runs; a bar shows how far it is and the line beside it the win and star rates.
//
// The editing itself is gameplay::editor::LevelEditor's; this class turns input into its calls
// and shows what it holds. A save is refused while a check blocks it; the level plays on the
// editor's own field (EditorPlayTest) and the editor comes back as it was, history and all.
//
// Trace: `editor.open` {file, items}, `editor.step` {name} for each step, undo and redo,
// `editor.save` {file, ok, reason}, `editor.copy` {text}, `editor.paste` {ok, error},
// `editor.totals` {items, value} when they change, `editor.check` {plays, easy_win, easy_stars,
// normal_win, normal_stars, hard_win, hard_stars} when a check is done (rates in percent, stars
// a play on average).

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/child_process.hpp"
#include "engine/graphics.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "gameplay/editor/level_checks.hpp"
#include "gameplay/editor/level_editor.hpp"
#include "gameplay/editor/play_test.hpp"
#include "gameplay/level_totals.hpp"

namespace ui {

class MainCode_Editor : public engine::Component {
 public:
  /// One kind of the palette: its button and the frame that marks it picked.
  struct PaletteEntry {
    gameplay::ItemsDataPtr kind;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> frame;
  };

  // Fields, as the scene builder wires them.
  std::vector<PaletteEntry> PALETTE;
  engine::Ref<engine::Object> objEditing, objPlaying;
  /// World object the item pictures live under; UI object the marks live under.
  engine::Ref<engine::Object> objItems, objMarks;
  engine::Ref<engine::Image> imaBox;
  engine::Ref<engine::Sprite> imaBACKGROUND;
  engine::Ref<engine::Text> txtTotals, txtTime, txtBackground, txtSelection, txtStatus, txtCheck;
  engine::Ref<engine::Image> imaCheckBar;
  std::vector<engine::Ref<engine::Text>> LIST_FINDING;
  engine::Ref<engine::Button> buTimeDown, buTimeUp, buBackground, buFlip, buSwim, buSpeedDown,
      buSpeedUp, buDelete, buUndo, buRedo, buSnap, buCopy, buPaste, buSave, buPlay, buCheck, buBack;
  engine::Ref<gameplay::editor::EditorPlayTest> PLAY_TEST;
  /// The figures of the hook the field was built with, which the checks hold items against.
  core::Tuning::Hook hookTuning = core::builtInTuning().hook;

  void onStart() override;
  void onUpdate() override;
  void SetButton(engine::Button* _button);

  const gameplay::editor::LevelEditor& editor() const { return editor_; }

 private:
  enum class Press { none, drag, box };

  void open();
  void handleKeys();
  void handlePointer();
  /// After every change: the field, the marks, the panel and the totals.
  void refresh();
  void showItems();
  void showMarks();
  void showPanel();
  void status(const std::string& text, bool bad = false);
  void traceStep(const std::string& name);

  void save();
  void copy();
  void paste();
  void play();
  void leave();
  void pick(size_t paletteIndex);
  void cycleBackground(int by);
  void played(const gameplay::editor::EditorPlayTest::Result& result);
  void startCheck();
  void followCheck();
  void showCheck();

  engine::Vec2 worldAt(engine::Vec2 canvas) const;
  bool onField(engine::Vec2 canvas) const;

  gameplay::editor::LevelEditor editor_;
  std::vector<gameplay::editor::Finding> findings_;
  std::optional<gameplay::LevelTotals> shownTotals_;
  std::optional<std::filesystem::path> file_;
  std::optional<size_t> picked_;
  Press press_ = Press::none;
  engine::Vec2 pressAt_;
  bool leaveAsked_ = false;
  std::vector<engine::Object*> itemObjects_;
  std::vector<engine::Object*> markObjects_;

  /// The level check beside the game, and what it has told so far, by strength.
  struct Tally {
    int plays = 0, wins = 0, stars = 0;
  };
  std::unique_ptr<engine::ChildProcess> check_;
  std::array<Tally, 3> tally_{};
  int checkPlays_ = 0;
  size_t checkedAt_ = 0;  // the step of the history the check was started at
};

/// Plays of the level check at each strength.
inline constexpr int kCheckSeeds = 8;

}  // namespace ui
