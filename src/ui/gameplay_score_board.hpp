#pragma once
// Gameplay_ScoreBoard: the target board shown a second after a level starts. It tells the level
// number, the target score and the time; closing it starts play (the gameplay controller hears
// the popup hide and sets the level playing).

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Gameplay_ScoreBoard : public engine::Component {
 public:
  /// "LEVEL " and the level number.
  engine::Ref<engine::Text> txtLevel;
  /// "TARGET <total value>" and, on a second line, " IN <seconds>".
  engine::Ref<engine::Text> txtContent;
  /// The score of the first star, beside a star mark: the target is the whole field's worth.
  engine::Ref<engine::Text> txtScoreToWin;
  /// Dismisses the board.
  engine::Ref<engine::Button> buDone;

  void onStart() override;
  /// Fills the texts from the player record and the running level, each time the board shows.
  void onActivate() override;
  void SetButton(engine::Button* _button);
};

}  // namespace ui
