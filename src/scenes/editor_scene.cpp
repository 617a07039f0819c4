// The level editor scene: the field as the game draws it (background, the winch with its claw at
// rest, the borders), the items of the level being made, and over it the editor's canvas: the
// palette of every kind of item (top left, where the game shows its score), the level's panel
// (top right, where the game shows its clock), the checks and a status line above the bottom
// bar of actions. A second canvas, hidden while editing, shows the score and clock of a play.

#include <string>

#include "core/tuning.hpp"
#include "engine/graphics.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/editor/palette.hpp"
#include "gameplay/editor/play_test.hpp"
#include "gameplay/level_file.hpp"
#include "scenes/field_kit.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/main_code_editor.hpp"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec2;
using field::at;
using ui::MainCode_Editor;

constexpr engine::Color kPanelShade{0.08f, 0.05f, 0.02f, 0.72f};
constexpr engine::Color kPicked{1.0f, 0.85f, 0.2f, 0.45f};
constexpr engine::Color kBoxShade{0.4f, 0.7f, 1.0f, 0.25f};
constexpr engine::Color kLinesShade{0.05f, 0.03f, 0.01f, 0.45f};
constexpr engine::Color kCheckFill{0.25f, 0.55f, 0.95f, 0.6f};

Object& shade(Object& parent, const std::string& name, engine::Vec3 position, Vec2 size) {
  auto& o = parent.child(name);
  o.position = position;
  o.size = size;
  o.add<engine::Image>().color = kPanelShade;  // catches taps: the field is not pressed through
  return o;
}

/// The editor's buttons are small: their rounded ends take less than a full-size button's, so
/// the label may run to 6 px from each side (longer words in other languages stay readable).
engine::Button& editorButton(Object& parent, const std::string& name, const std::string& label,
                             engine::Vec3 position, kit::ButtonColor color, engine::Vec2 size,
                             int fontSize) {
  auto& b = kit::button(parent, name, label, position, color, size, fontSize);
  b.focusable = false;  // the arrow keys move items here, not a focus ring
  if (auto* text = kit::labelOf(b)) text->object().size.x = size.x - 12;
  return b;
}

engine::Button& smallButton(Object& parent, const std::string& name, const std::string& label,
                            float x, float y, float w,
                            kit::ButtonColor color = kit::ButtonColor::blue, int fontSize = 18) {
  return editorButton(parent, name, label, at(x, y), color, {w, 44}, fontSize);
}

void buildPalette(engine::World& world, Object& canvas, MainCode_Editor& editor) {
  shade(canvas, "PalettePanel", at(150, 150), {300, 300});
  const auto kinds = gameplay::editor::loadPalette(world.resources());
  for (size_t i = 0; i < kinds.size(); ++i) {
    const float x = 41 + static_cast<float>(i % 4) * 73, y = 41 + static_cast<float>(i / 4) * 73;
    auto& o = canvas.child("bu" + kinds[i]->name);
    o.position = at(x, y);
    o.size = {66, 66};
    o.add<engine::Image>().picture = kinds[i]->sprIcon;
    auto& button = o.add<engine::Button>();
    button.focusable = false;
    auto& frame = o.child("imaPicked");
    frame.size = {70, 70};
    auto& frameImage = frame.add<engine::Image>();
    frameImage.color = kPicked;
    frameImage.catchesTaps = false;
    frame.setActive(false);
    editor.PALETTE.push_back({kinds[i], &button, &frameImage});
  }
}

void buildLevelPanel(Object& canvas, MainCode_Editor& editor) {
  shade(canvas, "LevelPanel", at(570, 150), {300, 300});
  editor.txtTotals = &kit::text(canvas, "txtTotals", "", at(570, 26), 21, kit::kGold, {280, 34});
  editor.buTimeDown = &smallButton(canvas, "buTimeDown", "-", 452, 70, 56, kit::ButtonColor::red);
  editor.txtTime = &kit::text(canvas, "txtTime", "", at(570, 70), 26, kit::kWhite, {170, 40});
  editor.buTimeUp = &smallButton(canvas, "buTimeUp", "+", 688, 70, 56, kit::ButtonColor::green);
  auto& background = smallButton(canvas, "buBackground", "", 570, 118, 292);
  editor.buBackground = &background;
  editor.txtBackground = kit::labelOf(background);
  editor.txtSelection =
      &kit::text(canvas, "txtSelection", "", at(570, 164), 20, kit::kWhite, {292, 36});
  editor.buFlip = &smallButton(canvas, "buFlip", "FLIP", 472, 210, 96);
  editor.buSwim = &smallButton(canvas, "buSwim", "SWIM", 570, 210, 96);
  editor.buDelete =
      &smallButton(canvas, "buDelete", "DELETE", 668, 210, 96, kit::ButtonColor::red, 15);
  editor.buSpeedDown =
      &smallButton(canvas, "buSpeedDown", "SLOW", 472, 260, 96, kit::ButtonColor::blue, 15);
  editor.buSpeedUp =
      &smallButton(canvas, "buSpeedUp", "FAST", 570, 260, 96, kit::ButtonColor::blue, 15);
  editor.buSnap = &smallButton(canvas, "buSnap", "NO GRID", 668, 260, 96, kit::ButtonColor::yellow);
}

void buildBottom(Object& canvas, MainCode_Editor& editor) {
  // The lines lie over the lowest part of the field on a light shade that lets taps through to
  // the field below: the check's bar and rates, the status, then the checks of the level.
  auto& lines = shade(canvas, "LinesShade", at(360, 1166), {720, 124});
  lines.get<engine::Image>()->color = kLinesShade;
  lines.get<engine::Image>()->catchesTaps = false;
  auto& checkBar = canvas.child("imaCheckBar");
  checkBar.position = at(360, 1116);
  checkBar.size = {704, 22};
  auto& checkFill = checkBar.add<engine::Image>();
  checkFill.color = kCheckFill;
  checkFill.catchesTaps = false;
  checkFill.fill = 0;
  checkBar.setActive(false);
  editor.imaCheckBar = &checkFill;
  editor.txtCheck = &kit::text(canvas, "txtCheck", "", at(360, 1116), 16, kit::kWhite, {704, 22});
  editor.txtStatus = &kit::text(canvas, "txtStatus", "", at(360, 1141), 18, kit::kWhite, {704, 26});
  for (int k = 0; k < 3; ++k) {
    auto& t = kit::text(canvas, "txtFinding" + std::to_string(k + 1), "", at(360, 1165 + 22.0f * k),
                        17, kit::kWhite, {704, 22});
    t.align = engine::Align::left;
    editor.LIST_FINDING.push_back(&t);
  }
  shade(canvas, "ActionBar", at(360, 1254), {720, 52});
  struct Action {
    engine::Ref<engine::Button> MainCode_Editor::*field;
    const char* name;
    const char* label;
    kit::ButtonColor color;
  } actions[] = {
      {&MainCode_Editor::buUndo, "buUndo", "UNDO", kit::ButtonColor::blue},
      {&MainCode_Editor::buRedo, "buRedo", "REDO", kit::ButtonColor::blue},
      {&MainCode_Editor::buCopy, "buCopy", "COPY", kit::ButtonColor::yellow},
      {&MainCode_Editor::buPaste, "buPaste", "PASTE", kit::ButtonColor::yellow},
      {&MainCode_Editor::buSave, "buSave", "SAVE", kit::ButtonColor::green},
      {&MainCode_Editor::buPlay, "buPlay", "PLAY", kit::ButtonColor::green},
      {&MainCode_Editor::buCheck, "buCheck", "CHECK", kit::ButtonColor::blue},
      {&MainCode_Editor::buBack, "buBack", "BACK", kit::ButtonColor::red},
  };
  for (int k = 0; k < 8; ++k) {
    editor.*(actions[k].field) =
        &editorButton(canvas, actions[k].name, actions[k].label, at(45 + 90.0f * k, 1254),
                      actions[k].color, {86, 46}, 15);
  }
}

void buildPlayHud(engine::World& world, gameplay::editor::EditorPlayTest& test,
                  MainCode_Editor& editor) {
  auto hud = kit::canvasRoot("EditorPlayHud", kit::kSceneCanvasOrder + 1);
  shade(*hud, "ScorePanel", at(130, 40), {240, 60}).get<engine::Image>()->catchesTaps = false;
  test.txtScore = &kit::text(*hud, "txtScore", "", at(130, 40), 32, kit::kGold, {230, 50});
  shade(*hud, "TimePanel", at(610, 40), {180, 60}).get<engine::Image>()->catchesTaps = false;
  test.txtTime = &kit::text(*hud, "txtTime", "", at(610, 40), 36, kit::kWhite, {170, 50});
  kit::text(*hud, "txtHint", "ESCAPE STOPS THE PLAY", at(360, 1250), 22, kit::kWhite, {600, 30});
  auto& result = kit::text(*hud, "txtResult", "", at(360, 560), 56, kit::kGold, {700, 90});
  result.object().setActive(false);
  test.txtResult = &result;
  hud->setActive(false);
  editor.objPlaying = &world.spawn(hud);
}

}  // namespace

void buildEditor(engine::World& world) {
  auto fieldRoot = Object::make("Field");
  auto& background = fieldRoot->child("imaBACKGROUND");
  auto& bg = background.add<engine::Sprite>();
  bg.order = gameplay::kBackgroundOrder;
  const core::Tuning::Hook tuning = core::loadTuning(world.resources()).hook;
  gameplay::Module_Holder& hook = field::buildWinch(*fieldRoot, 0, "", "1_Sprites/Winch", tuning);
  field::buildBorders(*fieldRoot);
  auto& items = fieldRoot->child("EditorItems");

  auto control = Object::make("EditorPlayTest");
  auto& test = control->add<gameplay::editor::EditorPlayTest>();
  test.hook = &hook;
  test.imaBACKGROUND = &bg;
  test.objPrefabExplosion = field::makeExplosion;

  auto canvas = kit::canvasRoot("EditorCanvas");
  auto& editor = canvas->add<MainCode_Editor>();
  editor.imaBACKGROUND = &bg;
  editor.objItems = &items;
  editor.PLAY_TEST = &test;
  editor.hookTuning = tuning;
  auto& marks = canvas->child("Marks");
  editor.objMarks = &marks;
  auto& box = canvas->child("imaBox");
  auto& boxImage = box.add<engine::Image>();
  boxImage.color = kBoxShade;
  boxImage.catchesTaps = false;
  box.setActive(false);
  editor.imaBox = &boxImage;
  buildPalette(world, *canvas, editor);
  buildLevelPanel(*canvas, editor);
  buildBottom(*canvas, editor);

  world.spawn(fieldRoot);
  world.spawn(control);
  buildPlayHud(world, test, editor);
  editor.objEditing = &world.spawn(canvas);
}

}  // namespace scenes
