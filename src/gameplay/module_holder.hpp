#pragma once
// Module_Holder: the hook. The claw hangs at the end of a rope from a rest point at the top of
// the field and, while at rest, swings at a constant angular speed, turning back on touching
// "Limit_Left" or "Limit_Right". A tap below world y 2.0 throws it along the angle it points
// to; it grabs the first item it touches and is reeled home at the item's speed, or comes home
// empty from a border ("Down", "Left", "Right"); TNT explodes instead of being carried. At home
// the item's value is added to the score and posted as OnUpdateScore, and the level ends if no
// scoring item is left. A thrown bomb reaching the hook makes it drop its load and come home at
// double speed. Nothing of this runs unless the level is playing and play is allowed.
//
// The hook asks the field it is played on (PlayField) when it may run, whether its player asked
// for a throw, where a catch is scored and whether the level is over, so the same hook plays the
// one-player level and either side of a two-player match.
//
// Trace: `hook.throw` {angle} when a tap sends the resting hook out, `hook.grab` {item, value}
// on grabbing an item (value 0 and no carry for TNT), `hook.home` {value} on coming home
// (0 when empty). In a two-player match each also names the hook's `player`.

#include <memory>
#include <nlohmann/json.hpp>

#include "core/tuning.hpp"
#include "engine/camera.hpp"
#include "engine/graphics.hpp"
#include "engine/object.hpp"
#include "gameplay/items_data.hpp"

namespace gameplay {

/// Taps at or above this world height never throw: the band holds the screen's buttons.
inline constexpr float kThrowBandTop = 2.0f;
/// A grab worth this much or more sparkles.
inline constexpr int kSparkleWorth = 100;

class Module_Holder : public engine::ContactListener {
 public:
  static constexpr int ANI_IDIE = 1;  // travelling out, and on coming home
  static constexpr int ANI_PUSH = 2;  // reeling home
  static constexpr int ANI_YEAH = 3;  // home with a catch worth 300 or more

  // Fields, as the scene holds them ("scene": set by the scene builder).
  engine::Camera* main_camera = nullptr;               // taken on creation
  engine::Ref<engine::Object> m_tranOfBombOrginalPos;  // scene: where a thrown bomb starts
  engine::Object* m_tranform = nullptr;                // the hook's own placement
  engine::Ref<engine::Line> m_LineRenderder;           // scene: the rope
  engine::Ref<engine::Animator> m_Animator;            // scene: the winch
  // scene: swing, degrees a second, and out and back empty, world units a second; a hook the
  // scene gives no speeds plays at the rules' own.
  float _speedRotate = core::builtInTuning().hook.swingSpeed;
  float _speedMove = core::builtInTuning().hook.moveSpeed;
  float fCurrentSpeed = 0;
  /// Definition of the item being carried; empty when nothing is carried.
  ItemsDataPtr CURRENT_ITEM;
  engine::Ref<engine::Sprite> m_HolderRender;  // scene: the claw's picture; may be absent
  engine::Ref<engine::Sprite> m_ItemRender;    // scene: the carried item's picture
  std::string _holderNew;                      // scene: claw picture while not in use
  std::string _holdOld;                        // scene: claw picture while in use
  float _turnRight = -1;
  bool _moveForward = true;
  /// The hook is travelling (out or home). Each hook has its own, so two hooks on one field
  /// travel independently; a new hook starts at rest.
  bool _allowMove = false;
  /// scene: a thrown bomb reaches this hook through the bus event (one hook in the field);
  /// false where bombs are aimed at one hook of several (they call HitPlayerBomb directly).
  bool bHitByAnyBomb = true;
  engine::Ref<engine::Object> _disTran;   // scene: target of the outward movement
  engine::Ref<engine::Object> _rootTran;  // scene: the rest point, where the rope starts
  engine::Vec3 _euler;
  engine::Vec3 _currentPos;

  /// The in-use claw picture if `_used`, else the free one; nothing without a claw renderer.
  void SetHolder(bool _used);
  /// A thrown bomb has reached the hook: drop the load, come home at double speed.
  void HitPlayerBomb();
  /// A TNT blast has reached the travelling hook: it drops what it carries and comes home
  /// empty at its own speed. A resting hook is not moved.
  void HitByBlast();
  /// Back to rest at the rest point, empty, at the angle the scene gave it (a match replayed).
  void ResetToRest();

  // The four steps of a frame, in this order.
  void Rotate();
  void Move();
  void GetInput();
  void DrawLine();

  /// At rest: the claw is at the rest point.
  bool atRest() const;
  /// Where the claw's contact circle is now.
  engine::Vec3 clawMouth() const;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onContact(engine::Object& other) override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  void comeHome();
  void grab(engine::Object& item);
  /// `fields` with the hook's player added when the field names one.
  nlohmann::json traced(nlohmann::json fields) const;

  engine::Vec3 startEuler_;
};

}  // namespace gameplay
