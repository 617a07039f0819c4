#pragma once
// MyLevelsPage: the page after the game's level pages that shows the levels the player made
// (My levels, kept in the data folder), each with its own best score and stars. A tap plays the
// level (and comes back here); with EDIT on, a tap opens it in the editor. NEW makes a level.
// The game's own levels and their progress are not touched by anything on this page.

#include <vector>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "gameplay/editor/my_levels.hpp"

namespace ui {

class MyLevelsPage : public engine::Component {
 public:
  /// One slot of the page: its button (an Image beside it shows the stars) and its texts.
  struct Slot {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtNumber, txtBest;
  };

  // Fields, as the scene builder wires them.
  std::vector<Slot> LIST_SLOT;
  engine::Ref<engine::Button> buNew, buEdit;
  engine::Ref<engine::Text> txtHint;
  /// Looks of a slot: made without a star, 1, 2 and 3 stars (the level pages' own).
  std::vector<std::string> LIST_SPRITE;

  void onStart() override;
  /// Shows the page with the levels as they are in the data folder now; the trace gets
  /// `level.page` {page, pages, my_levels: [{number, best, stars}]}.
  void Show(int page, int pages);
  void Hide();

 private:
  void pressed(size_t slot);
  void showHint();
  std::vector<gameplay::editor::MyLevel> levels_;
  bool editing_ = false;
};

}  // namespace ui
