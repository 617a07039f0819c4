#pragma once
// EditorPlayTest: a level being made, played on the editor's own field as the player would play
// it: one hook, the level's clock, the catches scored, and the end decided by the game's win rule
// (when the clock runs out or the last scoring item is home). Nothing of the player record takes
// part: no score, stars, gems or support items change, so trying a level never touches the
// progress of the game's own levels.
//
// Trace: `editor.play` {result (win, gameover, stopped), score, target, stars} when a play ends.

#include <functional>
#include <string>

#include "engine/graphics.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/play_field.hpp"

namespace gameplay::editor {

class EditorPlayTest : public PlayField {
 public:
  /// How a play ended.
  struct Result {
    bool finished = false;  // the level was decided (not stopped by the player)
    bool won = false;
    int score = 0;
    int target = 0;
    int stars = 0;
  };

  // Fields, as the scene builder wires them.
  engine::Ref<Module_Holder> hook;
  engine::Ref<engine::Sprite> imaBACKGROUND;
  engine::Ref<engine::Text> txtScore, txtTime, txtResult;
  engine::Template objPrefabExplosion;
  /// Called once a play has ended and its field is cleared (the result shown is dismissed).
  std::function<void(const Result&)> onFinished;

  /// Plays `layout` from its start.
  void Start(const LevelLayout& layout);
  /// Ends the play at once, as if the player had left it.
  void Stop();
  bool playing() const { return level_.get() != nullptr; }

  bool HookMayRun(const Module_Holder& hook) const override;
  bool ThrowAsked(const Module_Holder& hook) const override;
  void Score(Module_Holder& hook, int value) override;
  void HookHome(Module_Holder& hook) override;
  void Explosion(engine::Vec2 _pos) override;
  void ExplosionEffect(engine::Vec3 at) override;

  void onUpdate() override;
  void onDeactivate() override;

 private:
  void decide();
  void finish();
  void show();

  engine::Ref<engine::Object> level_;
  float timeLeft_ = 0;
  float shownFor_ = 0;  // seconds the result has been on screen
  bool decided_ = false;
  Result result_;
};

/// Seconds the result stays before a tap may dismiss it, and before it goes by itself.
inline constexpr float kResultPause = 0.5f;
inline constexpr float kResultShown = 3.0f;

}  // namespace gameplay::editor
