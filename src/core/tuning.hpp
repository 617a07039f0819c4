#pragma once
// Tuning: the numbers that set how the game plays and are no item's own (those live in the item
// definitions): the hook's speeds and reach, where the two winches stand, and how each strength
// of the computer player plays. They are read from the content file rules.json, which the
// balance bots and the level tools read too, so each number is written in that one file. The game
// carries a copy of the file as built: a field missing or wrong in the content's copy keeps the
// built-in value, after a log line naming it.

#include <string>

namespace engine {
class Resources;
}

namespace core {

/// How one strength of the computer player plays.
struct ComputerStrength {
  float reaction = 0;          // seconds from deciding to pressing, on average
  float jitter = 0;            // the reaction varies by up to this many seconds either way
  float lead = 0;              // share of its own reaction that it anticipates (1 aims ahead fully)
  float aimError = 0;          // degrees: the aimed angle misses by up to this either way
  bool byValueOnly = false;    // chooses by worth alone, not worth for the time it costs
  bool usesBombs = false;      // drops a slow, nearly worthless catch with a bomb
  bool readsTheField = false;  // counts what a TNT would destroy and what a blocker hides
};

struct Tuning {
  struct Hook {
    float swingSpeed = 0;  // degrees a second
    float moveSpeed = 0;   // out and back empty, world units a second
    float restY = 0;       // the rest point's height in the field
    float clawReach = 0;   // from the rest point to the centre of the claw's circle
    float clawRadius = 0;
    float swingLimit = 0;  // degrees either side where the claw meets a limit
  } hook;
  struct TwoPlayers {
    float winchX = 0;                          // each winch stands this far from the middle
    float fairShareMin = 0, fairShareMax = 0;  // a half's share of a field's worth
  } twoPlayers;
  struct Computer {
    float bagWorth = 0;          // a money bag's worth to someone who cannot see inside
    float replanSeconds = 0;     // between two looks at the whole field for a better target
    float wholeSwing = 0;        // a swing seen going less far (degrees) is not yet seen whole
    float slowCatchSeconds = 0;  // a catch that takes longer than this to reel home is slow
    float worthlessCatch = 0;    // a catch worth at most this is not worth a slow reel
    float blastRadius = 0;       // how far a TNT's blast reaches, as a player learns it
    float openingShare = 0;      // share of a hidden prize's worth that clearing it is worth
    ComputerStrength easy, normal, hard;
  } computer;
};

/// The tuning as built into the game (the rules.json it was built with).
const Tuning& builtInTuning();
/// The tuning of the content in `resources` ("rules.json"), the built-in values standing in for
/// whatever is missing or wrong there (each said in the log).
Tuning loadTuning(const engine::Resources& resources);
/// The same from a text already read, named `file` in log lines.
Tuning parseTuning(const std::string& text, const std::string& file);

}  // namespace core
