/*
 * Runs one level from loading to its result popup. onStart spawns the layout and fills the
 * display, then onUpdate counts the time down while the status is playing. The hook calls in
 * through the field methods to ask whether it may move or throw and to report score and its
 * return. Time running out and an emptied field both lead to SetGameStatus, which posts the result
 * and starts the delayed popup. Popup events switch the status between pausing and playing, and
 * the player record holds the score and support counters these parts share.
 */
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/daily_level.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "core/rules.hpp"
#include "core/saturating.hpp"
#include "core/screens.hpp"
#include "engine/button_wiring.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/controls.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/level_result.hpp"
#include "gameplay/module_holder.hpp"
#include "gameplay/player_controls.hpp"
#include "player/support_counters.hpp"
#include "player/the_player_data_manager.hpp"

namespace gameplay {
namespace {

using SOUND = core::SOUND;
using POP_UP = core::POP_UP;
using GAME_STATUS = core::TheEnumManager::GAME_STATUS;
using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;
using core::ThEventManager;

/// Seconds between the end of a level and its result popup.
constexpr float kResultDelay = 1.5f;
/// Seconds between the first close of every popup and the hook being allowed to move.
constexpr float kPlayDelay = 0.5f;
/// Seconds a clock adds.
constexpr float kClockSeconds = 15.0f;

void play(SOUND sound) {
  audio::TheSoundManager::Play(sound);
}

// An empty reference is ignored, so a scene that lacks one of these objects still runs.
void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

/// Sets the text among the children of `holder` (the count on a support button).
void setCount(engine::Object* holder, int32_t count) {
  if (!holder) return;
  if (auto* text = holder->getInChildren<engine::Text>()) text->text = std::to_string(count);
}

// Both ways a level can end, no time left and no items left, decide through this one rule.
GAME_STATUS resultOf(int32_t totalValue, int32_t score) {
  return core::isLevelWon(totalValue, score) ? GAME_STATUS::win : GAME_STATUS::gameover;
}

}  // namespace

engine::Ref<MainCode_Gameplay> MainCode_Gameplay::Instance;

// --- Lifecycle ------------------------------------------------------------------------------

void MainCode_Gameplay::onCreate() {
  // A controller already registered keeps its place; onDeactivate likewise clears these references
  // only when they point to itself.
  if (!Instance) Instance = this;
  if (!PlayField::Instance) PlayField::Instance = this;
  // Time scale belongs to the world and not to this controller, so it is set back to normal speed
  // before the level begins.
  world().time().timeScale = 1;
  // The nested parts reach the controller through `owner`, and their methods do little or nothing
  // while it is null.
  m_Support.owner = this;
  m_SliderOfTime.owner = this;
}

void MainCode_Gameplay::onStart() {
  // The desktop window keeps the screen awake and is portrait by construction; there is nothing
  // to ask of the platform here.
  LoadLevel();
  // This can be read only after LoadLevel: the layout registers itself in its onCreate, and the
  // target and background used below come from it. Without a layout the time is 0.
  LevelConfig* level = LevelConfig::Instance.get();
  float time = level ? static_cast<float>(level->_time) : 0.0f;
  m_SliderOfTime.Init(time);
  fCurrentTime = time;
  m_SliderOfTime.ShowTimer(fCurrentTime);  // the full time shows while the level waits
  m_Support.Init();
  engine::wireButtons({&buPause, &buSupport_Bomb, &buSupport_Time},
                      [this](engine::Button* button) { SetButton(button); });
  if (txtCurrentScore) txtCurrentScore->text = "0";
  if (level) {
    if (txtScoreTarget) txtScoreTarget->text = std::to_string(level->iTotalValueOfLevel);
    if (txtScoreToWin)
      txtScoreToWin->text = std::to_string(core::scoreForFirstStar(level->iTotalValueOfLevel));
    if (imaBACKGROUND) imaBACKGROUND->picture = level->_spriteBg;
    auto* p = player::ThePlayerDataManager::record();
    world().trace().emit("level", {{"number", core::levelNumber(p ? p->iCurrentLevel : 0)},
                                   {"time", level->_time},
                                   {"total_items", level->iTotalItemInLevel},
                                   {"total_value", level->iTotalValueOfLevel},
                                   {"win_ratio", core::kWinRatio},
                                   {"three_stars_above", core::kTwoStarTop}});
  }
  // Sent last, so listeners find the level loaded, the timer set and the texts filled.
  ThEventManager::PostEvent_OnStartLevel();
}

// Chooses the level in order: the daily one, then a random one in endless mode, then the record's
// current level. Without a record it loads index 0.
void MainCode_Gameplay::LoadLevel() {
  auto* manager = player::ThePlayerDataManager::Instance.get();
  auto* p = player::ThePlayerDataManager::record();
  int32_t index = p ? p->iCurrentLevel : 0;
  // The day's text determines both layout and title. The early return leaves the record's current
  // level untouched.
  if (p && p->bDaily) {
    const std::string day = world().today();
    world().spawn(buildLevel(dailyLayout(world().resources(), day)));
    if (txtLevel) txtLevel->text = dailyTitle(day);
    return;
  }
  // The drawn index is written back to the record, so the level trace and the posted result name
  // the level really played. With a TOTAL_LEVEL of 5 the bounds are 0 and 4; the test for at least
  // 1 keeps the upper bound from becoming -1.
  if (p && p->eMode == core::TheEnumManager::MODE::endless && manager->TOTAL_LEVEL >= 1) {
    p->iCurrentLevel = world().random().range(0, manager->TOTAL_LEVEL - 1);
    index = p->iCurrentLevel;
  }
  const std::string path = core::levelResource(index);
  auto layout = loadLevelLayout(world().resources(), path);
  if (!layout) {
    // Cannot happen with a counted level; an empty field keeps the scene alive.
    engine::log::error("level: " + path + " cannot be played; an empty field is shown instead");
    // The default layout has no items and 60 seconds; the path is kept so that the root still gets
    // its usual name.
    layout = LevelLayout{};
    layout->path = path;
  }
  world().spawn(buildLevel(*layout));
  if (txtLevel) txtLevel->text = core::levelTitle(index);
}

// The order matters: leaving the scene and losing the window are handled before the keys, and the
// clock moves last, so no time is taken in a frame that pauses the level.
void MainCode_Gameplay::onUpdate() {
  if (leavingScene()) setStatus(GAME_STATUS::pausing);
  if (eGAME_STATUS != GAME_STATUS::playing) return;
  // A player who leaves the window (another window takes the focus, it is minimised or hidden)
  // or whose gamepad comes unplugged finds the pause popup: nothing runs on meanwhile.
  const engine::Input& in = world().input();
  if (in.focusLost || in.padUnplugged) {
    pauseLevel();
    return;
  }
  if (!leavingScene()) {
    // The keys press the buttons themselves, so they do only what a click would.
    const engine::Bindings& keys = world().bindings();
    if (asksPause(in, keys) && buPause) buPause->click();
    if (controls::bombPressed(in, keys) && buSupport_Bomb) buSupport_Bomb->click();
    if (controls::clockPressed(in, keys) && buSupport_Time) buSupport_Time->click();
    // A click may have opened a popup, whose event sets the status to pausing; the clock must then
    // stand still in this very frame.
    if (eGAME_STATUS != GAME_STATUS::playing) return;
  }
  fCurrentTime -= world().time().deltaTime;
  // Besides drawing, this call ends the level once the time is at or below 0.
  m_SliderOfTime.ShowBar(fCurrentTime);
}

// Each subscription here has its matching removal in onDeactivate; one added to only one side
// would leave a handler on an object no longer in play.
void MainCode_Gameplay::onActivate() {
  ThEventManager::OnUpdateScore +=
      ThEventManager::ScoreEvent(this, &MainCode_Gameplay::HandleUpdateScore);
  ThEventManager::OnShowPopup +=
      ThEventManager::GameEvent(this, &MainCode_Gameplay::HandleShowPopup);
  ThEventManager::OnHidePopup +=
      ThEventManager::GameEvent(this, &MainCode_Gameplay::HandleHidePopup);
}

void MainCode_Gameplay::onDeactivate() {
  if (Instance.get() == this) Instance.reset();
  if (PlayField::Instance.get() == this) PlayField::Instance.reset();
  ThEventManager::OnUpdateScore -=
      ThEventManager::ScoreEvent(this, &MainCode_Gameplay::HandleUpdateScore);
  ThEventManager::OnShowPopup -=
      ThEventManager::GameEvent(this, &MainCode_Gameplay::HandleShowPopup);
  ThEventManager::OnHidePopup -=
      ThEventManager::GameEvent(this, &MainCode_Gameplay::HandleHidePopup);
  if (auto* data = player::ThePlayerDataManager::Instance.get()) {
    // One-level items are cleared before the save, so the stored record never carries them into
    // the next level.
    player::ClearOneLevelItems(data->MAIN_PLAYER, data->LIST_SUPPORT_ITEM);
    data->SaveDataPlayer();
  }
}

void MainCode_Gameplay::onQuit() {
  // The player data manager may go in the same sweep as this controller and save on its own;
  // the one-level items are cleared first so that save never keeps them.
  if (auto* data = player::ThePlayerDataManager::Instance.get())
    player::ClearOneLevelItems(data->MAIN_PLAYER, data->LIST_SUPPORT_ITEM);
}

// --- Status ---------------------------------------------------------------------------------

void MainCode_Gameplay::setStatus(GAME_STATUS status) {
  // Setting the same status again does nothing, so callers may repeat it each frame and the trace
  // shows real changes only.
  if (eGAME_STATUS == status) return;
  eGAME_STATUS = status;
  world().trace().emit("status", {{"status", std::string(core::nameOf(status))}});
}

// The first win or game over posts the result, and resultPosted_ then also blocks the buttons in
// SetButton. The target passed on is 0 when there is no layout.
void MainCode_Gameplay::SetGameStatus(GAME_STATUS _gamestatus) {
  setStatus(_gamestatus);
  if (!resultPosted_ && (_gamestatus == GAME_STATUS::win || _gamestatus == GAME_STATUS::gameover)) {
    resultPosted_ = true;
    auto* level = LevelConfig::Instance.get();
    PostLevelResult(_gamestatus == GAME_STATUS::win, level ? level->iTotalValueOfLevel : 0);
  }
  startRoutine(IeSetGameStatus());
}

engine::Routine MainCode_Gameplay::IeSetGameStatus() {
  // The popup is chosen now and shown even if the status changes during the wait.
  GAME_STATUS status = eGAME_STATUS;
  // SetGameStatus starts this routine for every status; those that do not end the level finish
  // here without a popup.
  if (status != GAME_STATUS::gameover && status != GAME_STATUS::win) co_return;
  co_await engine::waitSeconds(kResultDelay);
  auto* ui = core::Screens::Instance.get();
  if (!ui) co_return;
  // The win is kept before the popup opens, so the stars and gift are already in the record while
  // it shows. If no popup manager exists, the routine has ended above and nothing is kept.
  if (status == GAME_STATUS::win) KeepPostedWin();
  ui->ShowPopup(status == GAME_STATUS::win ? POP_UP::win : POP_UP::gameover);
}

void MainCode_Gameplay::HandleShowPopup() {
  auto* ui = core::Screens::Instance.get();
  // Asks the manager rather than relying on the event alone, so the level pauses only while a
  // popup is really open.
  if (ui && ui->isShowing()) setStatus(GAME_STATUS::pausing);
}

void MainCode_Gameplay::HandleHidePopup() {
  auto* ui = core::Screens::Instance.get();
  // Closing one popup while another is still open, or while the scene is being left, must not set
  // the level running again.
  if (!ui || ui->isShowing() || ui->isLeavingScene()) return;
  setStatus(GAME_STATUS::playing);
  // The status is already playing, so the clock in onUpdate runs from the moment the popup closes;
  // SetPlaying follows 0.5 seconds later.
  invoke(kPlayDelay, [this] { SetPlaying(); });
}

// --- Score ----------------------------------------------------------------------------------

void MainCode_Gameplay::HandleUpdateScore(int _score) {
  // `_score` is only the gain just made. The total comes from the record, which Score raises
  // before it sends this event.
  auto* p = player::ThePlayerDataManager::record();
  int32_t score = p ? p->iCurrentScore : 0;
  if (txtCurrentScore) txtCurrentScore->text = std::to_string(score);
  if (auto* level = LevelConfig::Instance.get())
    m_SliderOfScore.ShowBar(score, level->iTotalValueOfLevel);
  PlayEffectScore(_score);
}

void MainCode_Gameplay::PlayEffectScore(int32_t _score) {
  if (!txtEffectScore) return;
  txtEffectScore->text = fmt::format("+{}", _score);
  engine::Object& o = txtEffectScore->object();
  o.setActive(false);  // restarts its appearance
  o.setActive(true);
}

void MainCode_Gameplay::SliderOfScore::ShowBar(int32_t _currentScore, int32_t _target) {
  // The division is done in float because integer division would give 0 for any score below the
  // target. A score past the target is held at a full bar.
  float r = core::rounded(static_cast<float>(_currentScore) / static_cast<float>(_target));
  if (imaBar) imaBar->fill = std::clamp(r, 0.0f, 1.0f);  // NaN (0 of 0) fails both and stays
  // Lit marks stay lit: the score only grows during a level.
  const int stars = player::ThePlayerDataManager::GetStarForLevel(_currentScore, _target);
  // The tests are cumulative, so a single catch that jumps from no star to three lights all three
  // marks.
  if (stars >= 1) show(objStar1, true);
  if (stars >= 2) show(objStar2, true);
  if (stars >= 3) show(objStar3, true);
}

// --- Time -----------------------------------------------------------------------------------

void MainCode_Gameplay::SliderOfTime::ShowBar(float _timeToPlay) {
  ShowTimer(_timeToPlay);
  // The bar fills as time passes: with 45 of 60 seconds left it stands at 1 - 0.75 = 0.25. A clock
  // can lift the time above the maximum, which gives a negative number that is held at 0. The test
  // on fMaxTime avoids dividing by zero.
  if (imaBar && fMaxTime > 0) imaBar->fill = std::clamp(1.0f - _timeToPlay / fMaxTime, 0.0f, 1.0f);
  // Time is up at 0 or below. SetGameStatus then moves the status away from playing, so onUpdate
  // stops calling this on the next frame.
  if (_timeToPlay > 0 || !owner) return;
  auto* level = LevelConfig::Instance.get();
  auto* p = player::ThePlayerDataManager::record();
  owner->SetGameStatus(resultOf(level ? level->iTotalValueOfLevel : 0, p ? p->iCurrentScore : 0));
}

void MainCode_Gameplay::SliderOfTime::ShowTimer(float _time) {
  // A negative time leaves the last text standing, so the timer never shows a minus sign.
  if (_time < 0 || !txtTime) return;
  // The colour changes at exactly 10 seconds, which is already red.
  txtTime->color = _time > 10 ? kTimerCyan : kTimerRed;
  // Fractions are cut off, not rounded: 65.9 gives 1 minute and 5 seconds, shown as "1:05" with
  // the zero added for seconds below 10.
  int m = static_cast<int>(_time / 60);
  int s = static_cast<int>(_time - static_cast<float>(m) * 60);
  txtTime->text = std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// --- Buttons and support items --------------------------------------------------------------

void MainCode_Gameplay::SetButton(engine::Button* _button) {
  // Once the level is decided its result is on the way: no pause to leave by, no bomb or clock
  // to spend for nothing.
  if (!_button || resultPosted_) return;
  if (_button == buPause.get()) {
    // Sounds are stopped before the click is played; the other way round the click would be
    // silenced too.
    if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->Stop();
    play(SOUND::ui_click_next);
    if (auto* ui = core::Screens::Instance.get()) ui->ShowPause(false);
  }
  if (_button == buSupport_Bomb.get()) {
    play(SOUND::ui_click_next);
    m_Support.Function_Skill_Boom();
  }
  if (_button == buSupport_Time.get()) {
    play(SOUND::ui_click_next);
    m_Support.Function_Skill_Clock();
  }
}

// Without a popup manager no scene change can be under way, so the answer is false.
bool leavingScene() {
  auto* ui = core::Screens::Instance.get();
  return ui && ui->isLeavingScene();
}

void MainCode_Gameplay::pauseLevel() {
  // As the pause button does, without its click: the effects (the pull loop too) stop.
  if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->Stop();
  if (auto* ui = core::Screens::Instance.get()) ui->ShowPause(true);
}

// Maps a support item to its icon through a table of member pointers, and returns the reference
// held in this object rather than a copy. A new kind needs a row here, or it falls through to the
// last line.
engine::Ref<engine::Object>& MainCode_Gameplay::Support::IconOf(ITEMS_SUPPORT item) {
  using Icon = engine::Ref<engine::Object> Support::*;
  static constexpr std::pair<ITEMS_SUPPORT, Icon> kIcons[] = {
      {ITEMS_SUPPORT::bomb, &Support::Skill_Boom},
      {ITEMS_SUPPORT::clock, &Support::Skill_Clock},
      {ITEMS_SUPPORT::gold, &Support::_Skill_Gold},
      {ITEMS_SUPPORT::diamond, &Support::Skill_Diamond},
      {ITEMS_SUPPORT::zipper, &Support::Skill_Zipper},
      {ITEMS_SUPPORT::book, &Support::Skill_Book},
      {ITEMS_SUPPORT::lucky, &Support::Skill_Lucky},
  };
  for (const auto& [kind, icon] : kIcons)
    if (kind == item) return this->*icon;
  return Skill_Lucky;  // every kind has its icon; not reached
}

void MainCode_Gameplay::Support::Init() {
  auto* data = player::ThePlayerDataManager::Instance.get();
  for (const player::SupportCounter& c : player::kSupportCounters) {
    engine::Ref<engine::Object>& icon = IconOf(c.eItem);
    // Each table row names the record field that holds its counter. Without a data manager the
    // count is 0, which hides the icon and keeps the test below from reaching the null `data`.
    const int32_t count = data ? data->MAIN_PLAYER.*c.counter : 0;
    show(icon, count >= 1);
    // A kept item is spent one at a time, so its icon shows how many are left.
    if (count >= 1 && LastingOf(c.eItem, data->LIST_SUPPORT_ITEM) == player::Lasting::kept)
      setCount(icon.get(), count);
  }
}

void MainCode_Gameplay::Support::Function_Skill_Boom() {
  auto* p = player::ThePlayerDataManager::record();
  // Nothing is played or spent unless a bomb is left, so the counter cannot fall below 0 here.
  if (!p || p->BOMB < 1 || !owner) return;
  play(SOUND::ui_click_next);
  p->BOMB -= 1;
  setCount(owner->buSupport_Bomb ? &owner->buSupport_Bomb->object() : nullptr, p->BOMB);
  // The icon disappears with the last bomb; until then the number on the button shows what
  // remains.
  if (p->BOMB == 0) show(Skill_Boom, false);
  Module_Holder* hook = owner->PLAYER_HOLDER.get();
  if (!owner->objPrefabTheBomb || !hook) {
    engine::log::warn("bomb: no bomb template or no hook in this scene");
    return;
  }
  engine::World& w = owner->world();
  engine::Object& made = w.instantiate(owner->objPrefabTheBomb);
  // The bomb starts from the hook's marked spot if the scene has one, otherwise from the hook
  // itself.
  engine::Vec3 from = hook->m_tranOfBombOrginalPos ? hook->m_tranOfBombOrginalPos->worldPosition()
                                                   : hook->object().worldPosition();
  w.trace().emit("bomb.throw");
  if (auto* bomb = made.get<TheBomb>()) bomb->SetBomb({from.x, from.y}, &hook->object());
}

void MainCode_Gameplay::Support::Function_Skill_Clock() {
  auto* p = player::ThePlayerDataManager::record();
  if (!p || p->CLOCK < 1 || !owner) return;
  play(SOUND::sfx_add_time);
  // The sum may exceed the level's full time: 50 seconds left of 60 become 65. The timer shows
  // that as "1:05" while the bar stays empty.
  owner->fCurrentTime += kClockSeconds;
  p->CLOCK -= 1;
  setCount(owner->buSupport_Time ? &owner->buSupport_Time->object() : nullptr, p->CLOCK);
  engine::World& w = owner->world();
  // Rounded to a thousandth for the trace, so 12.34567 is written as 12.346; the clock itself
  // keeps its full value.
  w.trace().emit("clock", {{"time_left", std::round(owner->fCurrentTime * 1e3) / 1e3}});
  if (objEffAddTime) {
    // The effect appears at the first object of this name. If there is none, it stays where its
    // template puts it.
    auto at = w.findAll("Eff_Exploition_AddTime");
    engine::Object& effect = w.instantiate(objEffAddTime);
    if (!at.empty()) effect.setWorldPosition(at.front()->worldPosition());
    effect.euler = {};
  }
  if (p->CLOCK == 0) show(Skill_Clock, false);
}

// --- The hook's field ----------------------------------------------------------------------

bool MainCode_Gameplay::HookMayRun(const Module_Holder&) const {
  // Both conditions are needed: the status stops the hook during popups and after the end, and
  // ALLOW_GAME is a separate permission that the status alone does not give.
  return eGAME_STATUS == GAME_STATUS::playing && ALLOW_GAME;
}

bool MainCode_Gameplay::ThrowAsked(const Module_Holder& hook) const {
  const engine::Input& in = world().input();
  // A key press throws wherever the pointer is, so it is tested before the checks on the tap and
  // the camera.
  if (controls::throwPressed(in, world().bindings()) && !leavingScene()) return true;
  // A press a button or popup took is not the field's.
  if (!in.tapped() || !hook.main_camera) return false;
  // The band of the screen's buttons never throws.
  return hook.main_camera->screenToWorld(in.pointer).y < kThrowBandTop;
}

// The record is raised first because the event's handler reads the new total from it. The addition
// saturates, so a huge score stays at the limit.
void MainCode_Gameplay::Score(Module_Holder&, int value) {
  if (auto* p = player::ThePlayerDataManager::record())
    p->iCurrentScore = core::saturatingAdd(p->iCurrentScore, value);
  ThEventManager::PostEvent_OnUpdateScore(value);
}

void MainCode_Gameplay::HookHome(Module_Holder&) {
  LevelConfig* level = LevelConfig::Instance.get();
  // An emptied field ends the level only when the hook is home, after its last catch could be
  // scored. Only counted items matter, so worthless ones may remain.
  if (!level || level->iTotalItemInLevel != 0) return;
  auto* p = player::ThePlayerDataManager::record();
  GAME_STATUS result = resultOf(level->iTotalValueOfLevel, p ? p->iCurrentScore : 0);
  // If this result is already set, a second call would start another wait and show the popup
  // twice.
  if (eGAME_STATUS != result) SetGameStatus(result);
}

bool MainCode_Gameplay::Zipper() const {
  auto* p = player::ThePlayerDataManager::record();
  return p && p->ZIPPER > 0;
}

// --- Explosion ------------------------------------------------------------------------------

void MainCode_Gameplay::Explosion(engine::Vec2 _pos) {
  auto* ui = core::Screens::Instance.get();
  // An explosion outside the gameplay scene makes neither picture nor sound.
  if (!ui || ui->CURRENT_SCENE() != core::SCENE::Gameplay) return;
  ExplosionEffect({_pos.x, _pos.y, 0});
  play(SOUND::sfx_explosion);
}

void MainCode_Gameplay::ExplosionEffect(engine::Vec3 at) {
  if (!objPrefabExplosion) return;
  engine::Object& effect = world().instantiate(objPrefabExplosion);
  effect.setWorldPosition(at);
  effect.euler = {};
}

}  // namespace gameplay
