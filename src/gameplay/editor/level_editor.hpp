#pragma once
// LevelEditor: the level being made, as plain data with every change a step that can be undone.
// The editor scene turns mouse and keys into these calls; tests make the same calls.
//
// Each step (place, move, delete, flip, time, background, swimming, swim speed) keeps the
// layout before and after it, so undo and redo give back exactly what was there. A drag is one
// step however many frames it lasts. Undo and redo bring back the selection each step began and
// ended with (an item brought back by undo is selected again); selecting alone is no step.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "gameplay/level_file.hpp"

namespace gameplay::editor {

/// A box of the field, world units, corners in any order.
struct FieldBox {
  engine::Vec2 a, b;
  bool contains(engine::Vec2 p) const;
};

class LevelEditor {
 public:
  /// Grid spacing while snapping is on, world units.
  static constexpr float kGrid = 0.25f;
  /// The most items a level may hold: more would not fit the field.
  static constexpr size_t kMostItems = 200;

  explicit LevelEditor(LevelLayout layout = {});

  const LevelLayout& level() const { return layout_; }
  /// Selected items, by index, in rising order.
  const std::vector<size_t>& selection() const { return selection_; }

  // --- Selection (not steps) ---
  /// The topmost item whose circle holds `at`, if any.
  std::optional<size_t> itemAt(engine::Vec2 at) const;
  void select(std::vector<size_t> items);
  /// Adds `item` to the selection, or takes it out when it is in.
  void toggleSelected(size_t item);
  /// Selects the items whose centres lie in `box`.
  void selectBox(const FieldBox& box);

  // --- Snapping ---
  bool snapping() const { return snap_; }
  void setSnapping(bool on) { snap_ = on; }
  /// `at` on the grid when snapping is on.
  engine::Vec2 snapped(engine::Vec2 at) const;

  // --- Steps ---
  /// Places an item of `definition` at `at` (snapped) and selects it; nothing when the level is
  /// full or there is no definition.
  bool place(const ItemsDataPtr& definition, engine::Vec2 at);
  /// Starts moving the selection with the pointer; dragTo moves it by `offset` from where the
  /// drag began (the selection's first item lands on the grid when snapping); endDrag makes it
  /// one step.
  void beginDrag();
  void dragTo(engine::Vec2 offset);
  void endDrag();
  bool dragging() const { return dragStart_.has_value(); }
  /// Moves the selection by `offset` as one step (arrow keys).
  void moveSelected(engine::Vec2 offset);
  void deleteSelected();
  /// Mirrors the pictures of the selected items.
  void flipSelected();
  void setTime(int seconds);
  /// A random background, or the picture `background` ("2_Background/Map03").
  void setBackground(bool random, const std::string& background);
  /// Makes the selected items swim, or lie still.
  void setSwimming(bool swims);
  /// The selected swimmers' speed, world units a second (held to 0.5..6).
  void setSwimSpeed(float speed);

  /// Puts `layout` in place of the whole level (a pasted level) as the step `name`.
  void replaceLevel(LevelLayout layout, const std::string& name);

  // --- History ---
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  void undo();
  void redo();
  /// How many steps are done (rises with each new step and redo, falls with undo).
  size_t historyPosition() const { return done_; }
  /// The name of the step undo would take back ("" when none).
  std::string undoName() const;
  /// Steps since the layout was last marked saved (or was given).
  bool changedSinceSave() const { return done_ != savedAt_; }
  void markSaved() { savedAt_ = done_; }

 private:
  struct Step {
    std::string name;
    LevelLayout before, after;
    std::vector<size_t> selectedBefore, selectedAfter;
  };
  /// Runs `change` on the layout as the step `name`; nothing is recorded if it changed nothing.
  template <class Change>
  void step(const std::string& name, Change change);
  void record(const std::string& name, LevelLayout before, std::vector<size_t> selectedBefore);
  void keepSelectionValid();

  LevelLayout layout_;
  std::vector<size_t> selection_;
  std::vector<Step> steps_;
  size_t done_ = 0;
  size_t savedAt_ = 0;
  bool snap_ = false;
  std::optional<LevelLayout> dragStart_;
  std::vector<size_t> dragSelection_;
};

}  // namespace gameplay::editor
