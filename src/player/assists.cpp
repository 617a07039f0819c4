/*
 * Carries the player's choices between the prefs store and the running world. At start-up apply
 * reads each key, checks it and sets the world; afterwards the setters change the world first and
 * then write the prefs, while isOn and speed read from the world alone. keyOf gives each Switch
 * one key for both directions.
 */
#include "player/assists.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/log.hpp"

namespace player::assists {
namespace {

// Both apply and setSpeed accept exactly these values; the warning in apply spells them out and
// has to follow a change here.
constexpr std::array<int, 3> kSpeeds{100, 85, 70};

const char* keyOf(Switch which) {
  switch (which) {
    case Switch::reduced_motion:
      return "reduced_motion";
    case Switch::large_text:
      return "large_text";
    case Switch::high_contrast:
      return "high_contrast";
    case Switch::sound_cues:
      break;
  }
  return "sound_cues";
}

void layOn(engine::World& world, Switch which, bool on) {
  switch (which) {
    case Switch::reduced_motion:
      world.reducedMotion = on;
      break;
    case Switch::large_text:
      world.textScale = on ? kLargeTextScale : 1.0f;
      break;
    case Switch::high_contrast:
      world.highContrast = on;
      break;
    case Switch::sound_cues:
      world.soundCues = on;
      break;
  }
}

// A failed save only logs: the world was changed before this call, so the choice still holds for
// the current run.
void store(engine::World& world, const char* key, std::string value) {
  world.prefs().setString(key, std::move(value));
  if (!world.prefs().save()) engine::log::warn(fmt::format("cannot store the setting '{}'", key));
}

/// A switch's stored value: on, off, or unset; anything else counts as off, said once.
bool storedOn(engine::World& world, const char* key) {
  auto value = world.prefs().getString(key, "off");
  if (value != "on" && value != "off")
    engine::log::warn(fmt::format("prefs: '{}' is '{}', neither on nor off; off", key, value));
  return value == "on";
}

}  // namespace

// The span points into kSpeeds, which has static storage, so it stays valid after the call.
std::span<const int> speeds() {
  return kSpeeds;
}

// Goes through layOn rather than set, so reduced motion asked for by the argument acts on this run
// without being written to the prefs.
void apply(engine::World& world, bool reducedMotion) {
  for (Switch s :
       {Switch::reduced_motion, Switch::large_text, Switch::high_contrast, Switch::sound_cues})
    layOn(world, s, storedOn(world, keyOf(s)) || (s == Switch::reduced_motion && reducedMotion));
  int pace = 100;
  if (world.prefs().has("game_speed")) {
    auto value = world.prefs().getString("game_speed");
    bool known = false;
    // Compared as text, so "085" is unknown; std::stoi then sees only a listed number and cannot
    // throw.
    for (int s : kSpeeds) known = known || value == std::to_string(s);
    if (known)
      pace = std::stoi(value);
    else
      engine::log::warn(fmt::format("prefs: 'game_speed' is '{}', not 100, 85 or 70; 100", value));
  }
  world.clock().setSpeed(pace / 100.0);
  std::string code = world.prefs().getString("language");
  // A stored code counts only if fromLocale returns it unchanged. The fallback is not stored, so
  // the next start looks at the environment again.
  if (code.empty() || engine::Language::fromLocale(code) != code)
    code = engine::Language::fromEnvironment([](const char* name) { return std::getenv(name); });
  world.language().use(code, world.resources());
}

bool isOn(engine::World& world, Switch which) {
  switch (which) {
    case Switch::reduced_motion:
      return world.reducedMotion;
    case Switch::large_text:
      return world.textScale > 1.0f;
    case Switch::high_contrast:
      return world.highContrast;
    case Switch::sound_cues:
      break;
  }
  return world.soundCues;
}

void set(engine::World& world, Switch which, bool on) {
  layOn(world, which, on);
  store(world, keyOf(which), on ? "on" : "off");
}

int speed(engine::World& world) {
  // Rounds because the stored fraction is binary: a product just under 70 would otherwise be cut
  // to 69.
  return static_cast<int>(std::lround(world.clock().speed() * 100.0));
}

void setSpeed(engine::World& world, int percent) {
  bool known = false;
  for (int s : kSpeeds) known = known || s == percent;
  if (!known) return;
  world.clock().setSpeed(percent / 100.0);
  store(world, "game_speed", std::to_string(percent));
}

void setLanguage(engine::World& world, const std::string& code) {
  // Stores the code that use returns, not the one asked for.
  const std::string& now = world.language().use(code, world.resources());
  store(world, "language", now);
}

std::string languageName(const std::string& code) {
  if (code == "de") return "DEUTSCH";
  if (code == "fr") return "FRANÇAIS";
  if (code == "es") return "ESPAÑOL";
  if (code == "pt") return "PORTUGUÊS";
  if (code == "ru") return "РУССКИЙ";
  return "ENGLISH";
}

}  // namespace player::assists
