#pragma once
// Rate: a three-step request after some levels: does the player enjoy the game; if not, feedback
// by mail; if so, a rating on the store page. Nothing is remembered between showings.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Rate : public engine::Component {
 public:
  enum class TYLE { EnjoyingThisGame, WouldYouMindGivingUsSomeFeedback, HowAboutARating };

  TYLE eTyle = TYLE::EnjoyingThisGame;
  engine::Ref<engine::Button> buYes, buNot;
  engine::Ref<engine::Text> txtContent;

  void onStart() override;
  /// Every showing starts again at the first question.
  void onActivate() override;
  void ButtonYes();
  void ButtonNot();

 private:
  void showStep(TYLE step);
};

}  // namespace ui
