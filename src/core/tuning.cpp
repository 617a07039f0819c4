/*
 * Turns the text of rules.json into a Tuning by laying its fields over a starting value. The
 * built-in text is laid over zeros once, and that result is the starting value for the content's
 * file and for a text passed in. These routes meet in readTuning, which hands each group's keys
 * and target fields to readGroup.
 */
#include "core/tuning.hpp"

#include <initializer_list>

#include "engine/data_file.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace core {
namespace {

// The rules.json the game was built with, as text (made by the build from resources/).
constexpr const char* kBuiltIn =
#include "core/built_in_rules.inc"
    ;

const engine::OnFailure kBuiltInServes{.error = false, .instead = "the built-in rules serve"};

// One group of rules.json and the fields it sets, each kept when it is missing or wrong there.
struct Numbers {
  const char* key;
  float* out;
};
struct Flags {
  const char* key;
  bool* out;
};

// Writes through the pointers straight into the caller's Tuning, and returns the group's reader so
// that groups nested in it can be read next.
engine::DataReader readGroup(const engine::DataReader& parent, const char* group,
                             std::initializer_list<Numbers> numbers,
                             std::initializer_list<Flags> flags = {}) {
  const auto r = parent.group(group, "its built-in values serve");
  // The field's present value goes in as the fallback, so whatever the starting Tuning held
  // survives a bad entry.
  for (const Numbers& n : numbers) *n.out = r.wanted(n.key, *n.out, engine::Accept::from(0));
  for (const Flags& f : flags) *f.out = r.wanted(f.key, *f.out);
  return r;
}

void readStrength(const engine::DataReader& computer, const char* key, ComputerStrength& s) {
  readGroup(computer, key,
            {{"reaction", &s.reaction},
             {"jitter", &s.jitter},
             {"lead", &s.lead},
             {"aim_error", &s.aimError}},
            {{"by_value_only", &s.byValueOnly},
             {"uses_bombs", &s.usesBombs},
             {"reads_the_field", &s.readsTheField}});
}

/// `t` with every field that `doc` gives right.
Tuning readTuning(const std::optional<engine::DataReader>& doc, Tuning t) {
  if (!doc) return t;
  auto& h = t.hook;
  readGroup(*doc, "hook",
            {{"swing_speed", &h.swingSpeed},
             {"move_speed", &h.moveSpeed},
             {"rest_y", &h.restY},
             {"claw_reach", &h.clawReach},
             {"claw_radius", &h.clawRadius},
             {"swing_limit", &h.swingLimit}});
  readGroup(*doc, "two_players", {{"winch_x", &t.twoPlayers.winchX}});
  auto& c = t.computer;
  const auto computer = readGroup(*doc, "computer",
                                  {{"bag_worth", &c.bagWorth},
                                   {"replan_seconds", &c.replanSeconds},
                                   {"whole_swing", &c.wholeSwing},
                                   {"slow_catch_seconds", &c.slowCatchSeconds},
                                   {"worthless_catch", &c.worthlessCatch},
                                   {"blast_radius", &c.blastRadius},
                                   {"opening_share", &c.openingShare}});
  // The strengths are groups inside "computer", so they are read from its reader and not from the
  // document.
  readStrength(computer, "easy", c.easy);
  readStrength(computer, "normal", c.normal);
  readStrength(computer, "hard", c.hard);
  return t;
}

}  // namespace

const Tuning& builtInTuning() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid and
  // the text is parsed once.
  static const Tuning built = [] {
    auto doc = engine::DataReader::parse(kBuiltIn, "rules.json (built in)", {});
    if (!doc) engine::log::error("rules.json (built in): unreadable; the game cannot be tuned");
    // With no document this gives back the plain Tuning: every number 0 and every flag false,
    // since nothing lies beneath the built-in text.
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
