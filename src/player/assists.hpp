#pragma once
// The player's own choices of language and assists, kept in the prefs store beside the sound
// switches, and laid onto the engine: the game's pace, reduced motion, large text, high-contrast
// items and visual cues for sounds. Every assist is off until the player turns it on; none
// changes the rules, so a level won with a slowed game counts as any other.
//
//   key              values                 default
//   "language"       en de fr es pt ru      the system's language if the game has it, else en
//   "game_speed"     100 85 70              100
//   "reduced_motion" on off                 off (the command line can also turn it on)
//   "large_text"     on off                 off
//   "high_contrast"  on off                 off
//   "sound_cues"     on off                 off

#include <span>
#include <string>

#include "engine/world.hpp"

namespace player::assists {

/// The paces the game offers, in per cent.
std::span<const int> speeds();
/// The size of texts under large text, as a factor of their usual size.
inline constexpr float kLargeTextScale = 1.25f;

enum class Switch { reduced_motion, large_text, high_contrast, sound_cues };

/// Lays every stored choice onto the world (at start-up). A stored value the game does not
/// know counts as the default, with a log line. `reducedMotion` comes from the command line.
void apply(engine::World& world, bool reducedMotion = false);

bool isOn(engine::World& world, Switch which);
/// Turns a switch on or off, stores it and lays it onto the world.
void set(engine::World& world, Switch which, bool on);

/// The pace in per cent now in use.
int speed(engine::World& world);
/// Stores `percent` (one of speeds()) and lays it on; another value is refused.
void setSpeed(engine::World& world, int percent);

/// Switches the language (one Language::supported()), stores it and loads its texts.
void setLanguage(engine::World& world, const std::string& code);
/// A language's own name, as the player who reads it knows it ("DEUTSCH").
std::string languageName(const std::string& code);

}  // namespace player::assists
