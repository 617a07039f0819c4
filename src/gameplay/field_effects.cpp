/*
 * Moves, fades and ends the field's temporary objects and keeps its fish swimming. Each component
 * advances by the frame's delta time, so its pace does not depend on the frame rate. The bomb
 * waits for SetBomb and then chases its target until it arrives; the swimmers steer for a far
 * point and are turned by wall contacts. The timed effects restart their clocks on activation, so
 * switching such an object off and on replays its timing.
 */
#include "gameplay/field_effects.hpp"

#include <algorithm>
#include <cmath>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/module_holder.hpp"
#include "gameplay/play_field.hpp"

namespace gameplay {
namespace {

/// Sets the alpha of the object's text colour, or of its picture when it has no text.
void setAlpha(engine::Object& o, float alpha) {
  // Only the first of the three that is found changes, so an object with both a text and a sprite
  // keeps its sprite's alpha.
  if (auto* text = o.get<engine::Text>())
    text->color.a = alpha;
  else if (auto* sprite = o.get<engine::Sprite>())
    sprite->color.a = alpha;
  else if (auto* image = o.get<engine::Image>())
    image->color.a = alpha;
}

}  // namespace

// --- TheBomb --------------------------------------------------------------------------------

void TheBomb::onCreate() {
  m_tranform = &object();
}

// Must be called before the bomb does anything: until bAllowMove is set here, onUpdate returns at
// once.
void TheBomb::SetBomb(engine::Vec2 _posBegin, engine::Object* _target) {
  m_tranform->setWorldPosition({_posBegin.x, _posBegin.y, 0});
  m_target = _target;
  bAllowMove = true;
}

void TheBomb::onUpdate() {
  if (!bAllowMove) return;
  engine::Object* target = m_target.get();
  if (!target) {
    // Only launched at the hook, which lives as long as the scene; nothing left to reach.
    engine::log::warn("bomb: its target is gone; the bomb is removed");
    bAllowMove = false;
    object().remove();
    return;
  }
  // The target's position is read afresh each frame, so the bomb follows a moving hook. A frame of
  // 0.02 s allows a step of 0.2 units.
  engine::Vec3 to = target->worldPosition();
  engine::Vec3 at =
      engine::moveTowards(m_tranform->worldPosition(), to, kSpeed * world().time().deltaTime);
  m_tranform->setWorldPosition(at);
  if ((at - to).length() > 0.00001f) return;
  // Cleared before the hit is reported, so that a further update cannot report the same bomb
  // twice.
  bAllowMove = false;
  audio::TheSoundManager::Play(audio::TheSoundManager::SOUND::sfx_explosion);
  world().trace().emit("bomb.hit");
  // A target without a Module_Holder leaves this null, and the hit then goes out as the shared
  // event even when bHitsTargetOnly is set.
  Module_Holder* aimedAt = bHitsTargetOnly ? target->get<Module_Holder>() : nullptr;
  if (aimedAt)
    aimedAt->HitPlayerBomb();
  else
    core::ThEventManager::PostEvent_OnPlayerBombExplosion();
  if (auto* field = PlayField::Instance.get()) field->ExplosionEffect(at);
  object().remove();
}

// --- Module_FishingMove ---------------------------------------------------------------------

namespace {

/// Faces right (unturned) or left (turned 180 about the vertical axis). The picture is drawn
/// mirrored while the object is turned.
void face(engine::Object& o, bool left) {
  o.euler = left ? engine::Vec3{0, 180, 0} : engine::Vec3{0, 0, 0};
  if (auto* sprite = o.get<engine::Sprite>()) sprite->flipX = left;
}

}  // namespace

void Module_FishingMove::onCreate() {
  m_tranform = &object();
}

void Module_FishingMove::onStart() {
  // The draws come in the order side, height, speed from the world's random source. Adding or
  // reordering one changes what later draws give the level.
  auto& random = world().random();
  int d = random.range(0, 1);
  int h = random.range(-5, 4);
  if (d == 1) {
    _newPosition = {10, static_cast<float>(h), 0};
    face(*m_tranform, false);
  } else {
    _newPosition = {-10, static_cast<float>(h), 0};
    face(*m_tranform, true);
  }
  // Scaled in place, so the default 2.0 becomes 1.6 to 2.0 and stays so for the swimmer's life;
  // turning at a wall does not draw it again.
  _speed *= random.range(0.8f, 1.0f);
}

void Module_FishingMove::onUpdate() {
  // A paused level holds its swimmers still: a player must not aim, pause and wait for a fish
  // to swim into the line.
  if (auto* field = PlayField::Instance.get(); field && field->Paused()) return;
  m_tranform->setWorldPosition(engine::moveTowards(m_tranform->worldPosition(), _newPosition,
                                                   _speed * world().time().deltaTime));
}

// Turning depends on touching a wall, not on reaching _newPosition: a swimmer that got to x 10 or
// -10 without a contact would stay there. Each turn also draws a new height, so the way back is
// usually a slant. Objects with other names are ignored.
void Module_FishingMove::onContact(engine::Object& other) {
  if (other.name() == "Left") {
    float y = world().random().range(-5.0f, 2.1f);
    _newPosition = {10, y, 0};
    face(*m_tranform, false);
  }
  if (other.name() == "Right") {
    float y = world().random().range(-5.0f, 2.1f);
    _newPosition = {-10, y, 0};
    face(*m_tranform, true);
  }
}

// --- TimeLife -------------------------------------------------------------------------------

void TimeLife::onCreate() {
  _gameobject = &object();
}

void TimeLife::onActivate() {
  // The time is copied here, so a change to fTimeLife while the object is active counts only from
  // the next start.
  fCountTime = fTimeLife;
}

void TimeLife::onUpdate() {
  fCountTime -= world().time().deltaTime;
  if (fCountTime > 0) return;
  fCountTime = fTimeLife;
  if (eType == TYPE::Destroy)
    _gameobject->remove();
  else
    _gameobject->setActive(false);
}

// --- Module_Destroy -------------------------------------------------------------------------

void Module_Destroy::Function_Destroy() {
  object().remove();
}

// --- TextCoinEffect -------------------------------------------------------------------------

void TextCoinEffect::onUpdate() {
  engine::Object& o = object();
  // Capped at 1 so that a frame longer than a third of a second lands on the end instead of
  // overshooting it. A frame of 0.02 s covers 6% of the remaining way.
  float w = std::min(3 * world().time().deltaTime, 1.0f);
  o.position = o.position + (_endPosition - o.position) * w;
  float d = (o.position - _endPosition).length();
  // With _distance 1, the alpha is about 0.48 at half a unit from the end and about 0.1 where the
  // object is removed.
  setAlpha(o, std::sin(d / _distance));
  // Each step covers a share of what is left, so the glide slows without quite arriving; the 0.1
  // margin is what ends it.
  if (d <= 0.1f) o.remove();
}

// --- ScoreGainAnimation ---------------------------------------------------------------------

void ScoreGainAnimation::onActivate() {
  // The home position is taken on the first activation only. onUpdate moves the object, so taking
  // it again would start each later showing higher than the last.
  if (!homeTaken_) {
    home_ = object().position;
    homeTaken_ = true;
  }
  clock_ = 0;
  object().position = home_;
  object().scale = {0.6f, 0.6f, 1};
  setAlpha(object(), 1);
}

void ScoreGainAnimation::onUpdate() {
  // After the end the text stays active but fully transparent, until the next activation resets
  // it.
  if (clock_ >= duration) return;
  clock_ = std::min(clock_ + world().time().deltaTime, duration);
  float t = clock_ / duration;
  // Growth takes the first fifth of the time and the fade the second half. With the defaults, at
  // 0.75 s the scale is 1, the text is 30 pixels up and its alpha is 0.5.
  float grow = std::min(t / 0.2f, 1.0f);
  float s = 0.6f + 0.4f * grow;
  object().scale = {s, s, 1};
  object().position = {home_.x, home_.y - rise * t, home_.z};
  setAlpha(object(), t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f);
}

// --- EffectRise -----------------------------------------------------------------------------

void EffectRise::onActivate() {
  // Only the fade starts again; the position carries on from where the object stands.
  clock_ = 0;
}

void EffectRise::onUpdate() {
  float dt = world().time().deltaTime;
  clock_ += dt;
  object().position.y += speed * dt;
  // Held at 0 once the duration has passed. The object is not removed here and keeps rising while
  // it is active.
  setAlpha(object(), std::max(0.0f, 1.0f - clock_ / duration));
}

}  // namespace gameplay
