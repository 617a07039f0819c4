#pragma once
// The clipboard: the desktop's while a window is open, else one of the run's own (headless runs,
// where scripts set and read it), so copy and paste behave the same in tests as for a player.

#include <string>

namespace engine {

class Clipboard {
 public:
  /// The text on the clipboard ("" when there is none).
  std::string text() const;
  void setText(const std::string& text);

 private:
  std::string own_;  // without a window
};

}  // namespace engine
