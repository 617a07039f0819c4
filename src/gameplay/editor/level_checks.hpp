#pragma once
// The checks a level maker sees while editing. A block names something the game would break on
// (an item the claw rests in or that lies on another, one outside the field or out of the
// swing's reach, a level that cannot end by catching everything, a clock under 10 seconds): the
// level cannot be saved until it is mended. A warning names a balance fault that plays but plays
// badly: three catches that would win, a TNT chain that blows up much of the worth, a field whose
// worth lies mostly on one winch's side for two players.

#include <string>
#include <vector>

#include "core/tuning.hpp"
#include "gameplay/level_file.hpp"

namespace gameplay::editor {

/// The shortest clock a level may have, seconds.
inline constexpr int kShortestTime = 10;
/// Shares of the total above which a warning is given.
inline constexpr float kTopThreeShare = 0.30f;
inline constexpr float kTntChainShare = 0.30f;
inline constexpr float kWinchHalfShare = 0.55f;

struct Finding {
  enum class Kind {
    // blocks
    overlapsClaw,
    overlapsItem,
    outsideField,
    unreachable,
    cannotEnd,
    timeTooShort,
    // warnings
    topThreeWin,
    tntChain,
    oneSided,
  };
  Kind kind;
  /// The items it concerns, by index in the layout (none for the level as a whole).
  std::vector<size_t> items;
  /// One line for the maker.
  std::string text;

  bool blocks() const { return kind <= Kind::timeTooShort; }
};

/// Every finding of `layout`, blocks first, each kind in item order, for a hook of `hook`'s
/// figures (the claw at rest, its reach and its swing).
std::vector<Finding> checkLevel(const LevelLayout& layout,
                                const core::Tuning::Hook& hook = core::builtInTuning().hook);
/// The first finding that blocks a save (and a play or a check), or null.
const Finding* firstBlock(const std::vector<Finding>& findings);
/// Whether any finding blocks a save.
bool blocksSave(const std::vector<Finding>& findings);

}  // namespace gameplay::editor
