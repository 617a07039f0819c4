#include "ui/text_coin.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/time.hpp"
#include "engine/ui.hpp"

namespace ui {

void TextCoin::onStart() {
  _coin = 0;
}

void TextCoin::onUpdate() {
  if (_coin == _targetCoin) return;  // at rest: the text is left alone
  _coinFactor = kSnap;
  // Single precision throughout, with the fixed step (not the frame time), so the count takes
  // the same number of frames at any frame rate.
  float fraction =
      std::clamp(static_cast<float>(kSpeed) * engine::Time::fixedDeltaTime, 0.0f, 1.0f);
  float from = static_cast<float>(_coin);
  float to = static_cast<float>(_targetCoin);
  _coin = static_cast<int32_t>(from + (to - from) * fraction);
  if (std::abs(static_cast<int64_t>(_targetCoin) - _coin) < _coinFactor) _coin = _targetCoin;
  if (auto* text = object().get<engine::Text>()) text->text = std::to_string(_coin);
}

}  // namespace ui
