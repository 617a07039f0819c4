#pragma once
// What the sounds tell, shown for players who cannot hear them (World::soundCues): a flash where
// TNT goes off, the countdown pulsing through its last ten seconds, a star over a catch worth a
// lot. Under reduced motion the flash holds still instead of flaring and the countdown is drawn
// larger instead of pulsing. None of it touches a rule.

#include <functional>
#include <optional>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace gameplay {

/// On a level's controller object: the TNT flash (subscribed while active) and the countdown.
class SoundCues : public engine::Component {
 public:
  /// The countdown's text, and how many seconds it has left while it counts (none otherwise).
  engine::Ref<engine::Text> txtTime;
  std::function<std::optional<float>()> secondsLeft;
  /// The last seconds that pulse, and how much larger the text grows at a pulse's height.
  static constexpr float kLastSeconds = 10;
  static constexpr float kPulse = 0.25f;

  void HandleTnt(engine::Vec2 _pos);
  void onActivate() override;
  void onDeactivate() override;
  void onUpdate() override;

 private:
  bool enlarged_ = false;
};

/// A picture that stands at its place for `life` seconds and is gone: fading, and unless motion
/// is reduced, growing by `grow` over its life.
class CueMark : public engine::Component {
 public:
  float life = 0.6f;
  float grow = 0;
  void onUpdate() override;

 private:
  float age_ = 0;
  float startScale_ = 0;
};

/// The star over a catch worth a lot (where the rich grab sound plays), when cues are on.
void markRichCatch(engine::World& world, engine::Vec3 at);

}  // namespace gameplay
