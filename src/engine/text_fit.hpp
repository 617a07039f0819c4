#pragma once
// Fitting a text into its box: wrapped at spaces to the box's width (lines the text itself
// breaks stay broken), and drawn smaller, step by step, while a word is wider than the box or
// the lines are taller than it. A translation longer than the original, or large text, thus
// stays inside the button or panel it was laid out for.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct TextFit {
  /// The font size drawn at.
  int size = 0;
  /// The text with a newline where each line ends.
  std::string lines;
  int lineCount = 0;
  /// Whether it fits the box at `size`; false when even the smallest size overflows (it is then
  /// drawn at that size, overflowing).
  bool fits = true;
};

struct TextMeasure {
  /// Width in pixels of one line at a font size.
  std::function<int(std::string_view line, int size)> width;
  /// Height in pixels of one line, and the distance between two lines' tops.
  std::function<int(int size)> lineHeight;
};

/// The smallest size a text shrinks to, as a share of the size it was laid out for: below it, a
/// text is too small to read and counts as not fitting. Large text shrinks to the same floor, so
/// it is never smaller than the usual text would be.
inline constexpr float kSmallestShrink = 0.6f;

/// Fits `text` at `size` (or smaller, down to `smallest`) into a box of `boxWidth`×`boxHeight`
/// pixels. A box of no width does not wrap; one of no height takes any number of lines.
TextFit fitText(std::string_view text, int size, int smallest, int boxWidth, int boxHeight,
                const TextMeasure& measure);

}  // namespace engine
