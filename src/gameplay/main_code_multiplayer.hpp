#pragma once
// MainCode_Multiplayer: the controller of the two-player scene. On entry it offers a choice
// (versus, co-op, versus the computer at three strengths, or back to the menu); the choice draws
// a level at random from the built-in ones and starts a match on one field with two winches side
// by side, each with its own hook, bomb and score, and one shared countdown.
//
// Each hook plays by the one-player hook's rules. Two hooks on one field add four rules:
// - an item one hook has grabbed has left the field: the other hook cannot take it;
// - when both claws touch one item in the same frame, the nearer claw (to the item's centre)
//   takes it; at equal distance player 1 does;
// - a TNT blast makes every travelling hook whose claw is within the blast radius drop what it
//   carries and come home empty, besides removing the items around it;
// - a thrown bomb hits only the hook of the player who threw it.
// The match ends when the time is up, or when the field holds no scoring item and both hooks are
// home (so a catch on its way home still counts). 1.5 s later the result panel shows the winner
// and both scores, with replay (a new level in the same mode) and home; both ask for a
// full-screen ad. Popups pause the match as they pause a level; the pause button, P, the back key
// and a gamepad's Start open the pause popup.
//
// The scene keeps the player record as it is: no score, stars, gems or support items change.
//
// Trace: `match.start` {mode, level, strength (versus the computer)}, `match.result` {mode,
// score1, score2, winner (1, 2, or 0 for a draw or in co-op), result (player1, player2, draw,
// win, gameover)}; the hooks' events carry `player`.

#include <array>
#include <cstdint>
#include <optional>

#include "core/enums.hpp"
#include "engine/graphics.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui.hpp"
#include "gameplay/computer_player.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/match_rules.hpp"
#include "gameplay/play_field.hpp"
#include "gameplay/player_controls.hpp"

namespace gameplay {

class MainCode_Multiplayer : public PlayField {
 public:
  using GAME_STATUS = core::TheEnumManager::GAME_STATUS;
  enum class Phase { choosing, playing, over };

  /// One player's side of the field.
  struct Side {
    engine::Ref<Module_Holder> hook;
    /// The computer that can play this side; kept inactive unless it plays.
    engine::Ref<ComputerPlayer> computer;
    engine::Ref<engine::Text> txtScore, txtGain;
    engine::Ref<engine::Button> buBomb;
    int32_t iScore = 0;
    int32_t iBomb = 1;
  };

  // Fields, as the scene builder wires them.
  std::array<Side, 2> SIDES;
  engine::Ref<engine::Object> objChoice, objHud, objResult, objTeam;
  engine::Ref<engine::Button> buVersus, buCoop, buEasy, buNormal, buHard, buBack;
  engine::Ref<engine::Button> buPause, buReplay, buHome;
  engine::Ref<engine::Text> txtTeam, txtTitle, txtResult1, txtResult2, txtResultTeam;
  engine::Ref<engine::Sprite> imaBACKGROUND;
  MainCode_Gameplay::SliderOfTime m_SliderOfTime;
  engine::Template objPrefabExplosion, objPrefabTheBomb;

  GAME_STATUS eGAME_STATUS = GAME_STATUS::pausing;
  bool ALLOW_GAME = false;
  float fCurrentTime = 0;

  /// Starts a match in `mode` on a level drawn at random (the strength counts against the
  /// computer only).
  void StartMatch(MatchMode mode, Strength strength = Strength::normal);
  /// Starts a match in `mode` on `layout` (number: the level number the trace names).
  void StartMatch(MatchMode mode, Strength strength, LevelLayout layout, int number);
  /// Throws player `side`'s (0 or 1) bomb at their hook, if they still have it.
  void ThrowBomb(int side);
  /// The one click handler of the scene's buttons.
  void SetButton(engine::Button* _button);

  Phase phase() const { return phase_; }
  MatchMode mode() const { return mode_; }
  /// The result of the match that has ended, if one has.
  const std::optional<MatchResult>& result() const { return result_; }
  /// The side (0 or 1) of `hook`, or -1.
  int sideOf(const Module_Holder& hook) const;

  // The field as the hooks see it.
  bool HookMayRun(const Module_Holder& hook) const override;
  bool Paused() const override { return eGAME_STATUS == GAME_STATUS::pausing; }
  bool ThrowAsked(const Module_Holder& hook) const override;
  bool MayGrab(const Module_Holder& hook, const engine::Object& item) const override;
  void Score(Module_Holder& hook, int value) override;
  void HookHome(Module_Holder& hook) override;
  std::optional<int> PlayerOf(const Module_Holder& hook) const override;
  void Explosion(engine::Vec2 _pos) override;
  void ExplosionEffect(engine::Vec3 at) override;

  // Bus handlers, subscribed while the controller is active.
  void HandleShowPopup();
  void HandleHidePopup();
  void HandleTnt(engine::Vec2 _pos);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  void showHud();
  void EndMatch();
  engine::Routine IeShowResult();
  engine::Routine IeReplay();
  void backToMenu();
  void leave(core::SCENE scene);
  void setStatus(GAME_STATUS status);

  Phase phase_ = Phase::choosing;
  MatchMode mode_ = MatchMode::versus;
  Strength strength_ = Strength::normal;
  int computerSide_ = 1;     // the side (0 or 1) the computer plays in a match against it
  int computerMatches_ = 0;  // matches against the computer since the scene began
  std::optional<MatchResult> result_;
  engine::Ref<engine::Object> level_;
};

}  // namespace gameplay
