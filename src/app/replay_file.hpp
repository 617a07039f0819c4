#pragma once
// A replay: everything needed to play one level again exactly, as a text file. The format is
// described in the README ("Replays"); in short:
//
//   tarnwick-replay 1 game=0.9.0 content=4f0c2a9e1b7d3365 scene=Gameplay level=3 mode=descovery
//       seed=1234 items=BOMB:3,CLOCK:3,LUCKY_LOVER:0,GOLD_WATER:0,DIAMOND_WATER:0,ZIPPER:0,BOOK:0
//   121 down 361 1020
//   123 up 361 1020
//   123 check score=0 time=58.0000 items=14 hooks=... rng=... world=...
//   300 check ...
//   1870 end score=812 ...
//
// (the header is one line). Steps count from the level's scene being built; inputs apply before
// their step, checks are the state after it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// Named state values, in a fixed order: what a check compares.
using StateFields = std::vector<std::pair<std::string, std::string>>;

struct ReplayHeader {
  static constexpr int kFormat = 1;
  int format = kFormat;
  std::string game;     // the version of the game that made it
  std::string content;  // contentHash() of what the game played with
  std::string scene;    // Gameplay or Gameplay_Multiplayer
  int level = 1;        // as the player sees it, from 1
  std::string mode;     // the player's mode value name
  std::string date;     // the day of a daily challenge (YYYY-MM-DD), else empty
  /// The game-speed assist's pace (1, 0.85, 0.7): how much real time each step stood for. The
  /// steps themselves are the same at any pace.
  double speed = 1;
  uint64_t seed = 0;  // where the random source stood as the scene was built
  /// The support items the player carried in: value names and counts.
  std::vector<std::pair<std::string, int>> items;
};

struct ReplayLine {
  int step = 0;
  std::string kind;  // an input ("down", "key", …), "check" or "end"
  std::string rest;  // its arguments, or for checks the fields as name=value
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayLine> lines;  // in step order
  /// The step after which the level was over (the last line's step).
  int lastStep() const { return lines.empty() ? 0 : lines.back().step; }
};

/// The text of `replay`, ending in a newline.
std::string writeReplay(const Replay& replay);
/// Reads a replay; on a malformed file returns nothing and sets `error` to one line naming the
/// line and what is wrong with it. A replay of another format version is refused here.
std::optional<Replay> parseReplay(const std::string& text, std::string& error);

/// "a=1 b=2" from fields, and back (nothing on a malformed field).
std::string joinFields(const StateFields& fields);
std::optional<StateFields> splitFields(const std::string& text);

}  // namespace app
