/*
 * Keeps the player's bindings as differences from the actions' defaults, keyed by action name.
 * Lookups go through Bindings::of, and pressed and take then walk the binding it picks against the
 * frame's input. encode and decode turn a binding into text and back through the key names and the
 * pad name table here, so renaming an entry makes texts stored under the old name unreadable.
 */
#include "engine/bindings.hpp"

#include <array>

namespace engine {

namespace menu {
const Action up{"menu_up", {{Key::up}, {PadButton::dpadUp, PadButton::stickUp}}};
const Action down{"menu_down", {{Key::down}, {PadButton::dpadDown, PadButton::stickDown}}};
const Action left{"menu_left", {{Key::left}, {PadButton::dpadLeft, PadButton::stickLeft}}};
const Action right{"menu_right", {{Key::right}, {PadButton::dpadRight, PadButton::stickRight}}};
const Action press{"menu_press", {{Key::enter, Key::keypadEnter, Key::space}, {PadButton::a}}};
}  // namespace menu

namespace {

// In the order of PadButton.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::count)> kPadNames = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "stickup",
    "stickdown",
    "stickleft",
    "stickright"};

template <class T, class F>
std::string joined(const std::vector<T>& items, F name) {
  std::string out;
  for (const T& item : items) out += (out.empty() ? "" : ",") + std::string(name(item));
  return out;
}

/// Splits `text` at commas and reads each part with `read`; false if one is empty or cannot be
/// read. An empty text is an empty list.
template <class T, class F>
bool readList(std::string_view text, F read, std::vector<T>& out) {
  // Tested only before the loop: after the comma in "Space," the rest is empty too, but there it
  // counts as an empty part and the list fails.
  if (text.empty()) return true;
  while (true) {
    auto cut = text.find(',');
    auto part = text.substr(0, cut);
    auto item = part.empty() ? std::nullopt : read(part);
    if (!item) return false;
    out.push_back(*item);
    if (cut == std::string_view::npos) return true;
    text = text.substr(cut + 1);
  }
}

}  // namespace

std::string_view padButtonName(PadButton button) {
  return kPadNames[static_cast<size_t>(button)];
}

std::optional<PadButton> padButtonByName(std::string_view name) {
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (kPadNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}

// The reference points into the action or into the stored map, so a later set or reset can leave
// it dangling.
const Binding& Bindings::of(const Action& action) const {
  auto it = chosen_.find(std::string(action.name));
  return it == chosen_.end() ? action.defaults : it->second;
}

// A choice equal to the defaults is erased instead of stored, which keeps isDefault true for it.
void Bindings::set(const Action& action, Binding binding) {
  if (binding == action.defaults)
    chosen_.erase(std::string(action.name));
  else
    chosen_[std::string(action.name)] = std::move(binding);
}

bool Bindings::pressed(const Input& in, const Action& action, int pad) const {
  const Binding& b = of(action);
  for (Key k : b.keys)
    if (in.keyPressed(k)) return true;
  // A pad of 0 or more narrows the buttons only; the keys above count whichever pad is asked
  // about.
  for (PadButton p : b.pads)
    if (pad < 0 ? in.anyPadPressed(p) : in.padPressed(pad, p)) return true;
  return false;
}

void Bindings::take(Input& in, const Action& action) const {
  const Binding& b = of(action);
  for (Key k : b.keys) in.takeKey(k);
  for (PadButton p : b.pads) in.takeAnyPad(p);
}

std::string Bindings::encode(const Binding& binding) {
  return joined(binding.keys, [](Key k) { return keyName(k); }) + "|" +
         joined(binding.pads, [](PadButton p) { return padButtonName(p); });
}

std::optional<Binding> Bindings::decode(std::string_view text) {
  auto bar = text.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  Binding b;
  // "Space,Down|a" splits into two keys and one button, and "|" alone is a valid binding to
  // nothing. A second bar falls into the button part, where no name matches it.
  if (!readList(text.substr(0, bar), keyFromName, b.keys) ||
      !readList(text.substr(bar + 1), padButtonByName, b.pads))
    return std::nullopt;
  return b;
}

}  // namespace engine
