#include "core/tuning.hpp"

#include "engine/data_file.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace core {
namespace {

// The rules.json the game was built with, as text (made by the build from resources/).
constexpr const char* kBuiltIn =
#include "built_in_rules.inc"
    ;

const engine::OnFailure kBuiltInServes{.error = false, .instead = "the built-in rules serve"};

void read(const engine::DataReader& r, const char* key, float& out) {
  out = r.wanted(key, out, engine::Accept::from(0));
}
void read(const engine::DataReader& r, const char* key, bool& out) {
  out = r.wanted(key, out);
}

void readStrength(const engine::DataReader& doc, const char* key, ComputerStrength& s) {
  const auto r = doc.group(key, "its built-in values serve");
  read(r, "reaction", s.reaction);
  read(r, "jitter", s.jitter);
  read(r, "lead", s.lead);
  read(r, "aim_error", s.aimError);
  read(r, "by_value_only", s.byValueOnly);
}

/// `base` with every field that `doc` gives right.
Tuning readTuning(const std::optional<engine::DataReader>& doc, Tuning t) {
  if (!doc) return t;
  const auto hook = doc->group("hook", "its built-in values serve");
  read(hook, "swing_speed", t.hook.swingSpeed);
  read(hook, "move_speed", t.hook.moveSpeed);
  read(hook, "rest_y", t.hook.restY);
  read(hook, "claw_reach", t.hook.clawReach);
  read(hook, "claw_radius", t.hook.clawRadius);
  read(hook, "swing_limit", t.hook.swingLimit);
  const auto two = doc->group("two_players", "its built-in values serve");
  read(two, "winch_x", t.twoPlayers.winchX);
  const auto c = doc->group("computer", "its built-in values serve");
  read(c, "bag_worth", t.computer.bagWorth);
  read(c, "replan_seconds", t.computer.replanSeconds);
  read(c, "whole_swing", t.computer.wholeSwing);
  readStrength(c, "easy", t.computer.easy);
  readStrength(c, "normal", t.computer.normal);
  readStrength(c, "hard", t.computer.hard);
  return t;
}

}  // namespace

const Tuning& builtInTuning() {
  static const Tuning built = [] {
    auto doc = engine::DataReader::parse(kBuiltIn, "rules.json (built in)", {});
    if (!doc) engine::log::error("rules.json (built in): unreadable; the game cannot be tuned");
    return readTuning(doc, Tuning{});
  }();
  return built;
}

Tuning loadTuning(const engine::Resources& resources) {
  return readTuning(engine::DataReader::open(resources, "rules", kBuiltInServes), builtInTuning());
}

Tuning parseTuning(const std::string& text, const std::string& file) {
  return readTuning(engine::DataReader::parse(text, file, kBuiltInServes), builtInTuning());
}

}  // namespace core
