/*
 * Turns a snapshot of one hook and the items around it into timed key presses. The free functions
 * work on the snapshot alone: they find what a straight throw meets first, estimate its worth and
 * cost in seconds, and pick the best angle. The component takes a fresh snapshot on each update
 * while the hook may run, adds the swing speed it measured between updates, and keeps a target
 * angle until the swing nears it. Then a press time is fixed, and the key goes down once that time
 * is reached. A pressed key is let go at the start of the next update, before anything else is
 * decided.
 */
#include "gameplay/computer_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/areas.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/module_holder.hpp"
#include "gameplay/play_field.hpp"
#include "gameplay/the_item.hpp"

namespace gameplay {
namespace {

using ITEMS = core::TheEnumManager::ITEMS;

// Angle 0 points straight down and positive angles lean towards +x, so 90 gives (1, 0). aimAngle
// is the inverse and must keep the same convention.
engine::Vec2 direction(float angleDegrees) {
  float a = angleDegrees * engine::kDegToRad;
  return {std::sin(a), -std::cos(a)};
}

/// Seconds until the swing, going as it goes now, points at `angle`.
float swingWait(const Sight& s, float angle) {
  float speed = std::abs(s.swingSpeed);
  if (speed <= 0) return 0;
  // The range is widened to hold the current angle, so neither leg of the wait can come out
  // negative.
  float lo = std::min(s.minAngle, s.angle), hi = std::max(s.maxAngle, s.angle);
  angle = std::clamp(angle, lo, hi);
  // A target already passed costs the way to the turning point and back. At 10 degrees, moving at
  // +50 a second with a limit of 60, a target of 0 takes (50 + 60) / 50 = 2.2 seconds.
  if (s.swingSpeed > 0)
    return (angle >= s.angle ? angle - s.angle : (hi - s.angle) + (hi - angle)) / speed;
  return (angle <= s.angle ? s.angle - angle : (s.angle - lo) + (angle - lo)) / speed;
}

}  // namespace

Skill skillOf(Strength strength, const core::Tuning::Computer& rules) {
  Skill s;
  switch (strength) {
    case Strength::hard:
      // Only the base part is assigned, so tapsPerSecond keeps its default of 0 and the player
      // aims instead of tapping at random.
      static_cast<core::ComputerStrength&>(s) = rules.hard;
      break;
    case Strength::normal:
      static_cast<core::ComputerStrength&>(s) = rules.normal;
      break;
    case Strength::easy:
      static_cast<core::ComputerStrength&>(s) = rules.easy;
      break;
  }
  return s;
}

float aimAngle(engine::Vec2 rest, engine::Vec2 to) {
  return std::atan2(to.x - rest.x, rest.y - to.y) / engine::kDegToRad;
}

std::optional<size_t> firstHit(const Sight& sight, float angle) {
  engine::Vec2 d = direction(angle);
  std::optional<size_t> best;
  float bestAlong = 0;
  for (size_t i = 0; i < sight.items.size(); ++i) {
    const SeenItem& item = sight.items[i];
    engine::Vec2 rel{item.at.x - sight.rest.x, item.at.y - sight.rest.y};
    // The offset is split into the distance along the throw and the distance to the side of it. An
    // item is met when it lies ahead and its side distance is less than its radius plus the
    // claw's; the smallest distance along wins.
    float along = rel.x * d.x + rel.y * d.y;
    float across = std::abs(rel.x * d.y - rel.y * d.x);
    if (along <= 0 || across >= item.radius + sight.clawRadius) continue;
    if (!best || along < bestAlong) {
      best = i;
      bestAlong = along;
    }
  }
  return best;
}

namespace {

/// The items a blast at TNT `first` takes, chaining from TNT to TNT.
std::vector<size_t> blastOf(const Sight& sight, size_t first, float radius) {
  std::vector<size_t> gone{first};
  // The list grows while it is walked, which is what carries the blast from one TNT to the next.
  // An index is used because push_back may move the elements, and the search for duplicates makes
  // the loop end.
  for (size_t k = 0; k < gone.size(); ++k) {
    const SeenItem& b = sight.items[gone[k]];
    if (!b.tnt) continue;
    for (size_t i = 0; i < sight.items.size(); ++i) {
      float dx = sight.items[i].at.x - b.at.x, dy = sight.items[i].at.y - b.at.y;
      if (std::find(gone.begin(), gone.end(), i) == gone.end() &&
          dx * dx + dy * dy < radius * radius)
        gone.push_back(i);
    }
  }
  return gone;
}

float worthOf(const Sight& sight, const std::vector<size_t>& items) {
  float sum = 0;
  for (size_t i : items) sum += sight.items[i].worth;
  return sum;
}

/// The field without `gone`.
Sight without(const Sight& sight, const std::vector<size_t>& gone) {
  Sight rest = sight;
  rest.items.clear();
  for (size_t i = 0; i < sight.items.size(); ++i)
    if (std::find(gone.begin(), gone.end(), i) == gone.end()) rest.items.push_back(sight.items[i]);
  return rest;
}

/// What a shot that first meets item `hit`, aimed at `candidate`, is worth to one who reads the
/// field: the catch, a share of the prize it uncovers, less what a blast would destroy.
float readWorth(const Sight& sight, size_t hit, size_t candidate, float angle,
                const FieldReading& r) {
  const SeenItem& item = sight.items[hit];
  std::vector<size_t> gone =
      item.tnt ? blastOf(sight, hit, r.blastRadius) : std::vector<size_t>{hit};
  float worth = item.tnt ? -worthOf(sight, gone) : item.worth;
  // The aimed item is blocked by the one hit. The same line is tried again with the blocker gone:
  // a TNT that destroys 50 and opens the way to 600 at a share of 0.5 is worth -50 + 300 = 250.
  if (candidate != hit) {
    Sight after = without(sight, gone);
    if (auto next = firstHit(after, angle); next && !after.items[*next].tnt)
      worth += r.openingShare * after.items[*next].worth;
  }
  // A miss by its usual error that meets a TNT first costs what that blast destroys.
  for (float miss : {-r.aimError, r.aimError}) {
    // Each side of the aim is checked separately and takes off half of what its blast would
    // destroy, so a blast worth 200 costs 100.
    auto near = firstHit(sight, angle + miss);
    if (near && *near != hit && sight.items[*near].tnt)
      worth -= 0.5f * worthOf(sight, blastOf(sight, *near, r.blastRadius));
  }
  return worth;
}

}  // namespace

std::optional<Shot> bestShot(const Sight& sight, bool byValueOnly, const FieldReading* reading) {
  std::optional<Shot> best;
  for (size_t c = 0; c < sight.items.size(); ++c) {
    float angle = aimAngle(sight.rest, sight.items[c].at);
    if (angle < sight.minAngle || angle > sight.maxAngle) continue;
    auto hit = firstHit(sight, angle);
    if (!hit) continue;
    // Worth and travel are those of the item actually hit, which may not be the one aimed at.
    const SeenItem& item = sight.items[*hit];
    float worth = reading ? readWorth(sight, *hit, c, angle, *reading) : item.worth;
    if (worth <= 0) continue;
    float dx = item.at.x - sight.rest.x, dy = item.at.y - sight.rest.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    // A TNT sends the hook home at its own speed.
    float back = item.tnt ? sight.outSpeed : item.reelSpeed;
    // The floors keep a zero speed from dividing by zero. A wait of 1 second, a distance of 4, 5
    // out and 2 back make 1 + 0.8 + 2 = 3.8 seconds, so a worth of 380 scores 100 a second.
    float seconds = swingWait(sight, angle) + distance / std::max(sight.outSpeed, 0.1f) +
                    distance / std::max(back, 0.1f);
    Shot shot{angle, worth / std::max(seconds, 0.01f), worth};
    bool better = !best || (byValueOnly ? shot.worth > best->worth
                                        : shot.worthPerSecond > best->worthPerSecond);
    if (better) best = shot;
  }
  return best;
}

Sight ComputerPlayer::look() const {
  Sight s;
  const Module_Holder* h = hook.get();
  if (!h) return s;
  if (h->_rootTran) {
    engine::Vec3 r = h->_rootTran->worldPosition();
    s.rest = {r.x, r.y};
  }
  s.angle = h->_euler.z;
  s.outSpeed = h->_speedMove;
  if (auto* claw = h->object().get<engine::CircleArea>()) s.clawRadius = claw->worldRadius();
  // The default limits stand until the watched swing is wide enough; limits taken from the first
  // few angles would rule out nearly every shot.
  if (seenAngle_ && maxSeen_ - minSeen_ >= 2 * rules.wholeSwing) {
    s.minAngle = minSeen_;
    s.maxAngle = maxSeen_;
  }
  LevelConfig* level = LevelConfig::Instance.get();
  if (!level) return s;
  std::vector<engine::Object*> stack{&level->object()};
  while (!stack.empty()) {
    engine::Object* o = stack.back();
    stack.pop_back();
    // Children are queued before the object itself is tested, so items below a plain object are
    // still found.
    for (auto& child : o->children()) stack.push_back(child.get());
    TheItem* item = o->get<TheItem>();
    if (!item || !item->DATA || !o->activeInScene() || o->leaving()) continue;
    engine::Vec3 p = o->worldPosition();
    SeenItem seen;
    seen.at = {p.x, p.y};
    seen.radius = item->DATA->fRadius;
    seen.reelSpeed = item->DATA->fSpeed;
    switch (item->DATA->eItem) {
      case ITEMS::random_bag:
        seen.worth = rules.bagWorth;
        break;
      case ITEMS::tnt:
        seen.worth = 0;  // nothing to carry home, and it blows up what lies near
        seen.tnt = true;
        break;
      default:
        seen.worth = static_cast<float>(item->DATA->iValue);
    }
    s.items.push_back(seen);
  }
  return s;
}

bool ComputerPlayer::reelsSlowJunk(const Module_Holder& h) const {
  const ItemsData* carried = h.CURRENT_ITEM.get();
  if (h._moveForward || !carried || !h._rootTran) return false;
  float worth =
      carried->eItem == ITEMS::random_bag ? rules.bagWorth : static_cast<float>(carried->iValue);
  engine::Vec3 home = h._rootTran->worldPosition();
  float dx = h._currentPos.x - home.x, dy = h._currentPos.y - home.y;
  // The time left on the way home at the current reel speed: 4 units at 0.5 take 8 seconds.
  float seconds = std::sqrt(dx * dx + dy * dy) / std::max(h.fCurrentSpeed, 0.1f);
  return worth <= rules.worthlessCatch && seconds > rules.slowCatchSeconds;
}

void ComputerPlayer::onActivate() {
  bombed_ = false;
  target_.reset();
  pressAt_.reset();
  // The next update then restarts the seen limits and measures no speed against an angle from
  // before the pause.
  seenAngle_ = false;
}

void ComputerPlayer::plan(const Sight& sight) {
  replanAt_ = world().time().time + rules.replanSeconds;
  const FieldReading reading{rules.blastRadius, rules.openingShare, skill.aimError};
  auto shot = bestShot(sight, skill.byValueOnly, skill.readsTheField ? &reading : nullptr);
  if (!shot) {
    target_.reset();
    return;
  }
  // The error is drawn once per plan and becomes part of the target, so the aim does not tremble
  // from update to update.
  float miss = skill.aimError > 0 ? world().random().range(-skill.aimError, skill.aimError) : 0;
  target_ = shot->angle + miss;
}

void ComputerPlayer::onUpdate() {
  engine::Input& in = world().input();
  if (!released_) {
    in.releaseKey(throwKey);
    in.releaseKey(bombKey);
    released_ = true;
  }
  Module_Holder* h = hook.get();
  PlayField* field = PlayField::Instance.get();
  if (!h || !field || !field->HookMayRun(*h)) return;  // the match stands still

  float dt = world().time().deltaTime;
  double now = world().time().time;
  Sight sight = look();
  // An unchanged angle keeps the last measured speed rather than setting it to zero.
  if (seenAngle_ && dt > 0 && sight.angle != lastAngle_)
    swingSpeed_ = (sight.angle - lastAngle_) / dt;
  sight.swingSpeed = swingSpeed_;
  minSeen_ = seenAngle_ ? std::min(minSeen_, sight.angle) : sight.angle;
  maxSeen_ = seenAngle_ ? std::max(maxSeen_, sight.angle) : sight.angle;
  lastAngle_ = sight.angle;
  seenAngle_ = true;

  auto press = [&] {
    in.pressKey(throwKey);
    released_ = false;
    target_.reset();
    pressAt_.reset();
  };
  if (!h->atRest()) {
    target_.reset();
    pressAt_.reset();
    // bombed_ limits this to one press per catch; it is cleared when the hook is at rest again.
    if (skill.usesBombs && !bombed_ && reelsSlowJunk(*h)) {
      in.pressKey(bombKey);
      released_ = false;
      bombed_ = true;
    }
    return;
  }
  bombed_ = false;
  if (skill.tapsPerSecond > 0) {
    // The chance is scaled by the step, so the average rate does not depend on step length: 2 taps
    // a second at a step of 0.02 gives 0.04 per update.
    if (world().random().range(0.0f, 1.0f) < skill.tapsPerSecond * dt) press();
    return;
  }
  if (!pressAt_) {
    if (!target_ || now >= replanAt_) plan(sight);
    if (!target_ || sight.swingSpeed == 0) return;
    // The hook turns once more before it reads this frame's press.
    float next = sight.angle + sight.swingSpeed * dt;
    // Seconds until the swing reaches the target, negative when it is moving away, in which case
    // the player waits for it to return. With target 20, angle 10, speed 50 and dt 0.02, next is
    // 11 and toGo is 0.18.
    float toGo = (*target_ - next) / sight.swingSpeed;
    // The lead decides how much of the reaction delay is anticipated. With a reaction of 0.2, a
    // lead of 1 starts the delay up to 0.22 seconds ahead; a lead of 0 starts it within one step
    // of the target, and the press comes about 10 degrees late at speed 50.
    if (toGo < 0 || toGo > skill.lead * skill.reaction + dt) return;
    float delay = skill.reaction;
    if (skill.jitter > 0) delay += world().random().range(-skill.jitter, skill.jitter);
    // Once set, the press time stands and no new plan is made. The clamp keeps jitter from putting
    // it in the past.
    pressAt_ = now + std::max(0.0f, delay);
  }
  // The small tolerance keeps rounding in the summed times from delaying the press by a whole
  // update.
  if (now + 1e-6 >= *pressAt_) press();
}

}  // namespace gameplay
