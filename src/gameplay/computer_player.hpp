#pragma once
// ComputerPlayer: a player of the two-player match played by the game. It plays through the
// same inputs a person would use (it presses its player's throw key) and reads only what a
// person sees on the screen: the hook's angle and whether it hangs at rest, and the items lying
// in the field with their kinds (a kind's worth and weight are what a player learns by playing;
// a money bag's draw is unknown, so it counts as the middle of its range).
//
// It chooses the item worth most for the seconds it costs (the wait for the swing, the way out
// and the reel home), waits for the swing to come round and presses with a reaction delay and an
// aiming error of its strength: a strong player anticipates the swing and aims closely, a weak
// one reacts late and misses by more.

#include <optional>
#include <vector>

#include "core/enums.hpp"
#include "core/tuning.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace gameplay {

class Module_Holder;

/// How a computer player plays: a strength of the rules, or a player of the tools that presses
/// at random moments instead of looking.
struct Skill : core::ComputerStrength {
  float tapsPerSecond = 0;  // > 0: ignores the field and presses at random moments instead
};

enum class Strength { easy, normal, hard };
/// The skill of each strength, as `rules` tell it; the delay and the error grow from hard to easy.
Skill skillOf(Strength strength, const core::Tuning::Computer& rules);

/// One item as a player sees it: where it lies, how big it is, and what its kind is known to
/// be worth and to weigh (reel speed).
struct SeenItem {
  engine::Vec2 at;
  float radius = 0.25f;
  float worth = 0;
  float reelSpeed = 1;
  bool tnt = false;
};

/// The field as the player of one hook sees it.
struct Sight {
  engine::Vec2 rest;                    // where the rope starts
  float angle = 0;                      // the hook's angle now, degrees (counter-clockwise)
  float swingSpeed = 0;                 // degrees a second, signed: + turns counter-clockwise
  float minAngle = -60, maxAngle = 60;  // how far the swing has been seen to go
  float outSpeed = 5;                   // how fast the hook travels out (watched)
  float clawRadius = 0.18f;
  std::vector<SeenItem> items;
};

/// A shot: the angle to press at and what it is worth a second.
struct Shot {
  float angle = 0;
  float worthPerSecond = 0;
  float worth = 0;
};

/// The angle at which a throw from `sight.rest` goes in a straight line to `to`.
float aimAngle(engine::Vec2 rest, engine::Vec2 to);
/// The item a throw at `angle` reaches first, by index, if any.
std::optional<size_t> firstHit(const Sight& sight, float angle);
/// How a player who reads the field weighs a shot beyond the item it brings home.
struct FieldReading {
  float blastRadius = 0;   // a TNT takes everything nearer than this with it
  float openingShare = 0;  // share of a prize's worth that clearing its way is worth
  float aimError = 0;      // its own aim: a TNT this close to the line may go off
};

/// The best shot in sight (by worth a second, or by worth alone), or none when nothing
/// reachable is worth anything. With `reading`, a shot at a blocker in front of a prize counts
/// a share of the prize, a TNT is set off when what it clears is worth more than what it
/// destroys, and a shot that a small miss turns into a costly blast is marked down.
std::optional<Shot> bestShot(const Sight& sight, bool byValueOnly,
                             const FieldReading* reading = nullptr);

class ComputerPlayer : public engine::Component {
 public:
  /// The hook it plays (watched as it hangs on screen; never driven directly).
  engine::Ref<Module_Holder> hook;
  /// The keys its player throws and drops a bomb with.
  engine::Key throwKey = engine::Key::down;
  engine::Key bombKey = engine::Key::up;
  /// The rules of play it reads the worth of a bag and its pace of looking from.
  core::Tuning::Computer rules = core::builtInTuning().computer;
  Skill skill = skillOf(Strength::normal, rules);

  /// What the player sees now.
  Sight look() const;

  void onUpdate() override;
  void onActivate() override;

 private:
  void plan(const Sight& sight);
  /// Whether the hook is reeling in something hardly worth anything that takes long to come.
  bool reelsSlowJunk(const Module_Holder& h) const;

  std::optional<float> target_;    // the angle it means to press at
  std::optional<double> pressAt_;  // when the decided press goes out (game time)
  bool released_ = true;
  bool bombed_ = false;  // a bomb has been asked for the catch now coming home
  float lastAngle_ = 0;
  float swingSpeed_ = 0;
  bool seenAngle_ = false;
  float minSeen_ = 0, maxSeen_ = 0;
  double replanAt_ = 0;
};

}  // namespace gameplay
