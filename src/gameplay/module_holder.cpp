/*
 * Runs one hook as a small state machine held in two flags: _allowMove says it is travelling,
 * _moveForward says which way. GetInput starts a trip, Move carries the claw out, and a contact or
 * a blast turns it round by clearing _moveForward. Reaching the rest point again runs comeHome,
 * which hands the catch to the field and restores both flags for the next throw. CURRENT_ITEM
 * carries the load between grab and comeHome, so clearing it on the way makes the hook arrive
 * empty.
 */
#include "gameplay/module_holder.hpp"

#include <cmath>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "core/rules.hpp"
#include "engine/areas.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/field_feel.hpp"
#include "gameplay/play_field.hpp"
#include "gameplay/sound_cues.hpp"
#include "gameplay/the_item.hpp"

namespace gameplay {
namespace {

using SOUND = core::SOUND;

void play(SOUND sound) {
  audio::TheSoundManager::Play(sound);
}

void pullLoop(bool on) {
  if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->PlaySfxPull(on);
}

// Four decimals for the trace, so 12.34567 becomes 12.3457.
double rounded(float v) {
  return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

// Subscribing and unsubscribing build the same handler here, so that the removal matches what was
// added.
core::ThEventManager::GameEvent bombHandler(Module_Holder* self) {
  return core::ThEventManager::GameEvent(self, &Module_Holder::HitPlayerBomb);
}

}  // namespace

void Module_Holder::onCreate() {
  main_camera = &world().camera();
  m_tranform = &object();
  if (_rootTran) _currentPos = _rootTran->worldPosition();
  m_tranform->setWorldPosition(_currentPos);
  _euler = startEuler_ = m_tranform->euler;
}

// The zipper changes _speedMove itself, so each later return to that speed keeps it; a second run
// would apply it twice.
void Module_Holder::onStart() {
  if (auto* field = PlayField::Instance.get(); field && field->Zipper())
    _speedMove = core::zipperHookSpeed(_speedMove);
  fCurrentSpeed = _speedMove;
  SetHolder(false);
}

void Module_Holder::onActivate() {
  if (bHitByAnyBomb) core::ThEventManager::OnPlayerBombExplosion += bombHandler(this);
}

// bHitByAnyBomb must still have the value it had on activation, or the subscription is left
// behind.
void Module_Holder::onDeactivate() {
  if (bHitByAnyBomb) core::ThEventManager::OnPlayerBombExplosion -= bombHandler(this);
}

void Module_Holder::onUpdate() {
  PlayField* field = PlayField::Instance.get();
  if (!field || !field->HookMayRun(*this)) return;
  // GetInput follows Move, so a throw asked now moves the claw in the next frame; DrawLine comes
  // last so that the rope ends at the moved claw.
  Rotate();
  Move();
  GetInput();
  DrawLine();
}

// Judged by position, not by the flags: a hook just thrown still counts as resting until its first
// step, which lets Move trace the throw once.
bool Module_Holder::atRest() const {
  return _rootTran && engine::nearlyEqual(_currentPos, _rootTran->worldPosition());
}

void Module_Holder::SetHolder(bool _used) {
  if (auto* claw = m_HolderRender.get()) claw->picture = _used ? _holdOld : _holderNew;
}

// A growing angle swings the claw towards +x. At 60 degrees a second, a frame of 0.02 s turns it
// 1.2 degrees.
void Module_Holder::Rotate() {
  if (!atRest()) return;
  float step = _speedRotate * world().time().deltaTime;
  if (_turnRight == 1)
    _euler.z += step;
  else if (_turnRight == -1)
    _euler.z -= step;
  m_tranform->euler = _euler;
}

void Module_Holder::Move() {
  if (_allowMove && _rootTran) {
    float step = fCurrentSpeed * world().time().deltaTime;
    if (_moveForward) {
      if (m_Animator) m_Animator->setInteger("AnimationState", ANI_IDIE);
      // Logged as the claw leaves: the swing may still turn in the frame after the tap.
      if (atRest()) world().trace().emit("hook.throw", traced({{"angle", rounded(_euler.z)}}));
      if (_disTran) _currentPos = engine::moveTowards(_currentPos, _disTran->worldPosition(), step);
    } else {
      if (m_Animator) m_Animator->setInteger("AnimationState", ANI_PUSH);
      _currentPos = engine::moveTowards(_currentPos, _rootTran->worldPosition(), step);
      if (atRest()) comeHome();
    }
  }
  m_tranform->setWorldPosition(_currentPos);
}

// The catch is scored first and the hook cleared next, so that HookHome, called last, finds the
// score counted and the hook empty and ready if it ends the match.
void Module_Holder::comeHome() {
  if (m_Animator) m_Animator->setInteger("AnimationState", ANI_IDIE);
  PlayField* field = PlayField::Instance.get();
  int value = 0;
  if (CURRENT_ITEM) {
    value = CURRENT_ITEM->GetValue();  // once: a random bag draws anew at every call
    world().trace().emit("hook.home", traced({{"value", value}}));
    if (field) field->Score(*this, value);
    play(SOUND::ui_coin);
    // A value of 299 gets the coin sound alone; 300 adds the laugh and replaces the idle animation
    // set above.
    if (value >= 300) {
      play(SOUND::sfx_haha);
      if (m_Animator) m_Animator->setInteger("AnimationState", ANI_YEAH);
    }
  } else {
    world().trace().emit("hook.home", traced({{"value", 0}}));
  }
  if (m_ItemRender) m_ItemRender->picture.clear();
  CURRENT_ITEM.reset();
  _moveForward = true;
  fCurrentSpeed = _speedMove;
  pullLoop(false);
  _allowMove = false;
  SetHolder(false);
  if (field) field->HookHome(*this);
}

nlohmann::json Module_Holder::traced(nlohmann::json fields) const {
  if (auto* field = PlayField::Instance.get())
    if (auto player = field->PlayerOf(*this)) fields["player"] = *player;
  return fields;
}

void Module_Holder::GetInput() {
  PlayField* field = PlayField::Instance.get();
  if (!field || !field->ThrowAsked(*this)) return;
  play(SOUND::sfx_throw_hook);
  _allowMove = true;
}

// With an area offset of -0.5 the reach is 0.5: at angle 0 the mouth is 0.5 below the claw, at 90
// degrees 0.5 to its right. Without a circle area it is the claw's own position.
engine::Vec3 Module_Holder::clawMouth() const {
  // The claw's contact circle hangs below the hook's placement, turned with it.
  const auto* area = m_tranform->get<engine::CircleArea>();
  const float reach = area ? -area->offset.y : 0.0f;
  const float a = _euler.z * engine::kDegToRad;
  return {_currentPos.x + reach * std::sin(a), _currentPos.y - reach * std::cos(a), 0};
}

void Module_Holder::DrawLine() {
  if (!m_LineRenderder || !_rootTran) return;
  m_LineRenderder->setPosition(0, _rootTran->worldPosition());
  m_LineRenderder->setPosition(1, _currentPos);
}

// Swing limits and borders are told by name before the item checks, so they never reach grab. A
// limit just records the new direction, which Rotate applies while the hook rests.
void Module_Holder::onContact(engine::Object& other) {
  const std::string& name = other.name();
  if (name == "Limit_Left") {
    _turnRight = 1;
    return;
  }
  if (name == "Limit_Right") {
    _turnRight = -1;
    return;
  }
  if (name == "Down" || name == "Left" || name == "Right") {
    // Tested before the flag is cleared, so a hook already coming home raises no dust.
    if (_moveForward) spawnDust(world(), clawMouth());
    _moveForward = false;
    return;
  }
  if (!_moveForward) return;               // already coming home
  if (other.get<Module_Holder>()) return;  // two hooks pass over each other
  if (auto* field = PlayField::Instance.get(); field && !field->MayGrab(*this, other)) return;
  grab(other);
}

// Takes over the item's definition, then removes its object from the field; an item without DATA
// is left alone and the hook travels on.
void Module_Holder::grab(engine::Object& item) {
  TheItem* theItem = item.get<TheItem>();
  if (!theItem || !theItem->DATA) {
    engine::log::warn("hook: touched '" + item.name() + "', which is neither a border nor an item");
    return;
  }
  pullLoop(true);
  CURRENT_ITEM = theItem->DATA;
  if (auto* shown = m_ItemRender.get()) {
    shown->picture = CURRENT_ITEM->sprIcon;
    shown->object().setActive(false);  // restarts its appearance
    shown->object().setActive(true);
  }
  int value = CURRENT_ITEM->GetValue();  // for the sound; a random bag is valued again at home
  if (value >= kSparkleWorth && CURRENT_ITEM->eItem != core::TheEnumManager::ITEMS::tnt)
    spawnSparkles(world(), item.worldPosition());
  // The bands meet at 50 and 250: 50 sounds low, 51 normal, 250 special.
  if (value >= 250) {
    play(SOUND::sfx_value_special);
    markRichCatch(world(), item.worldPosition());
  } else if (value > 50)
    play(SOUND::sfx_value_normal);
  else
    play(SOUND::sfx_value_low);
  fCurrentSpeed = CURRENT_ITEM->GetSpeed();
  // Remembered here because CURRENT_ITEM is cleared below for TNT.
  bool tnt = CURRENT_ITEM->eItem == core::TheEnumManager::ITEMS::tnt;
  world().trace().emit("hook.grab",
                       traced({{"item", std::string(core::nameOf(CURRENT_ITEM->eItem))},
                               {"value", tnt ? 0 : value}}));
  if (tnt) {
    // TNT is not carried and scores nothing: it goes off where it lay.
    fCurrentSpeed = _speedMove;
    CURRENT_ITEM.reset();
    if (m_ItemRender) m_ItemRender->picture.clear();
  }
  item.remove();
  SetHolder(true);
  // From here onContact turns further items away, which keeps it to one catch a throw.
  _moveForward = false;
}

// Doubles the pace for this trip, from 5 to 10 for example; comeHome puts _speedMove back.
void Module_Holder::HitPlayerBomb() {
  fCurrentSpeed = _speedMove * 2;
  SetHolder(false);
  _moveForward = false;
  CURRENT_ITEM.reset();
  if (m_ItemRender) m_ItemRender->picture.clear();
}

void Module_Holder::HitByBlast() {
  // Clearing _moveForward on a resting hook would make its next throw end at once at the rest
  // point.
  if (!_allowMove) return;
  fCurrentSpeed = _speedMove;
  _moveForward = false;
  CURRENT_ITEM.reset();
  if (m_ItemRender) m_ItemRender->picture.clear();
}

// Bypasses comeHome, so a load in hand is dropped without a score or a trace line.
void Module_Holder::ResetToRest() {
  _allowMove = false;
  _moveForward = true;
  CURRENT_ITEM.reset();
  if (m_ItemRender) m_ItemRender->picture.clear();
  fCurrentSpeed = _speedMove;
  if (_rootTran) _currentPos = _rootTran->worldPosition();
  m_tranform->setWorldPosition(_currentPos);
  _euler = startEuler_;
  m_tranform->euler = _euler;
  _turnRight = -1;
  pullLoop(false);
  SetHolder(false);
  if (m_Animator) m_Animator->setInteger("AnimationState", ANI_IDIE);
  // Redrawn here because onUpdate draws nothing while the field holds the hooks still, and the
  // rope would keep its old end.
  DrawLine();
}

}  // namespace gameplay
