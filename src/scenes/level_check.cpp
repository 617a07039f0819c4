/*
 * Plays a level's text without a window, the computer working the hook, at three strengths with
 * several random seeds, and hands each outcome to a callback. playOnce builds a new world per
 * play, so one play's field and random state don't carry into the next. It steps that world by
 * hand until the play test reports a result or the frame limit runs out. The first play without a
 * finished result ends the whole check.
 */
#include "scenes/level_check.hpp"

#include "core/tuning.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/world.hpp"
#include "gameplay/computer_player.hpp"
#include "gameplay/editor/play_test.hpp"
#include "gameplay/level_file.hpp"
#include "scenes/field_kit.hpp"

namespace scenes {
namespace {

using gameplay::Strength;

constexpr struct {
  Strength strength;
  const char* name;
} kStrengths[] = {{Strength::easy, "easy"}, {Strength::normal, "normal"}, {Strength::hard, "hard"}};

/// One play; nothing when the level does not read or never ends.
std::optional<CheckPlay> playOnce(const std::filesystem::path& base,
                                  const std::optional<std::filesystem::path>& overlay,
                                  const std::string& text, Strength strength, uint64_t seed) {
  engine::World world;
  world.resources().setRoots(base, overlay);
  // Seeded before the field is built, so draws from the world's random during building follow the
  // seed too.
  world.random().reseed(seed);
  world.dataReadOnly = true;
  engine::HeadlessBackend backend(world, 60);
  world.setAudio(&backend.audio());
  world.setLinks(&backend.links());

  const core::Tuning tuning = core::loadTuning(world.resources());
  auto root = engine::Object::make("CheckField");
  // The computer first, so its press is in the frame's input before the hook reads it.
  auto& computer = root->child("Computer").add<gameplay::ComputerPlayer>();
  computer.throwKey = engine::Key::space;
  computer.rules = tuning.computer;
  computer.skill = gameplay::skillOf(strength, tuning.computer);
  gameplay::Module_Holder& hook = field::buildWinch(*root, 0, "", "1_Sprites/Winch", tuning.hook);
  field::buildBorders(*root);
  computer.hook = &hook;
  auto& play = root->child("Play").add<gameplay::editor::EditorPlayTest>();
  play.hook = &hook;
  std::optional<gameplay::editor::EditorPlayTest::Result> result;
  play.onFinished = [&](const gameplay::editor::EditorPlayTest::Result& r) { result = r; };
  world.spawn(root);

  auto layout = gameplay::parseLevelLayout(world.resources(), text, "the checked level");
  if (!layout) return std::nullopt;
  const float dt = 1.0f / 60;
  world.step(dt, dt);
  play.Start(*layout);
  // Ten seconds beyond the level's own time, in frames: a 60 second level gets (60 + 10) * 60 =
  // 4200 steps.
  const int most = (layout->time + 10) * 60;
  for (int frame = 0; frame < most && !result; ++frame) world.step(dt, dt);
  world.shutdown();
  if (!result || !result->finished) return std::nullopt;
  // The strength stays empty here; checkLevel fills in its name before passing the play on.
  return CheckPlay{"", seed, result->won, result->stars, result->score, result->target};
}

}  // namespace

// Seeds run from 1 to `seeds` within each strength, so 5 gives 15 plays. Plays before a failing
// one have already reached `each` when this returns false; with `seeds` at 0 nothing is played and
// it returns true.
bool checkLevel(const std::filesystem::path& base,
                const std::optional<std::filesystem::path>& overlay, const std::string& level,
                int seeds, const std::function<void(const CheckPlay&)>& each) {
  for (const auto& s : kStrengths)
    for (int k = 1; k <= seeds; ++k) {
      auto played = playOnce(base, overlay, level, s.strength, static_cast<uint64_t>(k));
      if (!played) return false;
      played->strength = s.name;
      each(*played);
    }
  return true;
}

}  // namespace scenes
