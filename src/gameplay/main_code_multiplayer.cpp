/*
 * Runs a two-sided match on one field, in versus, team or computer mode, through three phases:
 * choosing, playing and over. A mode button leads to StartMatch, which spawns a level, resets both
 * sides and starts the clock; the hooks then ask this class whether they may run, throw or grab,
 * and report their scores and homecomings to it. EndMatch closes play when the time is up or the
 * field is empty, and a delayed routine shows the result. The phase says where the match stands,
 * while the game status pauses and resumes it within the playing phase. Sides are indexed 0 and 1
 * inside and become players 1 and 2 in traces, controls and results.
 */
#include "gameplay/main_code_multiplayer.hpp"

#include <fmt/format.h>
#include <cctype>
#include <cmath>
#include <string>

#include "audio/music_manager.hpp"
#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "core/rules.hpp"
#include "core/saturating.hpp"
#include "core/screens.hpp"
#include "engine/areas.hpp"
#include "engine/button_wiring.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/module_holder.hpp"
#include "gameplay/the_item.hpp"
#include "player/the_player_data_manager.hpp"
#include "services/the_ads_manager.hpp"

namespace gameplay {
namespace {

using SOUND = core::SOUND;
using core::ThEventManager;
using GAME_STATUS = core::TheEnumManager::GAME_STATUS;

/// Seconds between the end of a match and its result panel.
constexpr float kResultDelay = 1.5f;
/// Seconds between the start of a match and the hooks being free to move, so the tap that
/// chose the mode throws nothing.
constexpr float kPlayDelay = 0.5f;

// The lower-case name goes into the trace, and EndMatch turns it into capitals for the result.
std::string_view strengthName(Strength s) {
  switch (s) {
    case Strength::easy:
      return "easy";
    case Strength::normal:
      return "normal";
    case Strength::hard:
      return "hard";
  }
  return "";
}

// The long-lived managers, each skipped when it does not exist (a scene run alone).
void showPause(bool byGame) {
  if (auto* screens = core::Screens::Instance.get()) screens->ShowPause(byGame);
}
void loadScene(core::SCENE scene) {
  if (auto* screens = core::Screens::Instance.get()) screens->LoadScene(scene);
}
void playMusic() {
  if (auto* music = audio::MusicManager::Instance.get()) music->Play();
}
void showFullAds() {
  if (auto* ads = services::TheAdsManager::Instance.get()) ads->ShowFullAds();
}

// An unwired reference is skipped, so callers can pass optional parts of the scene without a
// check; setText does the same.
void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

// Distance in the plane from the claw to the item, used by MayGrab to settle rival claims. It
// measures from the centre of the claw's circle, or from the hook's own position if it has no
// circle; z plays no part.
float claimDistance(const Module_Holder& hook, const engine::Object& item) {
  engine::Vec2 at{hook.object().worldPosition().x, hook.object().worldPosition().y};
  if (auto* claw = hook.object().get<engine::CircleArea>()) at = claw->worldCenter();
  engine::Vec3 p = item.worldPosition();
  return std::hypot(p.x - at.x, p.y - at.y);
}

}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void MainCode_Multiplayer::onCreate() {
  // The shared field slot is taken only when it is empty, so a field already registered keeps it.
  if (!PlayField::Instance) PlayField::Instance = this;
  world().time().timeScale = 1;
}

void MainCode_Multiplayer::onStart() {
  // All buttons share one handler, and SetButton decides from the phase whether a click counts.
  engine::wireButtons({&buVersus, &buCoop, &buEasy, &buNormal, &buHard, &buBack, &buPause,
                       &buReplay, &buHome, &SIDES[0].buBomb, &SIDES[1].buBomb},
                      [this](engine::Button* button) { SetButton(button); });
  show(objChoice, true);
  show(objHud, false);
  show(objResult, false);
}

void MainCode_Multiplayer::onActivate() {
  // Each subscription here needs its matching removal in onDeactivate, or the bus would keep a
  // handler for an inactive controller.
  ThEventManager::OnShowPopup +=
      ThEventManager::GameEvent(this, &MainCode_Multiplayer::HandleShowPopup);
  ThEventManager::OnHidePopup +=
      ThEventManager::GameEvent(this, &MainCode_Multiplayer::HandleHidePopup);
  ThEventManager::OnTntExplosion +=
      ThEventManager::SupportEvent(this, &MainCode_Multiplayer::HandleTnt);
}

void MainCode_Multiplayer::onDeactivate() {
  // Clears the slot only if it holds this controller, so another field's registration survives.
  if (PlayField::Instance.get() == this) PlayField::Instance.reset();
  ThEventManager::OnShowPopup -=
      ThEventManager::GameEvent(this, &MainCode_Multiplayer::HandleShowPopup);
  ThEventManager::OnHidePopup -=
      ThEventManager::GameEvent(this, &MainCode_Multiplayer::HandleHidePopup);
  ThEventManager::OnTntExplosion -=
      ThEventManager::SupportEvent(this, &MainCode_Multiplayer::HandleTnt);
}

void MainCode_Multiplayer::setStatus(GAME_STATUS status) {
  // Setting the same status again leaves no trace line, so the trace records real changes only.
  if (eGAME_STATUS == status) return;
  eGAME_STATUS = status;
  world().trace().emit("status", {{"status", std::string(core::nameOf(status))}});
}

// --- The match ------------------------------------------------------------------------------

void MainCode_Multiplayer::StartMatch(MatchMode mode, Strength strength) {
  auto* data = player::ThePlayerDataManager::Instance.get();
  // Without player data the count is 1, which leads to index 0; a count below 1 also gives index 0
  // without drawing a random number. With 40 levels the draw is asked for 0 to 39.
  int total = data ? data->TOTAL_LEVEL : 1;
  int index = total >= 1 ? world().random().range(0, total - 1) : 0;
  const std::string path = core::levelResource(index);
  auto layout = loadLevelLayout(world().resources(), path);
  if (!layout) {
    engine::log::error("match: " + path + " cannot be played; an empty field is shown instead");
    // A level that fails to load does not stop the match: play goes on with an empty layout that
    // still carries the path.
    layout = LevelLayout{};
    layout->path = path;
  }
  StartMatch(mode, strength, std::move(*layout), core::levelNumber(index));
}

void MainCode_Multiplayer::StartMatch(MatchMode mode, Strength strength, LevelLayout layout,
                                      int number) {
  // Mode and strength are kept because the HUD, the controls and a replay read them later. The old
  // result is dropped here, so a result routine still waiting finds nothing to show.
  mode_ = mode;
  strength_ = strength;
  result_.reset();
  // Against the computer the sides change with every match, so neither winch is always its.
  if (mode == MatchMode::computer) computerSide_ = computerMatches_++ % 2 == 0 ? 1 : 0;
  auto root = buildLevel(layout);
  // The flag is set on the built tree before the spawn, so the level already carries it when it
  // enters the world.
  if (auto* config = root->get<LevelConfig>()) config->bPlayersLevel = false;
  level_ = &world().spawn(root);

  // Read after the spawn, when the new level's configuration can be in place. Without one the time
  // is 0, and the first playing update ends the match.
  LevelConfig* level = LevelConfig::Instance.get();
  float time = level ? static_cast<float>(level->_time) : 0.0f;
  m_SliderOfTime.Init(time);
  fCurrentTime = time;
  m_SliderOfTime.ShowBar(fCurrentTime);
  if (imaBACKGROUND && level) imaBACKGROUND->picture = level->_spriteBg;
  // Both sides start equal: no score, one bomb and the hook at rest. In versus and team matches
  // both computer players are switched off, which also undoes the choice of an earlier computer
  // match.
  for (int i = 0; i < 2; ++i) {
    Side& side = SIDES[i];
    side.iScore = 0;
    side.iBomb = 1;
    if (side.hook) side.hook->ResetToRest();
    bool computer = mode == MatchMode::computer && i == computerSide_;
    if (side.computer) {
      side.computer->skill = skillOf(strength, side.computer->rules);
      side.computer->object().setActive(computer);
    }
  }
  nlohmann::json start{{"mode", std::string(matchModeName(mode))}, {"level", number}};
  if (mode == MatchMode::computer) start["strength"] = std::string(strengthName(strength));
  world().trace().emit("match.start", start);

  show(objChoice, false);
  show(objResult, false);
  showHud();
  // The phase is set before the status, and the hooks stay locked until the delayed call. The
  // clock does not wait for that call: it already runs during the half second.
  phase_ = Phase::playing;
  ALLOW_GAME = false;
  setStatus(GAME_STATUS::playing);
  invoke(kPlayDelay, [this] { ALLOW_GAME = true; });
}

// Called at the start and after every score, so it must rebuild the display from the current state
// alone. A spent bomb keeps its button hidden because the count is read again each time.
void MainCode_Multiplayer::showHud() {
  show(objHud, true);
  show(objTeam, mode_ == MatchMode::coop);
  LevelConfig* level = LevelConfig::Instance.get();
  int32_t target = level ? level->iTotalValueOfLevel : 0;
  for (Side& side : SIDES) {
    setText(side.txtScore, std::to_string(side.iScore));
    if (side.buBomb) {
      side.buBomb->object().setActive(side.iBomb >= 1);
      // Against the computer its bomb button is not for the person at the screen.
      if (&side == &SIDES[computerSide_] && mode_ == MatchMode::computer)
        side.buBomb->object().setActive(false);
    }
  }
  // With scores of 300 and 250 and a level worth 900 the text reads "550 / 900".
  setText(txtTeam,
          std::to_string(SIDES[0].iScore + SIDES[1].iScore) + " / " + std::to_string(target));
}

void MainCode_Multiplayer::onUpdate() {
  const engine::Input& in = world().input();
  // The back key leaves the choice for the menu; during a match it pauses.
  if (phase_ == Phase::choosing && in.backUp) backToMenu();
  // While paused the update stops here, so neither bombs nor the countdown move on.
  if (phase_ != Phase::playing || eGAME_STATUS != GAME_STATUS::playing) return;
  // Leaving the window or losing a gamepad pauses the match, as in a one-player level.
  const bool byGame = in.focusLost || in.padUnplugged;
  if (byGame || asksPause(in, world().bindings())) {
    // The click sound answers a pause the player asked for; a lost window or gamepad pauses
    // without it.
    if (!byGame) audio::TheSoundManager::Play(SOUND::ui_click_next);
    if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->Stop();
    showPause(byGame);
    return;
  }
  // Bombs are read before the countdown, so one asked for in the last frame can still leave before
  // the match ends.
  if (ALLOW_GAME) {
    for (int i = 0; i < 2; ++i) {
      bool computerSide = mode_ == MatchMode::computer && i == computerSide_;
      // The computer drops its bomb with its side's key, as it throws.
      const PlayerControls controls = PlayerControls::of(i + 1);
      bool asks = computerSide ? in.keyPressed(controls.computerBombKey())
                               : controls.asksBomb(in, world().bindings());
      if (asks) ThrowBomb(i);
    }
  }
  fCurrentTime -= world().time().deltaTime;
  m_SliderOfTime.ShowBar(fCurrentTime);
  if (fCurrentTime <= 0) EndMatch();
}

void MainCode_Multiplayer::EndMatch() {
  // Time running out and the last hook coming home can both lead here. The first call moves the
  // phase on, and later ones return, so there is one result and one result routine for each match.
  if (phase_ != Phase::playing) return;
  phase_ = Phase::over;
  LevelConfig* level = LevelConfig::Instance.get();
  result_ =
      decideMatch(mode_, SIDES[0].iScore, SIDES[1].iScore, level ? level->iTotalValueOfLevel : 0);
  if (mode_ == MatchMode::computer) {
    // The index becomes a player number: side 0 is reported as 1, side 1 as 2.
    result_->computer = computerSide_ + 1;
    // "easy" becomes "EASY".
    for (char c : strengthName(strength_)) result_->strength += static_cast<char>(std::toupper(c));
  }
  setStatus(result_->status);
  world().trace().emit("match.result", {{"mode", std::string(matchModeName(mode_))},
                                        {"score1", result_->score1},
                                        {"score2", result_->score2},
                                        {"target", result_->target},
                                        {"winner", result_->winner},
                                        {"computer", result_->computer},
                                        {"result", result_->outcome()}});
  startRoutine(IeShowResult());
}

engine::Routine MainCode_Multiplayer::IeShowResult() {
  co_await engine::waitSeconds(kResultDelay);
  // The result may have been cleared during the wait by the start of another match.
  if (!result_) co_return;
  // Running sounds are stopped first, so the stop cannot cut off the win or fail sound.
  if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->Stop();
  audio::TheSoundManager::Play(result_->cheered ? SOUND::ui_win : SOUND::ui_fail);
  setText(txtTitle, result_->title());
  setText(txtResult1, std::to_string(result_->score1));
  setText(txtResult2, std::to_string(result_->score2));
  // A team match shows, for example, "TEAM 550 / TARGET 900"; the other modes show the line the
  // result itself supplies.
  setText(txtResultTeam, result_->mode == MatchMode::coop
                             ? "TEAM " + std::to_string(result_->score1 + result_->score2) +
                                   " / TARGET " + std::to_string(result_->target)
                             : result_->computerLine());
  show(objResult, true);
  if (objResult) objResult->setAsLastSibling();
}

engine::Routine MainCode_Multiplayer::IeReplay() {
  // The old level leaves with no field to tell: its items neither count out nor explode.
  PlayField::Instance.reset();
  // Removal is not immediate, so the routine waits frame by frame until the reference reads empty.
  // Starting sooner would put the new level beside the old one.
  if (level_) level_->remove();
  show(objResult, false);
  while (level_) co_await engine::nextFrame();  // a removed object reads as none
  // The field is registered again before the new level is spawned, so its objects find it. Mode
  // and strength stay the same, but the level is drawn afresh.
  PlayField::Instance = this;
  StartMatch(mode_, strength_);
}

// --- Buttons --------------------------------------------------------------------------------

void MainCode_Multiplayer::SetButton(engine::Button* _button) {
  if (!_button) return;
  auto click = [] { audio::TheSoundManager::Play(SOUND::ui_click_next); };
  // The phase is checked before the button, so a click that belongs to another phase does nothing.
  if (phase_ == Phase::choosing) {
    if (_button == buVersus.get()) {
      click();
      StartMatch(MatchMode::versus);
    } else if (_button == buCoop.get()) {
      click();
      StartMatch(MatchMode::coop);
    } else if (_button == buEasy.get()) {
      click();
      StartMatch(MatchMode::computer, Strength::easy);
    } else if (_button == buNormal.get()) {
      click();
      StartMatch(MatchMode::computer, Strength::normal);
    } else if (_button == buHard.get()) {
      click();
      StartMatch(MatchMode::computer, Strength::hard);
    } else if (_button == buBack.get()) {
      backToMenu();
    }
    return;
  }
  if (phase_ == Phase::playing) {
    if (_button == buPause.get()) {
      if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->Stop();
      // The click follows the stop, which would otherwise silence it.
      click();
      showPause(false);
    }
    for (int i = 0; i < 2; ++i)
      if (_button == SIDES[i].buBomb.get()) {
        click();
        ThrowBomb(i);
      }
    return;
  }
  // Only the over phase gets this far, so a replay or the way home can't be chosen in the middle
  // of a match.
  if (_button == buReplay.get()) {
    click();
    showFullAds();
    startRoutine(IeReplay());
  } else if (_button == buHome.get()) {
    click();
    leave(core::SCENE::Menu);
  }
}

// Leaving from the mode choice skips the music restart and the full-screen ad that leave() adds
// after a match.
void MainCode_Multiplayer::backToMenu() {
  audio::TheSoundManager::Play(SOUND::ui_click_back);
  if (auto* ui = core::Screens::Instance.get()) ui->LoadScene(core::SCENE::Menu);
}

void MainCode_Multiplayer::leave(core::SCENE scene) {
  playMusic();
  loadScene(scene);
  showFullAds();
}

// Shared by the bomb buttons and the keys. All conditions are tested before the count drops, so a
// refused throw costs no bomb.
void MainCode_Multiplayer::ThrowBomb(int side) {
  if (side < 0 || side > 1 || phase_ != Phase::playing || !ALLOW_GAME) return;
  Side& s = SIDES[side];
  Module_Holder* hook = s.hook.get();
  if (s.iBomb < 1 || !hook || !objPrefabTheBomb) return;
  s.iBomb -= 1;
  if (s.buBomb) s.buBomb->object().setActive(false);
  engine::Object& made = world().instantiate(objPrefabTheBomb);
  // The bomb starts at the hook's bomb origin if one is wired, otherwise at the hook itself.
  engine::Vec3 from = hook->m_tranOfBombOrginalPos ? hook->m_tranOfBombOrginalPos->worldPosition()
                                                   : hook->object().worldPosition();
  world().trace().emit("bomb.throw", {{"player", side + 1}});
  if (auto* bomb = made.get<TheBomb>()) {
    // The flag is set before SetBomb, which receives the start point and the throwing side's own
    // hook as the target.
    bomb->bHitsTargetOnly = true;
    bomb->SetBomb({from.x, from.y}, &hook->object());
  }
}

// --- Popups ---------------------------------------------------------------------------------

void MainCode_Multiplayer::HandleShowPopup() {
  auto* ui = core::Screens::Instance.get();
  // After the end the status holds the outcome, so a popup opened then must not overwrite it with
  // pausing.
  if (ui && ui->isShowing() && phase_ == Phase::playing) setStatus(GAME_STATUS::pausing);
}

void MainCode_Multiplayer::HandleHidePopup() {
  auto* ui = core::Screens::Instance.get();
  // If one popup closes while another is still showing, the match stays paused until the last one
  // is gone.
  if (phase_ != Phase::playing || (ui && ui->isShowing())) return;
  setStatus(GAME_STATUS::playing);
}

// --- The field as the hooks see it ----------------------------------------------------------

int MainCode_Multiplayer::sideOf(const Module_Holder& hook) const {
  // Hooks are matched by identity. The -1 for a hook of neither side makes the callers refuse it a
  // run, a throw, a score or a player number.
  for (int i = 0; i < 2; ++i)
    if (SIDES[i].hook.get() == &hook) return i;
  return -1;
}

// Phase, status and the start delay must all agree, so a hook stands still during the choice, a
// pause, the first half second and after the end.
bool MainCode_Multiplayer::HookMayRun(const Module_Holder& hook) const {
  return phase_ == Phase::playing && eGAME_STATUS == GAME_STATUS::playing && ALLOW_GAME &&
         sideOf(hook) >= 0;
}

bool MainCode_Multiplayer::ThrowAsked(const Module_Holder& hook) const {
  int side = sideOf(hook);
  if (side < 0) return false;
  const engine::Input& in = world().input();
  PlayerControls controls = PlayerControls::of(side + 1);
  if (mode_ == MatchMode::computer) {
    // The computer plays its hook with its side's key; the person plays the other with that
    // side's keys and pad, or a tap anywhere on the field.
    if (side == computerSide_) return in.keyPressed(controls.computerKey());
    // The tap must lie strictly below the top of the throw band in world height. It is not tied to
    // a side, because only one person plays in this mode.
    bool tap = in.pointerDown && world().camera().screenToWorld(in.pointer).y < kThrowBandTop;
    return tap || controls.asksThrow(in, world().bindings(), world().camera());
  }
  return controls.asksThrow(in, world().bindings(), world().camera());
}

bool MainCode_Multiplayer::MayGrab(const Module_Holder& hook, const engine::Object& item) const {
  if (item.leaving()) return false;  // the other hook has taken it in this frame
  int side = sideOf(hook);
  // 1 - side gives the opposite side: 0 looks at 1, and 1 at 0.
  const Module_Holder* other = side >= 0 ? SIDES[1 - side].hook.get() : nullptr;
  // The other hook is a rival only while it is moving outward; at rest or on its way back it
  // cannot contest the item.
  if (!other || !other->_allowMove || !other->_moveForward) return true;
  auto* theirClaw = other->object().get<engine::CircleArea>();
  auto* itemArea = item.get<engine::Area>();
  // A rival claw that does not touch the item has no claim, so no distances need comparing.
  if (!theirClaw || !itemArea || !theirClaw->overlaps(*itemArea)) return true;
  // The nearer claw wins: at 0.30 against 0.45 this hook may grab, and the same test asked by the
  // other hook fails. An exact tie goes to side 0, so two claws on one item never both get it or
  // both lose it.
  float mine = claimDistance(hook, item), theirs = claimDistance(*other, item);
  return mine < theirs || (mine == theirs && side == 0);
}

void MainCode_Multiplayer::Score(Module_Holder& hook, int value) {
  int side = sideOf(hook);
  // A catch brought home after the match is decided adds nothing, which keeps the score equal to
  // the result.
  if (side < 0 || phase_ != Phase::playing) return;
  Side& s = SIDES[side];
  // The sum stops at the limit of the integer range instead of wrapping round to the other sign.
  s.iScore = core::saturatingAdd(s.iScore, value);
  setText(s.txtScore, std::to_string(s.iScore));
  if (auto* gain = s.txtGain.get()) {
    gain->text = fmt::format("+{}", value);
    gain->object().setActive(false);  // restarts its appearance
    gain->object().setActive(true);
  }
  // Also brings the team total up to date, since either side's gain changes it.
  showHud();
}

void MainCode_Multiplayer::HookHome(Module_Holder&) {
  LevelConfig* level = LevelConfig::Instance.get();
  // An empty field alone does not end the match, because a hook may still be carrying the last
  // item. With one hook out the loop returns, and that hook's own homecoming runs the test again.
  // A hook must therefore have cleared _allowMove before it reports home.
  if (!level || level->iTotalItemInLevel != 0) return;
  for (const Side& s : SIDES)
    if (s.hook && s.hook->_allowMove) return;  // a catch is still on its way home
  EndMatch();
}

std::optional<int> MainCode_Multiplayer::PlayerOf(const Module_Holder& hook) const {
  int side = sideOf(hook);
  if (side < 0) return std::nullopt;
  return side + 1;
}

void MainCode_Multiplayer::HandleTnt(engine::Vec2 _pos) {
  // Both hooks are tested, whichever side set off the blast, so one explosion can hit two. The
  // distance is taken from the claw's centre where there is one, and a hook exactly on the radius
  // is spared.
  for (Side& s : SIDES) {
    Module_Holder* hook = s.hook.get();
    if (!hook) continue;
    engine::Vec2 at{hook->object().worldPosition().x, hook->object().worldPosition().y};
    if (auto* claw = hook->object().get<engine::CircleArea>()) at = claw->worldCenter();
    if (std::hypot(at.x - _pos.x, at.y - _pos.y) < kBlastRadius) hook->HitByBlast();
  }
}

void MainCode_Multiplayer::Explosion(engine::Vec2 _pos) {
  auto* ui = core::Screens::Instance.get();
  // Effect and sound are both dropped when another scene is current or no screen manager exists.
  if (!ui || ui->CURRENT_SCENE() != core::SCENE::Gameplay_Multiplayer) return;
  ExplosionEffect({_pos.x, _pos.y, 0});
  audio::TheSoundManager::Play(SOUND::sfx_explosion);
}

void MainCode_Multiplayer::ExplosionEffect(engine::Vec3 at) {
  if (!objPrefabExplosion) return;
  engine::Object& effect = world().instantiate(objPrefabExplosion);
  effect.setWorldPosition(at);
  // Clears any rotation the template brought along, so the effect appears upright.
  effect.euler = {};
}

}  // namespace gameplay
