#pragma once
// Expectations in automation scripts: what the trace must (or must not) show from a line on,
// checked by the binary as the run goes.
//
//   expect EV [key=value | key!=value | key~text]… [within S]
//       an event EV with those fields comes within S seconds of real time (without `within`,
//       before the run ends)
//   expect-none EV [key=value | key!=value | key~text]… [until EV2 [field]…]
//       no event EV with those fields comes before the next event EV2 with its fields (without
//       `until`, or when EV2 never comes, before the end of the run)
//
// `key=value` asks for the field to equal value (a number, true or false when the field is one,
// else the text); `key!=value` for the field to be there with any other value (so
// `expect-none board gems!=5` says every board shows 5); `key~text` for the field's text to contain
// text. An expectation watches from its own line on, so it stands before the command that should
// cause the event.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// An event name and the fields it must have.
struct EventPattern {
  struct Field {
    enum class Test { equals, differs, contains };  // `=`, `!=`, `~`
    std::string key;
    Test test = Test::equals;
    std::string value;
  };
  std::string ev;
  std::vector<Field> fields;

  bool matches(const std::string& ev, const nlohmann::json& fields) const;
  /// The pattern as the script writes it.
  std::string text() const;
};

struct Expectation {
  bool none = false;                  // expect-none
  EventPattern event;                 // what must (or must not) come
  std::optional<float> within;        // expect: seconds of real time
  std::optional<EventPattern> until;  // expect-none: where the watch ends (none: the run's end)
};

/// Parses the words after `expect` (none false) or `expect-none` (none true); nothing and a
/// `problem` on a malformed line.
std::optional<Expectation> parseExpectation(bool none, const std::string& words,
                                            std::string& problem);

/// The expectations armed so far and what the trace has shown them.
class ExpectationWatch {
 public:
  /// Starts watching `e`, written on `line`, at real time `now`.
  void arm(const Expectation& e, int line, double now);
  /// An event as the trace writes it, at real time `now`.
  void see(const std::string& ev, const nlohmann::json& fields, double now);
  struct Broken {
    int line = 0;
    std::string what;  // "expect scene name=Menu within 3: not seen"
  };
  /// The first broken expectation by real time `now`, if any; at the end of the run (`ended`)
  /// an expectation still waiting is broken too.
  std::optional<Broken> broken(double now, bool ended) const;

 private:
  struct Armed {
    Expectation e;
    int line = 0;
    double since = 0;
    bool met = false;     // expect: seen in time; expect-none: its `until` came
    bool failed = false;  // expect-none: the event came before `until`
  };
  std::vector<Armed> armed_;
};

}  // namespace app
