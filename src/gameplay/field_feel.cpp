/*
 * Shakes the camera on TNT blasts and throws short bursts of specks. A blast reaches Shake through
 * the event bus, and onUpdate then places the camera around the remembered rest position until the
 * time runs out. For a burst, a spawn function fills in a Specks and puts a new object into the
 * world; that object makes its specks when it starts, drives them each frame and removes itself at
 * the end of their life.
 */
#include "gameplay/field_feel.hpp"

#include <algorithm>
#include <cmath>

#include "core/event_bus.hpp"
#include "engine/graphics.hpp"
#include "engine/world.hpp"

namespace gameplay {
namespace {

// Subscribing and unsubscribing both build the handler here, so they name the same object and
// method.
core::ThEventManager::SupportEvent tntHandler(ScreenShake* self) {
  return core::ThEventManager::SupportEvent(self, &ScreenShake::HandleTnt);
}

void setAlpha(engine::Object& o, float a) {
  if (auto* s = o.get<engine::Sprite>()) s->color.a = a;
}

/// A burst object at `at`; the specks are its children. No random draw: the effects must not
/// change what the game's random source gives the level.
void spawnBurst(engine::World& world, engine::Vec3 at, Specks look) {
  auto o = engine::Object::make("SpeckBurst");
  o->position = {at.x, at.y, 0};
  // The look has to be set before the object starts, because onStart reads it once to make the
  // specks.
  o->add<SpeckBurst>().look = std::move(look);
  world.spawn(o);
}

}  // namespace

// --- ScreenShake ----------------------------------------------------------------------------

void ScreenShake::onActivate() {
  core::ThEventManager::OnTntExplosion += tntHandler(this);
}

void ScreenShake::onDeactivate() {
  core::ThEventManager::OnTntExplosion -= tntHandler(this);
  // Only a running shake has a rest position worth restoring; without the check, the camera would
  // jump to an old or unset one.
  if (shaking_) world().camera().position = rest_;
  shaking_ = false;
}

void ScreenShake::HandleTnt(engine::Vec2) {
  Shake();
}

void ScreenShake::Shake() {
  if (world().reducedMotion) return;
  // A blast during a shake restarts the time but keeps the first rest position. Taking it again
  // would store a shaken position, and the view would end up displaced.
  if (!shaking_) rest_ = world().camera().position;
  shaking_ = true;
  left_ = seconds;
}

void ScreenShake::onUpdate() {
  if (!shaking_) return;
  left_ -= world().time().deltaTime;
  auto& camera = world().camera();
  if (left_ <= 0) {
    camera.position = rest_;
    shaking_ = false;
    return;
  }
  // Two quick, unrelated wobbles, fading out with the time left.
  const float t = seconds - left_, fade = left_ / seconds;
  // Both waves can peak together, which makes the offset the square root of 2 times longer; 0.7071
  // cancels that. With 6 pixels and half the time left, each axis moves by at most about 2.1
  // pixels.
  const float units = pixels / camera.pixelsPerUnit() * fade * 0.7071f;  // at most `pixels` off
  camera.position = {rest_.x + units * std::sin(t * 97.0f), rest_.y + units * std::cos(t * 71.0f)};
}

// --- SpeckBurst -----------------------------------------------------------------------------

void SpeckBurst::onStart() {
  for (int i = 0; i < look.count; ++i) {
    auto& o = object().child("speck");
    o.scale = {look.size * 4, look.size * 4, 1};  // the speck pictures are a quarter of a unit
    auto& sprite = o.add<engine::Sprite>();
    sprite.picture = look.picture;
    sprite.order = look.order;
    // The specks are spread evenly, turned by 0.3 of a step so that none flies exactly to the
    // right. With 5 specks the first leaves at 21.6 degrees and the rest follow 72 degrees apart.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.3f) / static_cast<float>(look.count);
    const float v = look.speed * (i % 2 ? 0.65f : 1.0f);  // two rings, not a wheel
    specks_.push_back({&o, {v * std::cos(a), v * std::sin(a) + look.rise}});
  }
}

void SpeckBurst::onUpdate() {
  const float dt = world().time().deltaTime;
  age_ += dt;
  // Drag, applied to the rise as well: a frame of 0.02 s keeps 94% of the velocity. The floor of 0
  // stops a speck in a very long frame instead of sending it backwards.
  const float slow = std::max(0.0f, 1.0f - 3.0f * dt);
  for (auto& s : specks_) {
    s.object->position.x += s.velocity.x * dt;
    s.object->position.y += s.velocity.y * dt;
    s.velocity = {s.velocity.x * slow, s.velocity.y * slow};
    setAlpha(*s.object, std::clamp(1.0f - age_ / look.life, 0.0f, 1.0f));
  }
  if (age_ >= look.life) object().remove();
}

void spawnSparkles(engine::World& world, engine::Vec3 at) {
  if (world.reducedMotion) return;
  Specks sparkles;
  sparkles.picture = "1_Sprites/Effects/sparkle";
  sparkles.count = 7;
  sparkles.speed = 1.8f;
  sparkles.rise = 0.4f;
  sparkles.life = 0.5f;
  sparkles.size = 0.22f;
  spawnBurst(world, at, sparkles);
}

void spawnDust(engine::World& world, engine::Vec3 at) {
  Specks dust;
  dust.picture = "1_Sprites/Effects/dust";
  dust.count = 5;
  dust.speed = 0.7f;
  dust.rise = -0.3f;
  dust.life = 0.5f;
  dust.size = 0.3f;
  spawnBurst(world, at, dust);
}

}  // namespace gameplay
