#pragma once
// MainCode_Gameplay: the controller of the gameplay scene, one per scene. Before its first frame
// it loads the level the player record names, fills the head-up display and waits, paused, for
// the target board to close. It then runs the countdown, keeps the display in step with the
// score the hook brings home, pauses while any popup is open, carries out the bomb and clock
// support items, ends the level when the time runs out, posts its result (level_result.hpp) and
// shows the win or game-over popup 1.5 seconds after the end, keeping a win as its popup opens.
// Once the level is decided its pause, bomb and clock buttons do nothing, and once a faded change
// away from the scene has begun the level stays paused. When the scene ends it clears the one-level
// support items and saves the player record.
//
// Everything the controller reads but never sets (buttons, texts, bars, icons, templates, the
// hook) is wired by the scene builder before the scene goes live.
//
// Trace: `level` {number, time, total_items, total_value} once the level is loaded, `status`
// {status} on every status change, `bomb.throw` when a bomb leaves, `clock` when a clock is used.

#include <cstdint>

#include "core/enums.hpp"
#include "engine/graphics.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui.hpp"
#include "gameplay/play_field.hpp"

namespace gameplay {

class Module_Holder;

/// A faded scene change is under way: the level is on its way out and reads no more keys.
bool leavingScene();

/// The timer text's colours: cyan while more than 10 seconds are left, red from 10.0 down.
inline constexpr engine::Color kTimerCyan{0.30f, 0.95f, 1.0f, 1};
inline constexpr engine::Color kTimerRed{1.0f, 0.25f, 0.20f, 1};

class MainCode_Gameplay : public PlayField {
 public:
  using GAME_STATUS = core::TheEnumManager::GAME_STATUS;

  /// The support-item icons and the two support actions of the level.
  struct Support {
    /// Bomb and clock icons; a text among the children of each shows its count.
    engine::Ref<engine::Object> Skill_Boom, Skill_Clock;
    /// Icons of the one-level support items.
    engine::Ref<engine::Object> Skill_Lucky, _Skill_Gold, Skill_Diamond, Skill_Zipper, Skill_Book;
    /// The effect shown when the clock adds time.
    engine::Template objEffAddTime;

    /// Shows the icons of the items whose counters are at least 1, the others hidden; the
    /// icons of kept items show their counts.
    void Init();
    /// The icon of `item`.
    engine::Ref<engine::Object>& IconOf(core::TheEnumManager::ITEMS_SUPPORT item);
    /// Throws a bomb at the hook if the player has one.
    void Function_Skill_Boom();
    /// Adds 15 seconds if the player has a clock.
    void Function_Skill_Clock();

    MainCode_Gameplay* owner = nullptr;  // the controller this record belongs to
  };

  /// The score bar with its three star marks.
  struct SliderOfScore {
    engine::Ref<engine::Image> imaBar;
    engine::Ref<engine::Object> objStar1, objStar2, objStar3;
    /// Fills the bar to `_currentScore / _target` and lights the marks of the star bands
    /// reached; a lit mark stays lit.
    void ShowBar(int32_t _currentScore, int32_t _target);
  };

  /// The countdown bar and the timer text.
  struct SliderOfTime {
    engine::Ref<engine::Image> imaBar;
    engine::Ref<engine::Text> txtTime;
    /// The level's full time, the reference of the bar.
    float fMaxTime = 0;
    void Init(float _beginFrom) { fMaxTime = _beginFrom; }
    /// Timer text, bar fill (time used), and the end of the level once no time is left.
    void ShowBar(float _timeToPlay);
    /// "m:ss" of the seconds left, cyan above 10 s, red otherwise; unchanged below 0.
    void ShowTimer(float _time);

    MainCode_Gameplay* owner = nullptr;
  };

  // Fields, as the scene holds them.
  GAME_STATUS eGAME_STATUS = GAME_STATUS::pausing;
  engine::Ref<Module_Holder> PLAYER_HOLDER;
  /// Set 0.5 s after the first time every popup is closed, never cleared; the hook moves only
  /// while it is true.
  bool ALLOW_GAME = false;
  engine::Ref<engine::Button> buPause, buSupport_Bomb, buSupport_Time;
  engine::Template objPrefabExplosion;
  engine::Template objPrefabTheBomb;
  engine::Ref<engine::Text> txtScoreTarget, txtCurrentScore, txtLevel, txtEffectScore;
  /// The score that earns the first star, under the score bar's first star mark.
  engine::Ref<engine::Text> txtScoreToWin;
  Support m_Support;
  SliderOfScore m_SliderOfScore;
  SliderOfTime m_SliderOfTime;
  /// Seconds left; 0 until the level is set up.
  float fCurrentTime = 0;
  /// The field's background picture (a world sprite behind everything).
  engine::Ref<engine::Sprite> imaBACKGROUND;

  /// The controller of the running gameplay scene; empty outside it.
  static engine::Ref<MainCode_Gameplay> Instance;

  /// Sets the status and starts a new run of IeSetGameStatus (result popup 1.5 s later).
  void SetGameStatus(GAME_STATUS _gamestatus);
  /// The explosion effect and sound at `_pos`, only while the gameplay scene is the current one.
  void Explosion(engine::Vec2 _pos) override;
  void ExplosionEffect(engine::Vec3 at) override;

  // The field as the hook sees it: it runs while the level plays and play is allowed, a tap
  // below world y 2.0 throws it, a catch goes to the record's score, and the level ends when
  // the hook comes home to an empty field.
  bool HookMayRun(const Module_Holder& hook) const override;
  bool Paused() const override { return eGAME_STATUS == GAME_STATUS::pausing; }
  bool ThrowAsked(const Module_Holder& hook) const override;
  void Score(Module_Holder& hook, int value) override;
  void HookHome(Module_Holder& hook) override;
  bool Zipper() const override;
  /// Shows "+" and the gain on txtEffectScore and restarts its appearance animation.
  void PlayEffectScore(int32_t _score);
  /// The one click handler of the pause, bomb and clock buttons.
  void SetButton(engine::Button* _button);
  /// Lets the hook move (called 0.5 s after all popups first close).
  void SetPlaying() { ALLOW_GAME = true; }

  // Bus handlers, subscribed while the controller is active.
  void HandleUpdateScore(int _score);
  void HandleShowPopup();
  void HandleHidePopup();

  // Lifecycle.
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onQuit() override;

 private:
  void LoadLevel();
  engine::Routine IeSetGameStatus();
  void setStatus(GAME_STATUS status);  // the field and its trace line
  /// Stops the effects and opens the pause popup (the player left the window).
  void pauseLevel();
  bool resultPosted_ = false;  // the level's result goes out once
};

}  // namespace gameplay
