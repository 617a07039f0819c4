#include "scenes/field_kit.hpp"

#include <cmath>

#include "engine/areas.hpp"
#include "engine/graphics.hpp"
#include "gameplay/field_effects.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes::field {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using gameplay::Module_Holder;

// Where things stand in the field.
constexpr float kGroundY = 3.0f;   // the winch's feet
constexpr float kDrumY = 3.4375f;  // the drum's axle: 56 px above the winch picture's bottom

// Sorting orders of the field's pictures (the background and items use level_file.hpp's).
constexpr int kWinchOrder = 12;  // over the rope and the claw, which hang from it
constexpr int kRopeOrder = 8;
constexpr int kCarriedOrder = 9;
constexpr int kClawOrder = 10;
constexpr int kBombOrder = 15;
constexpr int kEffectOrder = 20;

engine::Animator::State frames(const std::string& art, const std::string& name, int count,
                               float fps, bool loop = true) {
  engine::Animator::State s;
  for (int i = 0; i < count; ++i) s.frames.push_back(art + "/" + name + "_" + std::to_string(i));
  s.fps = fps;
  s.loop = loop;
  return s;
}

/// A trigger box named `name`: the hook recognises the borders and limits by these names.
Object& box(Object& parent, const std::string& name, Vec3 position, Vec2 size) {
  auto& o = parent.child(name);
  o.position = position;
  o.add<engine::BoxArea>(size);
  return o;
}

}  // namespace

Vec3 at(float x, float y) {
  return {x - 360, y - 640, 0};
}

Vec3 worldAt(float x, float y) {
  return {(x - 360) / 128.0f, 5.0f - y / 128.0f, 0};
}

engine::ObjectPtr makeExplosion() {
  auto o = Object::make("Explosion");
  o->scale = {1.25f, 1.25f, 1};
  auto& sprite = o->add<engine::Sprite>();
  sprite.picture = "1_Sprites/Effects/explosion_0";
  sprite.order = kEffectOrder;
  auto& anim = o->add<engine::Animator>();
  engine::Animator::State boom;
  for (int i = 0; i < 6; ++i)
    boom.frames.push_back("1_Sprites/Effects/explosion_" + std::to_string(i));
  boom.fps = 14;
  boom.loop = false;
  anim.addState(0, boom);
  auto& life = o->add<gameplay::TimeLife>();
  life.eType = gameplay::TYPE::Destroy;
  life.fTimeLife = 0.45f;
  return o;
}

engine::ObjectPtr makeBomb() {
  auto o = Object::make("TheBomb");
  auto& sprite = o->add<engine::Sprite>();
  sprite.picture = "1_Sprites/Effects/bomb";
  sprite.order = kBombOrder;
  o->add<gameplay::TheBomb>();
  return o;
}

engine::ObjectPtr makeAddTime() {
  auto o = Object::make("EffAddTime");
  auto& sprite = o->add<engine::Sprite>();
  sprite.picture = "1_Sprites/Effects/add_time";
  sprite.order = kEffectOrder;
  o->add<gameplay::EffectRise>().duration = 1.0f;
  auto& life = o->add<gameplay::TimeLife>();
  life.eType = gameplay::TYPE::Destroy;
  life.fTimeLife = 1.0f;
  return o;
}

Module_Holder& buildWinch(Object& field, float x, const std::string& suffix, const std::string& art,
                          const core::Tuning::Hook& tuning) {
  const float restY = tuning.restY, clawReach = tuning.clawReach;
  // The winch and its miner; the animation states are the hook's.
  auto& winch = field.child("Winch" + suffix);
  winch.position = {x, kGroundY + 168.0f / 128.0f / 2, 0};
  auto& winchSprite = winch.add<engine::Sprite>();
  winchSprite.picture = art + "/idle_0";
  winchSprite.order = kWinchOrder;
  auto& animator = winch.add<engine::Animator>();
  animator.addState(0, frames(art, "idle", 2, 2));
  animator.addState(Module_Holder::ANI_IDIE, frames(art, "idle", 2, 2));
  animator.addState(Module_Holder::ANI_PUSH, frames(art, "push", 4, 10));
  animator.addState(Module_Holder::ANI_YEAH, frames(art, "yeah", 2, 4));

  // The bit of rope from the drum down to the rest point; the hook draws the rest.
  auto& ropeTop = field.child("RopeTop" + suffix);
  auto& top = ropeTop.add<engine::Line>();
  top.points[0] = {x, kDrumY, 0};
  top.points[1] = {x, restY, 0};
  top.picture = "1_Sprites/Hook/rope";
  top.width = 0.06f;
  top.order = kRopeOrder;

  auto& root = field.child("RootPoint" + suffix);
  root.position = {x, restY, 0};
  // The miner's hand: where a thrown bomb starts.
  auto& bombOrigin = field.child("BombOrigin" + suffix);
  bombOrigin.position = {x + 0.5f, kGroundY + 0.75f, 0};

  auto& rope = field.child("Rope" + suffix);
  auto& line = rope.add<engine::Line>();
  line.picture = "1_Sprites/Hook/rope";
  line.width = 0.06f;
  line.order = kRopeOrder;
  line.points[0] = line.points[1] = {x, restY, 0};

  // The hook: the claw hangs from its placement (the picture's top centre), the trigger circle
  // sits in the claw's mouth, and the point it travels toward lies far beyond the field along
  // the claw, turning with it.
  auto& hookObject = field.child("Holder" + suffix);
  hookObject.position = {x, restY, 0};
  hookObject.add<engine::CircleArea>(tuning.clawRadius).offset = {0, -clawReach};
  auto& claw = hookObject.child("Claw");
  auto& clawSprite = claw.add<engine::Sprite>();
  clawSprite.pivot = {0.5f, 0.0f};
  clawSprite.order = kClawOrder;
  auto& carried = hookObject.child("ItemAtClaw");
  carried.position = {0, -0.32f, 0};
  auto& carriedSprite = carried.add<engine::Sprite>();
  carriedSprite.pivot = {0.5f, 0.1f};
  carriedSprite.order = kCarriedOrder;
  auto& target = hookObject.child("_disTran");
  target.position = {0, -20, 0};
  auto& hook = hookObject.add<Module_Holder>();
  hook.m_tranOfBombOrginalPos = &bombOrigin;
  hook.m_LineRenderder = &line;
  hook.m_Animator = &animator;
  hook._speedRotate = tuning.swingSpeed;
  hook._speedMove = tuning.moveSpeed;
  hook.m_HolderRender = &clawSprite;
  hook.m_ItemRender = &carriedSprite;
  hook._holderNew = "1_Sprites/Hook/claw_free";
  hook._holdOld = "1_Sprites/Hook/claw_used";
  hook._disTran = &target;
  hook._rootTran = &root;

  // The ends of the swing: each box's inner edge is where the claw's circle reaches it at
  // tuning.swingLimit degrees.
  float reach = clawReach * std::sin(tuning.swingLimit * engine::kDegToRad) + tuning.clawRadius;
  box(field, "Limit_Left", {x - (reach + 0.15f), restY - 0.2f, 0}, {0.3f, 0.6f});
  box(field, "Limit_Right", {x + reach + 0.15f, restY - 0.2f, 0}, {0.3f, 0.6f});
  return hook;
}

void buildBorders(Object& field) {
  box(field, "Down", {0, -5.4f, 0}, {8, 0.6f});
  box(field, "Left", {-3.1f, -1, 0}, {0.5f, 12});
  box(field, "Right", {3.1f, -1, 0}, {0.5f, 12});
}

void buildTimer(Object& hud, gameplay::MainCode_Gameplay::SliderOfTime& slider, engine::Vec3 textAt,
                engine::Vec3 barAt, engine::Vec2 barSize, engine::Vec2 fillSize) {
  slider.txtTime = &kit::text(hud, "txtTime", "0:00", textAt, 44, gameplay::kTimerCyan, {150, 56});
  auto& timeBar = hud.child("TimeBar");
  timeBar.position = barAt;
  timeBar.size = barSize;
  timeBar.add<engine::Image>().picture = "1_Sprites/UI/bar_back";
  auto& timeFill = timeBar.child("imaBar");
  timeFill.size = fillSize;
  auto& timeFillImage = timeFill.add<engine::Image>();
  timeFillImage.color = {1.0f, 0.55f, 0.15f, 1};
  timeFillImage.fill = 0;
  timeFillImage.catchesTaps = false;
  slider.imaBar = &timeFillImage;
}

}  // namespace scenes::field
