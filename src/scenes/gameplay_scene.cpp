// The gameplay scene: the field with its background, the winch and its miner, the hook with its
// claw, rope, swing limits and the three borders, and the head-up display (level, target,
// score and its bar with star marks, timer and time bar, pause, bomb and clock buttons, the
// one-level support icons, the "+" gain). The level itself is made by the controller before its
// first frame, from the layout the player record names.
//
// The field's geometry is field_kit.hpp's.

#include <fmt/format.h>

#include <optional>
#include <string>

#include "core/enums.hpp"
#include "core/rules.hpp"
#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/field_feel.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/module_holder.hpp"
#include "gameplay/sound_cues.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/field_kit.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/the_ui_manager.hpp"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec3;
using gameplay::MainCode_Gameplay;
using gameplay::Module_Holder;

using field::at;
using field::worldAt;

// --- The field ------------------------------------------------------------------------------

void buildField(engine::World& world, MainCode_Gameplay& game) {
  auto field = Object::make("Field");

  auto& background = field->child("imaBACKGROUND");
  auto& bg = background.add<engine::Sprite>();
  bg.order = gameplay::kBackgroundOrder;
  game.imaBACKGROUND = &bg;

  Module_Holder& hook =
      field::buildWinch(*field, 0, "", "1_Sprites/Winch", core::loadTuning(world.resources()).hook);
  game.PLAYER_HOLDER = &hook;
  field::buildBorders(*field);

  // Where the clock's effect appears: under the timer, on the open ground below the head-up
  // display (higher up, the time bar and the bomb button, drawn over the field, hide it).
  auto& addTimeAt = field->child("Eff_Exploition_AddTime");
  addTimeAt.position = worldAt(500, 330);

  world.spawn(field);
}

// --- The head-up display --------------------------------------------------------------------

/// A board picture with a small label on its left and a figure on its right.
engine::Text& labelledBoard(Object& parent, const std::string& name, const std::string& label,
                            const std::string& figureName, Vec3 position) {
  auto& board = parent.child(name);
  board.position = position;
  board.size = {240, 62};
  board.add<engine::Image>().picture = "1_Sprites/UI/board";
  kit::text(board, "txtLabel", label, {-58, 0, 0}, 24, kit::kWhite, {110, 40});
  return kit::text(board, figureName, "0", {52, 0, 0}, 32, kit::kGold, {120, 44});
}

/// A round support button with its picture and its count in the corner ("txtCount").
engine::Button& supportButton(Object& parent, const std::string& name, const std::string& picture,
                              Vec3 position) {
  auto& b = kit::iconButton(parent, name, picture, position, {92, 92});
  kit::text(b.object(), "txtCount", "0", {30, 30, 0}, 28, kit::kWhite, {50, 36});
  return b;
}

Object& supportIcon(Object& parent, const std::string& name, const std::string& item,
                    Vec3 position) {
  auto& o = parent.child(name);
  o.position = position;
  o.size = {46, 46};
  auto& img = o.add<engine::Image>();
  img.picture = "1_Sprites/Support/" + item;
  img.catchesTaps = false;
  return o;
}

void buildHud(engine::World& world, MainCode_Gameplay& game) {
  auto hud = kit::canvasRoot("HUD", kit::kSceneCanvasOrder);

  // Left: level, target, score and the score bar with its three star marks.
  game.txtLevel = &kit::text(*hud, "txtLevel", "LEVEL", at(130, 34), 34, kit::kGold, {240, 48});
  game.txtScoreTarget =
      &labelledBoard(*hud, "TargetBoard", "TARGET", "txtScoreTarget", at(130, 92));
  game.txtCurrentScore =
      &labelledBoard(*hud, "ScoreBoard", "SCORE", "txtCurrentScore", at(130, 158));

  auto& scoreBar = hud->child("ScoreBar");
  scoreBar.position = at(130, 214);
  scoreBar.size = {236, 24};
  scoreBar.add<engine::Image>().picture = "1_Sprites/UI/bar_back";
  auto& scoreFill = scoreBar.child("imaBar");
  scoreFill.size = {236, 24};
  auto& scoreFillImage = scoreFill.add<engine::Image>();
  scoreFillImage.picture = "1_Sprites/UI/bar_fill";
  scoreFillImage.fill = 0;
  scoreFillImage.catchesTaps = false;
  game.m_SliderOfScore.imaBar = &scoreFillImage;
  // The marks stand where the star bands begin.
  const float bands[3] = {core::kWinRatio, core::kOneStarTop, core::kTwoStarTop};
  engine::Ref<Object>* stars[3] = {&game.m_SliderOfScore.objStar1, &game.m_SliderOfScore.objStar2,
                                   &game.m_SliderOfScore.objStar3};
  for (int i = 0; i < 3; ++i) {
    float x = -118 + 236 * bands[i];
    auto& off = scoreBar.child("StarOff" + std::to_string(i + 1));
    off.position = {x, 0, 0};
    off.size = {30, 30};
    auto& offImage = off.add<engine::Image>();
    offImage.picture = "1_Sprites/UI/star_off";
    offImage.catchesTaps = false;
    auto& on = scoreBar.child("objStar" + std::to_string(i + 1));
    on.position = {x, 0, 0};
    on.size = {34, 34};
    auto& onImage = on.add<engine::Image>();
    onImage.picture = "1_Sprites/UI/star_mark";
    onImage.catchesTaps = false;
    on.setActive(false);
    *stars[i] = &on;
  }
  // What the first star (the win) needs, under its mark: the target board's number is the whole
  // field's worth, not what wins.
  auto& toWin = kit::text(scoreBar, "txtScoreToWin", "0", {-118 + 236 * core::kWinRatio, 27, 0}, 22,
                          kit::kGold, {90, 26});
  game.txtScoreToWin = &toWin;

  // The one-level support items bought for this level.
  auto& support = game.m_Support;
  support.Skill_Lucky = &supportIcon(*hud, "Skill_Lucky", "lucky", at(30, 262));
  support._Skill_Gold = &supportIcon(*hud, "_Skill_Gold", "gold", at(80, 262));
  support.Skill_Diamond = &supportIcon(*hud, "Skill_Diamond", "diamond", at(130, 262));
  support.Skill_Zipper = &supportIcon(*hud, "Skill_Zipper", "zipper", at(180, 262));
  support.Skill_Book = &supportIcon(*hud, "Skill_Book", "book", at(230, 262));

  // The gain, popping up above the winch, clear of the clock icon on its right.
  auto& gain = kit::text(*hud, "txtEffectScore", "", at(322, 60), 40, kit::kGold, {160, 56});
  gain.object().add<gameplay::ScoreGainAnimation>();
  game.txtEffectScore = &gain;

  // Right: the timer with its bar, pause, and the bomb and clock buttons.
  auto& clockIcon = hud->child("imaClock");
  clockIcon.position = at(440, 46);
  clockIcon.size = {46, 46};
  clockIcon.add<engine::Image>().picture = "1_Sprites/UI/clock";
  field::buildTimer(*hud, game.m_SliderOfTime, at(535, 46), at(510, 96), {200, 22}, {188, 14});

  game.buPause = &kit::iconButton(*hud, "buPause", kit::icon("pause"), at(664, 58), {88, 88});

  auto& bomb = supportButton(*hud, "buSupport_Bomb", "1_Sprites/Support/bomb", at(560, 176));
  auto& clock = supportButton(*hud, "buSupport_Time", "1_Sprites/Support/clock", at(664, 176));
  // In play the keys belong to the level (throw, pause, bomb and clock have keys of their own),
  // not to a focus ring over these buttons.
  for (engine::Button* b : {game.buPause.get(), &bomb, &clock}) b->focusable = false;
  game.buSupport_Bomb = &bomb;
  game.buSupport_Time = &clock;
  support.Skill_Boom = &bomb.object();
  support.Skill_Clock = &clock.object();

  world.spawn(hud);
}

}  // namespace

void buildGameplay(engine::World& world) {
  auto control = Object::make("MainCode_Gameplay");
  auto& game = control->add<MainCode_Gameplay>();
  control->add<gameplay::ScreenShake>();
  game.objPrefabExplosion = field::makeExplosion;
  game.objPrefabTheBomb = field::makeBomb;
  game.m_Support.objEffAddTime = field::makeAddTime;
  buildField(world, game);
  buildHud(world, game);
  auto& cues = control->add<gameplay::SoundCues>();
  cues.txtTime = game.m_SliderOfTime.txtTime;
  cues.secondsLeft = [&game]() -> std::optional<float> {
    if (game.eGAME_STATUS != core::TheEnumManager::GAME_STATUS::playing) return std::nullopt;
    return game.fCurrentTime;
  };
  world.spawn(control);
}

void prepareDirectStart(const StartOptions& options) {
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data) return;
  if (options.level) {
    int index = *options.level - 1;
    if (data->TOTAL_LEVEL >= 1 && index >= data->TOTAL_LEVEL) {
      engine::log::warn(fmt::format("--level {}: the game has {} levels; playing level {}",
                                    *options.level, data->TOTAL_LEVEL, data->TOTAL_LEVEL));
      index = data->TOTAL_LEVEL - 1;
    }
    data->MAIN_PLAYER.iCurrentLevel = index;
  }
  if (options.mode)
    if (auto mode = core::fromName<core::TheEnumManager::MODE>(*options.mode))
      data->MAIN_PLAYER.eMode = *mode;
}

}  // namespace scenes
