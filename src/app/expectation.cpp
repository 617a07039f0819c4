/*
 * Turns the words of an expectation into patterns and checks trace events against them as they
 * arrive. parseExpectation reads one pattern, then a second one after `until` or a number of
 * seconds after `within`. ExpectationWatch keeps a copy of each result with its starting time;
 * see() settles entries as met or failed, and broken() only reads that state. The times given to
 * arm(), see() and broken() are compared with each other, so they must come from one clock.
 */
#include "app/expectation.hpp"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "engine/time.hpp"

namespace app {
namespace {

/// Whether `field` equals the script's `value`: numbers and booleans as such, text exactly.
bool equals(const nlohmann::json& field, const std::string& value) {
  if (field.is_boolean()) return value == (field.get<bool>() ? "true" : "false");
  if (field.is_number()) {
    // The whole text has to be a number: `5` equals a field holding 5.0, while `5x` leaves `end`
    // on the x. Empty text also leaves `end` on the terminator, hence the separate test for it.
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    return end && *end == '\0' && !value.empty() && v == field.get<double>();
  }
  if (field.is_string()) return field.get_ref<const std::string&>() == value;
  // Null, arrays and objects compare by their compact JSON text, so `null` matches a null field.
  return field.dump() == value;
}

/// Reads "EV key=value key~text …" from `words` up to (not including) the word `stop`.
std::optional<EventPattern> readPattern(std::istringstream& words, const char* stop,
                                        std::string& stopped, std::string& problem) {
  EventPattern p;
  // A stop word in first place means the name was left out, as in `expect within 3`.
  if (!(words >> p.ev) || (stop && p.ev == stop)) {
    problem = "an expectation needs an event name";
    return std::nullopt;
  }
  std::string w;
  while (words >> w) {
    if (stop && w == stop) {
      stopped = w;
      break;
    }
    // The first `=` or `~` splits the word, so in `text~a=b` the key is text and the value a=b. In
    // `gems!=5`, `at` is 5 and `keyEnd` 4, which keeps the `!` out of the key.
    auto at = w.find_first_of("=~");
    const bool differs = at != std::string::npos && at > 0 && w[at] == '=' && w[at - 1] == '!';
    const size_t keyEnd = differs ? at - 1 : at;
    if (at == std::string::npos || keyEnd == 0) {
      problem = fmt::format("'{}' is not key=value, key!=value or key~text", w);
      return std::nullopt;
    }
    using Test = EventPattern::Field::Test;
    const Test test = differs ? Test::differs : w[at] == '~' ? Test::contains : Test::equals;
    p.fields.push_back({w.substr(0, keyEnd), test, w.substr(at + 1)});
  }
  return p;
}

}  // namespace

bool EventPattern::matches(const std::string& name, const nlohmann::json& fieldsOf) const {
  if (name != ev) return false;
  for (const Field& f : fields) {
    auto it = fieldsOf.find(f.key);
    // A field that is absent fails every test, `!=` included.
    if (it == fieldsOf.end()) return false;
    switch (f.test) {
      case Field::Test::equals:
        if (!equals(*it, f.value)) return false;
        break;
      case Field::Test::differs:
        if (equals(*it, f.value)) return false;
        break;
      case Field::Test::contains:
        if (!it->is_string() ||
            it->get_ref<const std::string&>().find(f.value) == std::string::npos)
          return false;
        break;
    }
  }
  return true;
}

std::string EventPattern::text() const {
  std::string out = ev;
  for (const Field& f : fields) {
    const char* op = f.test == Field::Test::contains  ? "~"
                     : f.test == Field::Test::differs ? "!="
                                                      : "=";
    out += " " + f.key + op + f.value;
  }
  return out;
}

std::optional<Expectation> parseExpectation(bool none, const std::string& text,
                                            std::string& problem) {
  std::istringstream words(text);
  Expectation e;
  e.none = none;
  std::string stopped;
  auto event = readPattern(words, none ? "until" : "within", stopped, problem);
  if (!event) return std::nullopt;
  e.event = std::move(*event);
  if (none) {
    // `stopped` stays empty when the words ran out before `until`.
    if (stopped.empty()) return e;  // for the rest of the run
    std::string rest;
    auto until = readPattern(words, nullptr, rest, problem);
    if (!until) return std::nullopt;
    e.until = std::move(*until);
  } else if (!stopped.empty()) {
    float s = 0;
    std::string extra;
    // Reading `extra` must fail: a further word after the seconds makes the line malformed.
    if (!(words >> s) || !std::isfinite(s) || s < 0 || (words >> extra)) {
      problem = "'within' needs seconds and ends the line";
      return std::nullopt;
    }
    e.within = s;
  }
  return e;
}

void ExpectationWatch::arm(const Expectation& e, int line, double now) {
  armed_.push_back({e, line, now});
}

void ExpectationWatch::see(const std::string& ev, const nlohmann::json& fields, double now) {
  for (Armed& a : armed_) {
    // A settled entry never changes again, so later events cannot undo a result.
    if (a.met || a.failed) continue;
    if (!a.e.none) {
      // An event that comes too late leaves the entry unmet, for broken() to report. Armed at 10
      // with `within 3`, it counts up to 13 plus the slack.
      if (a.e.event.matches(ev, fields) &&
          (!a.e.within || now <= a.since + *a.e.within + engine::Time::wakeSlack))
        a.met = true;
    } else if (a.e.until && a.e.until->matches(ev, fields)) {
      // Tested before the forbidden event, so one event that matches both patterns ends the watch
      // as met.
      a.met = true;
    } else if (a.e.event.matches(ev, fields)) {
      a.failed = true;
    }
  }
}

std::optional<ExpectationWatch::Broken> ExpectationWatch::broken(double now, bool ended) const {
  for (const Armed& a : armed_) {
    if (a.met) continue;
    if (a.e.none) {
      if (a.failed)
        return Broken{a.line, fmt::format("expect-none {}{}: it came", a.e.event.text(),
                                          a.e.until ? " until " + a.e.until->text() : "")};
      continue;
    }
    // The same limit as in see(), slack included, so both agree on what is late.
    const bool late = a.e.within && now > a.since + *a.e.within + engine::Time::wakeSlack;
    if (late || ended)
      return Broken{
          a.line, fmt::format("expect {}{}: not seen", a.e.event.text(),
                              a.e.within ? fmt::format(" within {}", *a.e.within) : std::string())};
  }
  return std::nullopt;
}

}  // namespace app
