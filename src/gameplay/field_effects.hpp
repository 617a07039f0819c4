#pragma once
// The field's motion and short-lived effects: the bomb the player throws at the hook, the
// swimming of fish, timed removal, removal on request, and a gliding text; plus the two small
// appearance animations of the head-up display.

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace gameplay {

/// The bomb of the bomb support item: flies to the hook at 10 units a second, following it,
/// and on arrival plays the explosion, posts OnPlayerBombExplosion, leaves an explosion effect
/// and removes itself. Trace: `bomb.hit` on arrival.
class TheBomb : public engine::Component {
 public:
  static constexpr float kSpeed = 10.0f;
  engine::Object* m_tranform = nullptr;
  engine::Ref<engine::Object> m_target;
  bool bAllowMove = false;
  /// Hits only the hook it flies at instead of posting the event every hook hears (a field with
  /// a hook for each player).
  bool bHitsTargetOnly = false;

  /// Puts the bomb at `_posBegin` (z 0) and launches it at `_target`.
  void SetBomb(engine::Vec2 _posBegin, engine::Object* _target);

  void onCreate() override;
  void onUpdate() override;
};

/// Swims from side to side across the field at a random height, turning at the walls named
/// "Left" and "Right"; mirrored (rotation 180 about the vertical axis) while heading left.
class Module_FishingMove : public engine::ContactListener {
 public:
  engine::Object* m_tranform = nullptr;
  /// Units a second; scaled once by a random 0.8..1.0 when swimming starts.
  float _speed = 2.0f;
  engine::Vec3 _newPosition;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onContact(engine::Object& other) override;
};

/// What a TimeLife does when its time is up.
enum class TYPE { Destroy, Active };

/// Removes (Destroy) or switches off (Active) its object fTimeLife seconds after the object
/// becomes active; switched on again, it counts afresh.
class TimeLife : public engine::Component {
 public:
  TYPE eType = TYPE::Destroy;
  float fTimeLife = 1;
  float fCountTime = 0;
  engine::Object* _gameobject = nullptr;

  void onCreate() override;
  void onActivate() override;
  void onUpdate() override;
};

/// Removes its object when asked (the end of an animation, a control).
class Module_Destroy : public engine::Component {
 public:
  void Function_Destroy();
};

/// A text (or, without one, a picture) that glides toward `_endPosition`, covering 3 × frame
/// time of the remaining way each frame and fading with sin(distance / _distance), and removes
/// itself within 0.1 of the end. Positions are those of its own placement: world units in the
/// field, canvas pixels on a canvas.
class TextCoinEffect : public engine::Component {
 public:
  engine::Vec3 _endPosition;
  /// Distance scale of the fade; must be above 0.
  float _distance = 1;
  float _time = 0;  // not used

  void onUpdate() override;
};

/// The appearance of the score gain text: each time its object becomes active it grows from
/// small, rises by `rise` pixels and fades out over `duration` seconds.
class ScoreGainAnimation : public engine::Component {
 public:
  float duration = 1.0f;
  float rise = 40;

  void onActivate() override;
  void onUpdate() override;

 private:
  float clock_ = 0;
  engine::Vec3 home_;
  bool homeTaken_ = false;
};

/// A picture effect that drifts upward and fades over `duration` seconds (the clock's "+15").
class EffectRise : public engine::Component {
 public:
  float duration = 1.0f;
  float speed = 0.8f;  // world units a second

  void onActivate() override;
  void onUpdate() override;

 private:
  float clock_ = 0;
};

}  // namespace gameplay
