/*
 * Holds the table of bindable actions and does what the Controls page and a level need with it:
 * finding clashes, loading and storing bindings, naming keys and buttons, and testing for presses.
 * The bindings themselves live in the world's engine::Bindings; an Action here serves as the key
 * they are looked up by. load fills them from the prefs, store writes one back, and resetAll goes
 * through store for each table entry.
 */
#include "gameplay/controls.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace gameplay::controls {

using engine::Key;
using engine::PadButton;

// The name is also the end of the prefs key ("controls.throw"), so renaming an action leaves its
// stored binding unread. The object's address matters too: inTwoPlayers and conflicts compare
// pointers, so a copy of an action would not be recognised.
const engine::Action throwHook{"throw", {{Key::space, Key::down}, {PadButton::a}}};
const engine::Action bomb{"bomb", {{Key::b}, {PadButton::x}}};
const engine::Action clock{"clock", {{Key::c}, {PadButton::y}}};
const engine::Action pause{"pause", {{Key::p}, {PadButton::start}}};
// A two-player match gives each player the pad of their number: the buttons are that pad's.
const engine::Action player1Throw{"player1_throw", {{Key::s, Key::leftShift}, {PadButton::a}}};
const engine::Action player1Bomb{"player1_bomb", {{Key::w}, {PadButton::y}}};
const engine::Action player2Throw{"player2_throw", {{Key::down, Key::rightShift}, {PadButton::a}}};
const engine::Action player2Bomb{"player2_bomb", {{Key::up}, {PadButton::y}}};

namespace {

// The size must match the rows: a larger one would leave entries with a null action, which load
// and conflicts dereference. Only addresses are taken here, so the table does not depend on the
// menu actions being constructed first.
const std::array<Entry, 13> kAll{{
    {&throwHook, "THROW", Group::level},
    {&bomb, "BOMB", Group::level},
    {&clock, "CLOCK", Group::level},
    {&pause, "PAUSE", Group::level},
    {&engine::menu::up, "MENU UP", Group::menu},
    {&engine::menu::down, "MENU DOWN", Group::menu},
    {&engine::menu::left, "MENU LEFT", Group::menu},
    {&engine::menu::right, "MENU RIGHT", Group::menu},
    {&engine::menu::press, "MENU OK", Group::menu},
    {&player1Throw, "P1 THROW", Group::two_players},
    {&player1Bomb, "P1 BOMB", Group::two_players},
    {&player2Throw, "P2 THROW", Group::two_players},
    {&player2Bomb, "P2 BOMB", Group::two_players},
}};

std::string prefKey(const engine::Action& action) {
  return "controls." + std::string(action.name);
}

bool inTwoPlayers(const engine::Action* a) {
  return a == &player1Throw || a == &player1Bomb || a == &player2Throw || a == &player2Bomb;
}

// Two empty lists, or one empty and one full, share nothing, so an action with no keys never
// clashes by key.
template <class T>
bool shares(const std::vector<T>& a, const std::vector<T>& b) {
  return std::any_of(a.begin(), a.end(),
                     [&](const T& x) { return std::find(b.begin(), b.end(), x) != b.end(); });
}

}  // namespace

std::span<const Entry> all() {
  return kAll;
}

// The entry's own action is skipped by address and other groups are passed over, so the same key
// may serve a level action and a menu action.
std::vector<const engine::Action*> conflicts(const engine::Bindings& bindings, const Entry& entry) {
  std::vector<const engine::Action*> out;
  const engine::Binding& mine = bindings.of(*entry.action);
  for (const Entry& other : kAll) {
    if (other.action == entry.action || other.group != entry.group) continue;
    const engine::Binding& theirs = bindings.of(*other.action);
    bool keys = shares(mine.keys, theirs.keys);
    // Each player has a pad of their own, so the same button on both players' pads is no clash.
    bool ownPads = inTwoPlayers(entry.action) &&
                   (entry.action->name.substr(0, 7) != other.action->name.substr(0, 7));
    bool pads = !ownPads && shares(mine.pads, theirs.pads);
    if (keys || pads) out.push_back(other.action);
  }
  return out;
}

// An action with no stored text, or with text that does not decode, keeps the binding the world
// holds at the time of the call; nothing is reset first.
void load(engine::World& world) {
  for (const Entry& e : kAll) {
    std::string key = prefKey(*e.action);
    if (!world.prefs().has(key)) continue;
    auto text = world.prefs().getString(key);
    if (auto binding = engine::Bindings::decode(text))
      world.bindings().set(*e.action, std::move(*binding));
    else
      engine::log::warn(
          fmt::format("prefs: '{}' is '{}', not keys|buttons; its defaults", key, text));
  }
}

// Writes the binding the world holds now, so change the bindings before calling this. A failed
// save is only logged, and the new binding stays in force in the world.
void store(engine::World& world, const engine::Action& action) {
  world.prefs().setString(prefKey(action), engine::Bindings::encode(world.bindings().of(action)));
  if (!world.prefs().save()) engine::log::warn("cannot store the controls");
}

// The reset has to come first, because store reads back what the bindings then hold. Each entry is
// saved separately.
void resetAll(engine::World& world) {
  world.bindings().reset();
  for (const Entry& e : kAll) store(world, *e.action);
}

namespace {

std::string upper(std::string text) {
  // toupper is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string padLabel(PadButton b) {
  switch (b) {
    case PadButton::leftShoulder:
      return "LB";
    case PadButton::rightShoulder:
      return "RB";
    case PadButton::leftStick:
      return "L3";
    case PadButton::rightStick:
      return "R3";
    default:
      break;
  }
  // Other buttons take the engine's name in capitals, with two prefixes split off: "DPUP" would
  // become "D-UP", and "STICKUP" would become "STICK UP".
  std::string name = upper(std::string(engine::padButtonName(b)));
  if (name.starts_with("DP")) return "D-" + name.substr(2);
  if (name.starts_with("STICK")) return "STICK " + name.substr(5);
  return name;
}

// The separator goes in front of each item but the first, told by the output still being empty.
// The name function must return a std::string, as a separator and a C string could not be added
// together.
template <class T, class F>
std::string listed(const std::vector<T>& items, const char* separator, F name) {
  if (items.empty()) return "NONE";
  std::string out;
  for (const T& item : items) out += (out.empty() ? "" : separator) + name(item);
  return out;
}

}  // namespace

std::string keysText(const std::vector<Key>& keys, const char* separator) {
  return listed(keys, separator, [](Key k) { return upper(engine::keyName(k)); });
}

std::string padsText(const std::vector<PadButton>& pads, const char* separator) {
  return listed(pads, separator, padLabel);
}

// This and the two tests below ask for the one-player actions only; the player1 and player2
// actions are not looked at here.
bool throwPressed(const engine::Input& in, const engine::Bindings& bindings) {
  return bindings.pressed(in, throwHook);
}

bool bombPressed(const engine::Input& in, const engine::Bindings& bindings) {
  return bindings.pressed(in, bomb);
}

bool clockPressed(const engine::Input& in, const engine::Bindings& bindings) {
  return bindings.pressed(in, clock);
}

}  // namespace gameplay::controls
