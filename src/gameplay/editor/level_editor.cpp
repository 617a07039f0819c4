/*
 * Edits a level layout and keeps a history of whole-layout snapshots. Changes run through step, or
 * through beginDrag, dragTo and endDrag, and both ways end in record, which stores the state
 * before and after. done_ counts the steps in force: undo lowers it and redo raises it, while a
 * new step cuts off what lies beyond. Selections are indices into the items, so they are tidied
 * after each change that could upset them.
 */
#include "gameplay/editor/level_editor.hpp"

#include <algorithm>
#include <cmath>

namespace gameplay::editor {

bool FieldBox::contains(engine::Vec2 p) const {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

namespace {

/// A position to a hundredth of a unit, as the level file keeps it: what is edited is what is
/// saved and shared.
float hundredth(float v) {
  return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}

}  // namespace

LevelEditor::LevelEditor(LevelLayout layout) : layout_(std::move(layout)) {}

std::optional<size_t> LevelEditor::itemAt(engine::Vec2 at) const {
  // Later items are drawn over earlier ones: the last that holds the point is on top.
  for (size_t i = layout_.items.size(); i-- > 0;) {
    const LevelItem& item = layout_.items[i];
    const float r = item.definition ? item.definition->fRadius : 0.25f;
    // Small items can be picked from up to 0.15 away, so they are not too hard to hit.
    if ((engine::Vec2{item.x, item.y} - at).length() <= std::max(r, 0.15f)) return i;
  }
  return std::nullopt;
}

void LevelEditor::select(std::vector<size_t> items) {
  selection_ = std::move(items);
  keepSelectionValid();
}

void LevelEditor::toggleSelected(size_t item) {
  auto it = std::find(selection_.begin(), selection_.end(), item);
  if (it != selection_.end())
    selection_.erase(it);
  else
    selection_.push_back(item);
  keepSelectionValid();
}

void LevelEditor::selectBox(const FieldBox& box) {
  std::vector<size_t> inside;
  for (size_t i = 0; i < layout_.items.size(); ++i)
    if (box.contains({layout_.items[i].x, layout_.items[i].y})) inside.push_back(i);
  select(std::move(inside));
}

engine::Vec2 LevelEditor::snapped(engine::Vec2 at) const {
  if (!snap_) return at;
  // With a grid of 0.25, 0.30 is 1.2 cells and goes to 0.25, while 0.40 is 1.6 cells and goes to
  // 0.50.
  return {std::round(at.x / kGrid) * kGrid, std::round(at.y / kGrid) * kGrid};
}

// An open drag is closed first, so it becomes a step of its own and does not get mixed into this
// one's before state. The change runs at once and may alter both the layout and the selection.
template <class Change>
void LevelEditor::step(const std::string& name, Change change) {
  if (dragging()) endDrag();
  LevelLayout before = layout_;
  std::vector<size_t> selectedBefore = selection_;
  change();
  record(name, std::move(before), std::move(selectedBefore));
}

void LevelEditor::record(const std::string& name, LevelLayout before,
                         std::vector<size_t> selectedBefore) {
  keepSelectionValid();
  // Only the layout is compared, so a change that leaves it equal adds no step and keeps the steps
  // that could be redone.
  if (before == layout_) return;
  // With five steps, three of them done and the save made at four, the last two are dropped and
  // the new step makes done_ four again. Without the reset of savedAt_ that different layout would
  // pass for the saved one.
  steps_.resize(done_);                       // a new step drops what could have been redone
  if (savedAt_ > done_) savedAt_ = SIZE_MAX;  // the saved state can no longer be reached
  steps_.push_back({name, std::move(before), layout_, std::move(selectedBefore), selection_});
  done_ = steps_.size();
}

// The sort must come before unique, which removes only neighbouring duplicates. Others depend on
// the rising order: dragTo takes the front as its lead, and deleteSelected erases from the back.
void LevelEditor::keepSelectionValid() {
  std::sort(selection_.begin(), selection_.end());
  selection_.erase(std::unique(selection_.begin(), selection_.end()), selection_.end());
  std::erase_if(selection_, [&](size_t i) { return i >= layout_.items.size(); });
}

bool LevelEditor::place(const ItemsDataPtr& definition, engine::Vec2 at) {
  if (!definition || layout_.items.size() >= kMostItems) return false;
  step("place " + definition->name, [&] {
    const engine::Vec2 p = snapped(at);
    LevelItem item;
    item.definition = definition;
    item.x = hundredth(p.x);
    item.y = hundredth(p.y);
    item.name = definition->name;
    item.sprite = definition->sprIcon;
    layout_.items.push_back(std::move(item));
    selection_ = {layout_.items.size() - 1};
  });
  return true;
}

// The copy of the layout is at once the sign that a drag is open and the before state of the step
// that endDrag records.
void LevelEditor::beginDrag() {
  if (dragging() || selection_.empty()) return;
  dragStart_ = layout_;
  dragSelection_ = selection_;
}

// The offset counts from the start of the drag, not from the last call. Positions are worked out
// from dragStart_, so rounding does not build up over the frames.
void LevelEditor::dragTo(engine::Vec2 offset) {
  if (!dragging() || selection_.empty()) return;
  const auto& start = dragStart_->items;
  const size_t lead = selection_.front();
  // The first selected item lands on the grid; the others keep their places around it.
  const engine::Vec2 leadAt = snapped(engine::Vec2{start[lead].x, start[lead].y} + offset);
  const engine::Vec2 moved = leadAt - engine::Vec2{start[lead].x, start[lead].y};
  for (size_t i : selection_) {
    layout_.items[i].x = hundredth(start[i].x + moved.x);
    layout_.items[i].y = hundredth(start[i].y + moved.y);
  }
}

// A drag that ends where it began leaves no step, since record finds the layouts equal. dragStart_
// is cleared before that, so the editor no longer counts as dragging.
void LevelEditor::endDrag() {
  if (!dragging()) return;
  LevelLayout before = std::move(*dragStart_);
  dragStart_.reset();
  record(selection_.size() == 1 ? "move" : "move " + std::to_string(selection_.size()) + " items",
         std::move(before), std::move(dragSelection_));
}

// Moves by the plain offset, without snapping even when the grid is on.
void LevelEditor::moveSelected(engine::Vec2 offset) {
  step("move", [&] {
    for (size_t i : selection_) {
      layout_.items[i].x = hundredth(layout_.items[i].x + offset.x);
      layout_.items[i].y = hundredth(layout_.items[i].y + offset.y);
    }
  });
}

void LevelEditor::deleteSelected() {
  step("delete", [&] {
    // From the back, so the indices still to go stay right.
    for (auto it = selection_.rbegin(); it != selection_.rend(); ++it)
      layout_.items.erase(layout_.items.begin() + static_cast<std::ptrdiff_t>(*it));
    // The old indices would now point at other items or past the end.
    selection_.clear();
  });
}

void LevelEditor::flipSelected() {
  step("flip", [&] {
    for (size_t i : selection_) layout_.items[i].flip = !layout_.items[i].flip;
  });
}

void LevelEditor::setTime(int seconds) {
  // The range here is wider than what may be saved: 5 seconds is accepted, and checkLevel then
  // reports it as too short.
  step("time", [&] { layout_.time = std::clamp(seconds, 1, 3600); });
}

void LevelEditor::setBackground(bool random, const std::string& background) {
  step("background", [&] {
    layout_.randomBackground = random;
    layout_.background = random ? "" : background;
  });
}

void LevelEditor::setSwimming(bool swims) {
  step(swims ? "swim" : "lie still", [&] {
    for (size_t i : selection_) layout_.items[i].swims = swims;
  });
}

// Selected items that do not swim are left as they are; if none swims, no step is recorded.
void LevelEditor::setSwimSpeed(float speed) {
  step("swim speed", [&] {
    for (size_t i : selection_)
      if (layout_.items[i].swims)
        layout_.items[i].swimSpeed = hundredth(std::clamp(speed, 0.5f, 6.0f));
  });
}

void LevelEditor::replaceLevel(LevelLayout layout, const std::string& name) {
  step(name, [&] {
    // The path must be copied before the next line overwrites the old layout.
    layout.path = layout_.path;  // where it is saved stays
    layout_ = std::move(layout);
    selection_.clear();
  });
}

// Closing the drag first makes it the step that is undone here, which is why canUndo is asked only
// afterwards. With done_ at 3, steps_[2] is taken back and done_ becomes 2.
void LevelEditor::undo() {
  if (dragging()) endDrag();
  if (!canUndo()) return;
  const Step& s = steps_[--done_];
  layout_ = s.before;
  selection_ = s.selectedBefore;
  keepSelectionValid();
}

// If closing the drag records a step, the steps ahead are dropped and there is nothing left to
// redo.
void LevelEditor::redo() {
  if (dragging()) endDrag();
  if (!canRedo()) return;
  const Step& s = steps_[done_++];
  layout_ = s.after;
  selection_ = s.selectedAfter;
  keepSelectionValid();
}

std::string LevelEditor::undoName() const {
  return canUndo() ? steps_[done_ - 1].name : "";
}

}  // namespace gameplay::editor
