#pragma once
// PlayField: the controller a level is played under, as the hooks, items and bombs of the field
// see it. The one-player controller (MainCode_Gameplay) and the two-player controller
// (MainCode_Multiplayer) each are one: they say when hooks may move, whose input throws which
// hook, where a catch is scored and what ends the level. Items and bombs only need the effects.

#include <optional>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace gameplay {

class Module_Holder;

class PlayField : public engine::Component {
 public:
  /// The field of the running level; empty outside a level (and while a level is torn down,
  /// so that its items neither count out nor explode).
  static engine::Ref<PlayField> Instance;

  /// Whether `hook` may swing, move and read its throw in this frame.
  virtual bool HookMayRun(const Module_Holder& hook) const = 0;
  /// Whether the player of `hook` asked for a throw in this frame.
  virtual bool ThrowAsked(const Module_Holder& hook) const = 0;
  /// Whether `hook`, travelling out, may grab `item` that it has just touched.
  virtual bool MayGrab(const Module_Holder&, const engine::Object&) const { return true; }
  /// `hook` came home carrying a catch worth `value`: score it.
  virtual void Score(Module_Holder& hook, int value) = 0;
  /// `hook` came home (with or without a catch, after Score): the level may be over.
  virtual void HookHome(Module_Holder& hook) = 0;
  /// The player number the trace names for `hook`, or none when one player plays.
  virtual std::optional<int> PlayerOf(const Module_Holder&) const { return std::nullopt; }
  /// The level is paused (a popup is up): swimmers hold still.
  virtual bool Paused() const { return false; }
  /// The hook moves faster (the zipper support item).
  virtual bool Zipper() const { return false; }
  /// The explosion effect and sound at `_pos`, while this field's scene is the current one.
  virtual void Explosion(engine::Vec2 _pos) = 0;
  /// The explosion effect alone (a bomb's), at `at`.
  virtual void ExplosionEffect(engine::Vec3 at) = 0;
};

}  // namespace gameplay
