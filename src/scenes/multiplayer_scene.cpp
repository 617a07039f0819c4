// The two-player scene: one field with two winches side by side (player 1's miner in red on the
// left, player 2's in blue on the right), the head-up display (a score board in each player's
// colour marked "1" and "2", one shared timer between them, the pause button, each player's bomb
// button, the team score in co-op), the choice of mode shown on entry, and the result panel.
// The computer players that can play a side are made first, so their presses are in the frame's
// input before the hooks read it.

#include <fmt/format.h>
#include <string>

#include "engine/graphics.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/computer_player.hpp"
#include "gameplay/controls_help.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/main_code_multiplayer.hpp"
#include "gameplay/player_controls.hpp"
#include "scenes/field_kit.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec3;
using field::at;
using gameplay::MainCode_Multiplayer;

/// The players' colours: warm red for player 1, blue for player 2 (their miners' shirts, their
/// boards and marks).
constexpr engine::Color kPlayerColor[2] = {{0.85f, 0.25f, 0.17f, 1}, {0.18f, 0.45f, 0.82f, 1}};
void buildComputers(engine::World& world, MainCode_Multiplayer& game,
                    const core::Tuning::Computer& rules) {
  auto root = Object::make("Computers");
  for (int i = 0; i < 2; ++i) {
    auto& o = root->child("Computer" + std::to_string(i + 1));
    auto& computer = o.add<gameplay::ComputerPlayer>();
    computer.rules = rules;
    computer.throwKey = gameplay::PlayerControls::of(i + 1).computerKey();
    computer.bombKey = gameplay::PlayerControls::of(i + 1).computerBombKey();
    o.setActive(false);
    game.SIDES[i].computer = &computer;
  }
  world.spawn(root);
}

void buildField(engine::World& world, MainCode_Multiplayer& game, const core::Tuning& tuning) {
  auto fieldRoot = Object::make("Field");
  auto& background = fieldRoot->child("imaBACKGROUND");
  auto& bg = background.add<engine::Sprite>();
  bg.order = gameplay::kBackgroundOrder;
  bg.picture = "2_Background/Map03";
  game.imaBACKGROUND = &bg;
  const char* art[2] = {"1_Sprites/Winch", "1_Sprites/Winch/P2"};
  for (int i = 0; i < 2; ++i) {
    // The winches stand a quarter of the field in from each side.
    float x = i == 0 ? -tuning.twoPlayers.winchX : tuning.twoPlayers.winchX;
    auto& hook = field::buildWinch(*fieldRoot, x, fmt::format("_{}", i + 1), art[i], tuning.hook);
    hook.bHitByAnyBomb = false;  // each player's bomb flies at their own hook
    game.SIDES[i].hook = &hook;
    game.SIDES[i].computer->hook = &hook;
  }
  field::buildBorders(*fieldRoot);
  world.spawn(fieldRoot);
}

/// A round mark in the player's colour with the player's number, so colour is never the only
/// cue.
void numberMark(Object& parent, int i, Vec3 position, float size, float fontShare = 0.66f,
                const std::string& prefix = "") {
  auto& mark = parent.child("imaMark");
  mark.position = position;
  mark.size = {size, size};
  auto& image = mark.add<engine::Image>();
  image.picture = "1_Sprites/UI/mark_p" + std::to_string(i + 1);
  image.catchesTaps = false;
  kit::text(mark, "txtNumber", prefix + std::to_string(i + 1), {0, -size * 0.04f, 0},
            static_cast<int>(size * fontShare), kit::kWhite, {size, size});
}

/// A player's score board: the board in the player's colour, a round mark with the player's
/// number (so colour is never the only cue) and the score.
void scoreBoard(Object& hud, MainCode_Multiplayer& game, int i, Vec3 position) {
  auto& board = hud.child("ScoreBoard" + std::to_string(i + 1));
  board.position = position;
  board.size = {230, 70};
  board.add<engine::Image>().picture = "1_Sprites/UI/board_p" + std::to_string(i + 1);
  numberMark(board, i, {i == 0 ? -82.0f : 82.0f, 0, 0}, 54);
  game.SIDES[i].txtScore = &kit::text(board, "txtScore", "0", {i == 0 ? 30.0f : -30.0f, 0, 0}, 38,
                                      kit::kGold, {150, 50});
  auto& gain = kit::text(hud, "txtGain" + std::to_string(i + 1), "", position + Vec3{0, 62, 0}, 34,
                         kit::kGold, {200, 48});
  gain.object().add<gameplay::ScoreGainAnimation>();
  game.SIDES[i].txtGain = &gain;
}

void buildHud(Object& root, MainCode_Multiplayer& game) {
  auto& hud = root.child("objHud");
  hud.size = {720, 1280};
  game.objHud = &hud;
  scoreBoard(hud, game, 0, at(125, 48));
  scoreBoard(hud, game, 1, at(595, 48));

  // One shared timer in the middle.
  field::buildTimer(hud, game.m_SliderOfTime, at(360, 40), at(360, 84), {150, 20}, {140, 12});

  game.buPause = &kit::iconButton(hud, "buPause", kit::icon("pause"), at(360, 150), {84, 84});
  // The players' keys (Down, Up, Space…) are theirs in play, not a focus ring's.
  game.buPause->focusable = false;
  for (int i = 0; i < 2; ++i) {
    auto& bomb = kit::iconButton(hud, "buBomb" + std::to_string(i + 1), "1_Sprites/Support/bomb",
                                 at(i == 0 ? 48.0f : 672.0f, 165), {84, 84});
    // "P1" / "P2" above the bomb: a bare number in the corner would read as a count of bombs.
    numberMark(bomb.object(), i, {i == 0 ? 30.0f : -30.0f, -30, 0}, 40, 0.45f, "P");
    bomb.focusable = false;
    game.SIDES[i].buBomb = &bomb;
  }

  // Co-op: the shared score against the level's target, on the open ground below the ledge.
  auto& team = hud.child("objTeam");
  team.position = at(360, 322);
  team.size = {330, 56};
  game.objTeam = &team;
  game.txtTeam = &kit::text(team, "txtTeam", "0 / 0", {60, 0, 0}, 36, kit::kGold, {230, 50});
  kit::text(team, "txtLabel", "TEAM", {-120, 0, 0}, 28, kit::kWhite, {100, 40});
}

void buildChoice(Object& root, MainCode_Multiplayer& game) {
  auto& dim = root.child("objChoice");
  dim.size = {720, 1280};
  dim.add<engine::Image>().color = kit::kDimmer;
  game.objChoice = &dim;
  auto& box = kit::titledPanel(dim, "TWO PLAYERS", "panel", {640, 1000});
  game.buVersus =
      &kit::button(box, "buVersus", "VERSUS", {0, -250, 0}, kit::ButtonColor::green, {420, 100});
  game.buCoop =
      &kit::button(box, "buCoop", "CO-OP", {0, -135, 0}, kit::ButtonColor::blue, {420, 100});
  kit::text(box, "txtComputer", "VERSUS THE COMPUTER", {0, -45, 0}, 34, kit::kInk, {540, 50})
      .outline = false;
  // One size of label for the three, the longest (NORMAL) fitting its button.
  game.buEasy =
      &kit::button(box, "buEasy", "EASY", {-172, 30, 0}, kit::ButtonColor::yellow, {164, 90}, 28);
  game.buNormal =
      &kit::button(box, "buNormal", "NORMAL", {0, 30, 0}, kit::ButtonColor::yellow, {164, 90}, 28);
  game.buHard =
      &kit::button(box, "buHard", "HARD", {172, 30, 0}, kit::ButtonColor::yellow, {164, 90}, 28);
  auto help = [&](const std::string& name, const std::string& line, float y, engine::Color c) {
    auto& t = kit::text(box, name, line, {0, y, 0}, 21, c, {500, 34});
    t.outline = false;
    return &t;
  };
  // The key lines are written from the bindings each time the choice shows.
  auto& keysHelp = box.add<gameplay::ControlsHelp>();
  keysHelp.txtPlayer1 = help("txtHelp1", "", 125, kPlayerColor[0]);
  help("txtHelp1b", "TAP THE LEFT HALF, FIRST GAMEPAD", 157, kPlayerColor[0]);
  keysHelp.txtPlayer2 = help("txtHelp2", "", 205, kPlayerColor[1]);
  help("txtHelp2b", "TAP THE RIGHT HALF, SECOND GAMEPAD", 237, kPlayerColor[1]);
  keysHelp.txtPause = help("txtHelp3", "", 280, kit::kInk);
  game.buBack = &kit::button(box, "buBack", "BACK", {0, 375, 0}, kit::ButtonColor::red, {300, 100});
}

void buildResult(Object& root, MainCode_Multiplayer& game) {
  auto& dim = root.child("objResult");
  dim.size = {720, 1280};
  dim.add<engine::Image>().color = kit::kDimmer;
  dim.setActive(false);
  game.objResult = &dim;
  auto& box = kit::titledPanel(dim, "DRAW!", "panel", {620, 640});
  game.txtTitle = box.find("txtTitle")->get<engine::Text>();
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -140 : 140;
    auto& slot = box.child("Player" + std::to_string(i + 1));
    numberMark(slot, i, {x, -70, 0}, 70);
    auto& score = kit::text(box, "txtResult" + std::to_string(i + 1), "0", {x, 10, 0}, 52,
                            kPlayerColor[i], {220, 70});
    score.outline = false;
    (i == 0 ? game.txtResult1 : game.txtResult2) = &score;
  }
  game.txtResultTeam = &kit::text(box, "txtResultTeam", "", {0, 85, 0}, 32, kit::kInk, {540, 50});
  game.txtResultTeam->outline = false;
  game.buHome = &kit::iconButton(box, "buHome", kit::icon("home"), {-130, 200, 0});
  game.buReplay =
      &kit::button(box, "buReplay", "REPLAY", {80, 200, 0}, kit::ButtonColor::green, {260, 100});
}

}  // namespace

void buildMultiplayer(engine::World& world) {
  auto control = Object::make("MainCode_Multiplayer");
  auto& game = control->add<MainCode_Multiplayer>();
  game.objPrefabExplosion = field::makeExplosion;
  game.objPrefabTheBomb = field::makeBomb;
  const core::Tuning tuning = core::loadTuning(world.resources());
  buildComputers(world, game, tuning.computer);
  buildField(world, game, tuning);
  auto canvas = kit::canvasRoot("MultiplayerCanvas");
  buildHud(*canvas, game);
  buildChoice(*canvas, game);
  buildResult(*canvas, game);
  world.spawn(canvas);
  world.spawn(control);
}

}  // namespace scenes
