#include "engine/text_fit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Wraps one line (no newline in it) at spaces; false if a word alone is wider than `width`.
bool wrapLine(std::string_view line, int size, int width, const TextMeasure& measure,
              std::string& out, int& count) {
  bool fits = true;
  std::string current;
  bool first = true;  // the line's first word: a space before it is the text's own
  size_t at = 0;
  while (at <= line.size()) {
    size_t end = std::min(line.find(' ', at), line.size());
    std::string_view word = line.substr(at, end - at);
    std::string candidate = first ? std::string(word) : current + " " + std::string(word);
    first = false;
    if (!current.empty() && measure.width(candidate, size) > width) {
      out += current + "\n";
      ++count;
      current = std::string(word);
    } else {
      current = std::move(candidate);
    }
    if (measure.width(current, size) > width) fits = false;
    at = end + 1;
  }
  out += current;
  ++count;
  return fits;
}

TextFit layOut(std::string_view text, int size, int boxWidth, int boxHeight,
               const TextMeasure& measure) {
  TextFit fit;
  fit.size = size;
  size_t at = 0;
  while (true) {
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    if (fit.lineCount > 0) fit.lines += "\n";
    if (boxWidth > 0) {
      if (!wrapLine(line, size, boxWidth, measure, fit.lines, fit.lineCount)) fit.fits = false;
    } else {
      fit.lines += line;
      ++fit.lineCount;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  if (boxHeight > 0 && fit.lineCount * measure.lineHeight(size) > boxHeight) fit.fits = false;
  return fit;
}

}  // namespace

TextFit fitText(std::string_view text, int size, int smallest, int boxWidth, int boxHeight,
                const TextMeasure& measure) {
  smallest = std::clamp(smallest, 1, size);
  TextFit fit = layOut(text, size, boxWidth, boxHeight, measure);
  // Fonts are measured in whole pixels; a step of about 4 % keeps the search short.
  for (int s = size; !fit.fits && s > smallest;) {
    s = std::max(smallest, std::min(s - 1, static_cast<int>(s * 0.96f)));
    fit = layOut(text, s, boxWidth, boxHeight, measure);
  }
  return fit;
}

}  // namespace engine
