/*
 * Shows sound events as pictures. Explosions arrive through a ThEventManager subscription held
 * from activation to deactivation, rich catches by a direct call; both spawn an object whose
 * CueMark ages, fades and removes it. The countdown is polled on each update and scales its text
 * object instead.
 */
#include "gameplay/sound_cues.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/event_bus.hpp"
#include "engine/graphics.hpp"
#include "engine/world.hpp"

namespace gameplay {
namespace {

// Subscribing and unsubscribing both build the handler here, so they name the same object and
// method.
core::ThEventManager::SupportEvent tntHandler(SoundCues* self) {
  return core::ThEventManager::SupportEvent(self, &SoundCues::HandleTnt);
}

/// Cues draw over the field's items and effects.
constexpr int kCueOrder = 40;

void spawnMark(engine::World& world, engine::Vec3 at, const char* picture, engine::Color color,
               float scale, float life, float grow) {
  auto o = engine::Object::make("CueMark");
  o->position = {at.x, at.y, 0};
  o->scale = {scale, scale, 1};
  auto& sprite = o->add<engine::Sprite>();
  sprite.picture = picture;
  sprite.color = color;
  sprite.order = kCueOrder;
  auto& mark = o->add<CueMark>();
  mark.life = life;
  mark.grow = world.reducedMotion ? 0 : grow;
  world.spawn(o);
}

}  // namespace

void SoundCues::onActivate() {
  core::ThEventManager::OnTntExplosion += tntHandler(this);
}

void SoundCues::onDeactivate() {
  core::ThEventManager::OnTntExplosion -= tntHandler(this);
}

void SoundCues::HandleTnt(engine::Vec2 _pos) {
  if (!world().soundCues) return;
  spawnMark(world(), {_pos.x, _pos.y, 0}, "1_Sprites/Effects/explosion_2", {1, 1, 0.75f, 0.9f},
            1.6f, 0.6f, 1.0f);
}

void SoundCues::onUpdate() {
  auto* text = txtTime.get();
  if (!text) return;
  auto left = secondsLeft ? secondsLeft() : std::nullopt;
  bool last = world().soundCues && left && *left > 0 && *left <= kLastSeconds;
  float scale = 1;
  if (last && world().reducedMotion) {
    scale = 1 + kPulse;  // held large: the warning without the motion
  } else if (last) {
    // One beat a second, at each whole second shown, as a ticking clock would sound.
    float phase = *left - std::floor(*left);
    // At 7.25 seconds left the cosine is about 0.707, its fourth power 0.25 and the scale 1.0625;
    // at 7.0 the scale is 1.25. Without the max, the even power would turn the negative half into
    // a second swell.
    scale =
        1 + kPulse * std::pow(std::max(0.0f, std::cos(phase * std::numbers::pi_v<float>)), 4.0f);
  }
  // One write after the window closes puts the scale back to 1; later updates leave the text
  // alone.
  if (!last && !enlarged_) return;
  text->object().scale = {scale, scale, 1};
  enlarged_ = last;
}

void CueMark::onUpdate() {
  auto* sprite = object().get<engine::Sprite>();
  // Taken on the first update, after the spawner has set the scale; 0 means not taken yet.
  if (startScale_ == 0) startScale_ = object().scale.x;
  age_ += world().time().deltaTime;
  float t = std::clamp(age_ / life, 0.0f, 1.0f);
  // The min keeps a mark that starts at alpha 0.9 from brightening: at t = 0.2 the curve gives
  // 0.96, so 0.9 stays.
  if (sprite) sprite->color.a = std::min(sprite->color.a, 1.0f - t * t);
  float s = startScale_ * (1 + grow * t);
  object().scale = {s, s, 1};
  if (age_ >= life) object().remove();
}

void markRichCatch(engine::World& world, engine::Vec3 at) {
  if (!world.soundCues) return;
  spawnMark(world, {at.x, at.y + 0.6f, 0}, "1_Sprites/UI/star_mark", {1, 1, 1, 1}, 0.9f, 0.8f,
            0.3f);
}

}  // namespace gameplay
