#pragma once
// Board: the coin board. A text with the player's gem count and a button on the same object;
// pressing it opens the gem store. A board listens to OnUpdateBoardCoin exactly while it is
// active, and posts that event itself each time it becomes active, so opening any screen with a
// board refreshes every board on screen at once.
//
// Trace: `board` {board, gems} each time a board shows the count (board: the names from its root,
// "LevelSelection/Board").

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

/// What a board shows.
enum class KIND_OF_BOARD { coin };

class Board : public engine::Component {
 public:
  KIND_OF_BOARD eKindOfBoard = KIND_OF_BOARD::coin;
  /// The number: the first text on the board object or, failing that, among its descendants
  /// (depth first). Found on creation.
  engine::Ref<engine::Text> txtValue;
  /// The button on the board object itself. Found on creation.
  engine::Ref<engine::Button> buButtonThis;

  /// Shows the player's gem count (the bus handler of OnUpdateBoardCoin).
  void UpdateBoard();

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  void SetButton();
};

}  // namespace ui
