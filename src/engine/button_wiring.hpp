#pragma once
// The one way a screen wires its buttons before its first frame: each button of the list that is
// there gets one click handler, told which button was pressed (the screen's SetButton compares it
// with its button fields).

#include <functional>
#include <initializer_list>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace engine {

inline void wireButtons(std::initializer_list<const Ref<Button>*> buttons,
                        const std::function<void(Button*)>& handler) {
  for (const Ref<Button>* b : buttons)
    if (Button* button = b->get()) button->onClick([handler, button] { handler(button); });
}

}  // namespace engine
