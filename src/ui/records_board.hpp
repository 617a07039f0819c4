#pragma once
// The Records popup: the totals of every level played, and a page of levels with the best score,
// the best time to the target and WATCH BEST, which plays the best score's replay.

#include <array>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class RecordsBoard : public engine::Component {
 public:
  static constexpr int kRows = 5;
  struct Row {
    engine::Ref<engine::Object> objRow;
    engine::Ref<engine::Text> txtLevel, txtBest;
    engine::Ref<engine::Button> buWatch;
    int iLevel = 0;  // the level the row shows
  };
  std::array<Row, kRows> ROWS;
  engine::Ref<engine::Text> txtThrows, txtCatches, txtPlayed, txtPage, txtEmpty;
  engine::Ref<engine::Button> buPrev, buNext, buBack;

  void onStart() override;
  void onActivate() override;
  void SetButton(engine::Button* _button);
  /// Fills the totals and the current page from the records.
  void Show();

 private:
  int page_ = 0;
};

}  // namespace ui
