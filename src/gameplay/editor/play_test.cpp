/*
 * Plays a level inside the editor by acting as the current PlayField. Start builds the field and
 * resets the score and clock; onUpdate then runs the clock while the hook reports catches through
 * the overrides. The play is decided when time runs out or the hook comes home with no scoring
 * item left, after which the result stays up for a while. Dismissal, timeout and Stop all end in
 * finish, which clears the field and then tells onFinished.
 */
#include "gameplay/editor/play_test.hpp"

#include <fmt/format.h>

#include <cmath>

#include "audio/the_sound_manager.hpp"
#include "core/rules.hpp"
#include "core/saturating.hpp"
#include "engine/world.hpp"
#include "gameplay/controls.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/module_holder.hpp"

namespace gameplay::editor {

void EditorPlayTest::Start(const LevelLayout& layout) {
  // Stopping an earlier play also calls onFinished for it, before the new one begins.
  if (playing()) Stop();
  auto root = buildLevel(layout);
  if (auto* config = root->get<LevelConfig>()) config->bPlayersLevel = false;
  // Registered before the spawn, so whatever runs during it already finds this field.
  PlayField::Instance = this;
  level_ = &world().spawn(root);
  LevelConfig* config = LevelConfig::Instance.get();
  result_ = Result{};
  result_.target = config ? config->iTotalValueOfLevel : 0;
  timeLeft_ = static_cast<float>(layout.time);
  decided_ = false;
  shownFor_ = 0;
  if (imaBACKGROUND && config) imaBACKGROUND->picture = config->_spriteBg;
  if (hook) hook->ResetToRest();
  if (txtResult) txtResult->object().setActive(false);
  show();
}

void EditorPlayTest::Stop() {
  if (!playing()) return;
  // A decided play has sent its trace in decide, so stopping it while the result shows sends no
  // second one.
  if (!decided_) {
    world().trace().emit("editor.play", {{"result", "stopped"},
                                         {"score", result_.score},
                                         {"target", result_.target},
                                         {"stars", 0}});
  }
  finish();
}

void EditorPlayTest::finish() {
  // The field leaves with no play to tell: its items neither count out nor explode.
  if (PlayField::Instance.get() == this) PlayField::Instance.reset();
  if (auto* o = level_.get()) o->remove();
  level_.reset();
  if (hook) hook->ResetToRest();
  if (txtResult) txtResult->object().setActive(false);
  // Copied and passed on last, because the callback may call Start, which resets result_.
  const Result done = result_;
  if (onFinished) onFinished(done);
}

bool EditorPlayTest::HookMayRun(const Module_Holder&) const {
  return playing() && !decided_;
}

bool EditorPlayTest::ThrowAsked(const Module_Holder& h) const {
  const engine::Input& in = world().input();
  // A bound control works wherever the pointer is. A tap counts only below kThrowBandTop in world
  // units, and needs the hook's camera to be placed there.
  if (controls::throwPressed(in, world().bindings())) return true;
  if (!in.tapped() || !h.main_camera) return false;
  return h.main_camera->screenToWorld(in.pointer).y < kThrowBandTop;
}

void EditorPlayTest::Score(Module_Holder&, int value) {
  // Once the play is decided the score is fixed, so the result shown and the one reported agree.
  if (decided_) return;
  result_.score = core::saturatingAdd(result_.score, value);
  show();
}

void EditorPlayTest::HookHome(Module_Holder&) {
  LevelConfig* config = LevelConfig::Instance.get();
  // Waiting for the hook to be home lets the last catch be carried in before the play ends.
  if (!decided_ && config && config->iTotalItemInLevel == 0) decide();
}

void EditorPlayTest::Explosion(engine::Vec2 _pos) {
  ExplosionEffect({_pos.x, _pos.y, 0});
  audio::TheSoundManager::Play(audio::TheSoundManager::SOUND::sfx_explosion);
}

void EditorPlayTest::ExplosionEffect(engine::Vec3 at) {
  if (!objPrefabExplosion) return;
  engine::Object& effect = world().instantiate(objPrefabExplosion);
  effect.setWorldPosition(at);
  effect.euler = {};
}

void EditorPlayTest::decide() {
  // Set first: from here HookMayRun answers false, Score ignores values and onUpdate runs the
  // result's timer instead of the clock.
  decided_ = true;
  result_.finished = true;
  result_.won = core::isLevelWon(result_.target, result_.score);
  result_.stars = result_.won ? core::starCount(result_.score, result_.target) : 0;
  world().trace().emit("editor.play", {{"result", result_.won ? "win" : "gameover"},
                                       {"score", result_.score},
                                       {"target", result_.target},
                                       {"stars", result_.stars}});
  audio::TheSoundManager::Play(result_.won ? audio::TheSoundManager::SOUND::ui_win
                                           : audio::TheSoundManager::SOUND::ui_fail);
  if (auto* t = txtResult.get()) {
    t->text = result_.won ? fmt::format("LEVEL WON!  {} STAR{}", result_.stars,
                                        result_.stars == 1 ? "" : "S")
                          : std::string("LEVEL LOST");
    t->object().setActive(true);
  }
}

void EditorPlayTest::show() {
  if (auto* t = txtScore.get()) t->text = fmt::format("{} / {}", result_.score, result_.target);
  if (auto* t = txtTime.get()) {
    // Rounded up, so 0.3 seconds left shows 0:01 and 59.2 shows 1:00. The max keeps the last
    // frame's overshoot from going below zero.
    const int seconds = static_cast<int>(std::ceil(std::max(timeLeft_, 0.0f)));
    t->text = fmt::format("{}:{:02}", seconds / 60, seconds % 60);
  }
}

void EditorPlayTest::onUpdate() {
  if (!playing()) return;
  const engine::Input& in = world().input();
  if (decided_) {
    // Unscaled time lets the result go away even if the game's time is slowed or halted.
    shownFor_ += world().time().unscaledDeltaTime;
    // The first half second ignores taps, so one meant for the hook does not dismiss the result
    // unseen.
    const bool dismissed = shownFor_ >= kResultPause && (in.tapped() || in.backUp);
    if (dismissed || shownFor_ >= kResultShown) finish();
    return;
  }
  if (in.backUp) {
    Stop();
    return;
  }
  timeLeft_ -= world().time().deltaTime;
  show();
  if (timeLeft_ <= 0) decide();
}

void EditorPlayTest::onDeactivate() {
  // Cleared only if still ours; another field may have registered itself since.
  if (PlayField::Instance.get() == this) PlayField::Instance.reset();
}

}  // namespace gameplay::editor
