#pragma once
// Which keys and gamepad buttons do what. An action is named and comes with its default keys and
// buttons; the player may bind others in their place, which the world keeps until they are
// reset. The engine's own actions move the focus ring through menus; the game declares the rest
// (throw, bomb, ...). The device back key (Escape, Android back, a pad's B) and Tab stay fixed,
// so a player can always find the way out.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"

namespace engine {

struct Binding {
  std::vector<Key> keys;
  std::vector<PadButton> pads;
  friend bool operator==(const Binding&, const Binding&) = default;
};

struct Action {
  std::string_view name;
  Binding defaults;
};

/// The focus ring's actions: step through a menu's buttons and press the one it is on.
namespace menu {
extern const Action up, down, left, right, press;
}

/// A pad button's name in stored bindings ("a", "start", "dpup", "stickleft").
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonByName(std::string_view name);

class Bindings {
 public:
  /// What `action` is bound to now: the player's choice, else its defaults.
  const Binding& of(const Action& action) const;
  /// Binds `action` to `binding` (its defaults again when they are the same).
  void set(const Action& action, Binding binding);
  /// Every action back to its defaults.
  void reset() { chosen_.clear(); }
  bool isDefault(const Action& action) const { return !chosen_.count(std::string(action.name)); }

  /// Whether a key or pad button of `action` went down this frame and nothing took it; `pad`
  /// limits the buttons to one gamepad (-1: any).
  bool pressed(const Input& in, const Action& action, int pad = -1) const;
  /// Uses up this frame's presses of `action`'s keys and buttons.
  void take(Input& in, const Action& action) const;

  /// The stored form: key names, then "|", then pad button names, each list parted by commas
  /// ("Space,Down|a"). `decode` gives nothing for a text it cannot read whole.
  static std::string encode(const Binding& binding);
  static std::optional<Binding> decode(std::string_view text);

  /// A binding is being chosen: the focus ring leaves keys and buttons to the one choosing.
  bool choosing = false;

 private:
  std::map<std::string, Binding> chosen_;
};

}  // namespace engine
