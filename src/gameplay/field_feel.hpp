#pragma once
// The field's feel, none of it touching a rule: a short shake of the view when TNT goes off,
// and small bursts of specks (sparkles when a prize is grabbed, dust where the claw hits a wall).
// With reduced motion (World::reducedMotion) the view holds still and no sparkles fly; dust
// stays, since it marks where the claw turned.

#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace gameplay {

/// Shakes the main camera for a moment on every TNT blast (subscribed while active), a few
/// pixels and dying away; the view is put back where it was when the shake ends or the
/// component goes.
class ScreenShake : public engine::Component {
 public:
  float seconds = 0.3f;
  float pixels = 6.0f;

  /// Starts (or restarts) a shake, unless motion is reduced.
  void Shake();
  void HandleTnt(engine::Vec2 _pos);

  void onActivate() override;
  void onDeactivate() override;
  void onUpdate() override;

 private:
  float left_ = 0;
  engine::Vec2 rest_;
  bool shaking_ = false;
};

/// How a burst looks. `rise` pushes the specks up (sparkles) or, negative, lets them sink
/// (dust).
struct Specks {
  std::string picture;
  int count = 6;
  float speed = 1.6f;  // world units a second at the start
  float rise = 0.0f;   // world units a second, added upward
  float life = 0.45f;
  float size = 0.25f;  // world units
  int order = 20;
};

/// A burst of specks flying out from its object's position, slowing and fading, after which
/// the object removes itself.
class SpeckBurst : public engine::Component {
 public:
  Specks look;

  void onStart() override;
  void onUpdate() override;

 private:
  struct Speck {
    engine::Object* object;
    engine::Vec2 velocity;
  };
  std::vector<Speck> specks_;
  float age_ = 0;
};

/// Sparkles where a prize is grabbed: nothing under reduced motion.
void spawnSparkles(engine::World& world, engine::Vec3 at);
/// A puff of dust where the claw hits a wall.
void spawnDust(engine::World& world, engine::Vec3 at);

}  // namespace gameplay
