// The level editor's model: the totals it shows against the game's own count, every kind of step
// undone and redone exactly, drags and snapping, the layout it writes read back by the game, and
// the checks it shows while a level is made.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/rules.hpp"
#include "engine/resources.hpp"
#include "gameplay/editor/level_checks.hpp"
#include "gameplay/editor/level_editor.hpp"
#include "gameplay/editor/palette.hpp"
#include "gameplay/level_totals.hpp"
#include "gameplay/level_writer.hpp"
#include "gameplay_harness.hpp"

namespace {

using gameplay::LevelItem;
using gameplay::LevelLayout;
using gameplay::editor::FieldBox;
using gameplay::editor::Finding;
using gameplay::editor::LevelEditor;
using Kind = Finding::Kind;

// Holds the real shipped item definitions, so the tests work with the sizes and values the game
// itself uses. Lookup is by exact name, and the handles it gives out are shared with the items
// built from them.
struct Palette {
  engine::Resources resources;
  std::vector<gameplay::ItemsDataPtr> kinds;
  Palette() {
    // The roots must be set before the palette is loaded, because the definitions are read through
    // this resources object.
    resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
    kinds = gameplay::editor::loadPalette(resources);
  }
  gameplay::ItemsDataPtr operator[](const std::string& name) const {
    for (const auto& k : kinds)
      if (k->name == name) return k;
    // A misspelt name is recorded as a test failure and not thrown. The ASSERT macros cannot be
    // used here, since they return without a value and this operator must return one.
    ADD_FAILURE() << "no definition " << name;
    return nullptr;
  }
  // Gives the item the name and icon of its definition and leaves the rest at the defaults. The
  // writer omits a name or sprite that matches the definition, so such an item is written with its
  // definition and position alone.
  LevelItem item(const std::string& name, float x, float y) const {
    LevelItem it;
    it.definition = (*this)[name];
    it.x = x;
    it.y = y;
    it.name = name;
    it.sprite = it.definition->sprIcon;
    return it;
  }
};

// Built on first use and then shared by the tests of this program, so the definitions are read
// from disk once. It is const because a change made by one test would show in the next.
const Palette& palette() {
  static const Palette p;
  return p;
}

// Compares two independent counts of the same level: one taken from the layout as read, the other
// left by the game after it has really started the level.
TEST(EditorTotals, MatchTheGameOwnCountOnEveryShippedLevel) {
  testing_gameplay::GameplayRun run;
  run.world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
  const int levels = player::ThePlayerDataManager::Instance->TOTAL_LEVEL;
  ASSERT_GE(levels, 1);
  for (int n = 1; n <= levels; ++n) {
    // Levels are numbered from 1 but resources are looked up by an index from 0, so level 1 asks
    // for index 0, which is Level_1.
    auto layout = gameplay::loadLevelLayout(run.world.resources(), core::levelResource(n - 1));
    ASSERT_TRUE(layout);
    run.startLevel(n);
    const gameplay::LevelTotals game{run.level().iTotalItemInLevel, run.level().iTotalValueOfLevel};
    EXPECT_EQ(gameplay::levelTotals(*layout), game) << "level " << n;
  }
}

// Expected worths are taken from the definitions and not written as numbers, so rebalancing an
// item's value does not break the rule tested here.
TEST(EditorTotals, FollowTheCountingRule) {
  const Palette& p = palette();
  LevelItem off = p.item("Gold_3", 0, 0);
  off.active = false;
  struct Case {
    const char* what;
    std::vector<LevelItem> items;
    gameplay::LevelTotals totals;
  } cases[] = {
      {"empty", {}, {0, 0}},
      {"TNT is worth nothing and is not counted", {p.item("Tnt", 0, 0)}, {0, 0}},
      {"a bag counts at its base value", {p.item("Bao", 0, 0)}, {1, p["Bao"]->iValue}},
      {"an item kept switched off is not in the field",
       {off, p.item("Gold_1", 1, 1)},
       {1, p["Gold_1"]->iValue}},
      {"rocks and bones count",
       {p.item("Rock_1", 0, 0), p.item("Bone", 1, 0)},
       {2, p["Rock_1"]->iValue + p["Bone"]->iValue}},
  };
  for (const Case& c : cases) {
    LevelLayout layout;
    layout.items = c.items;
    EXPECT_EQ(gameplay::levelTotals(layout), c.totals) << c.what;
  }
}

/// A level to edit: three items, the second of them a fish.
LevelEditor threeItems() {
  // The tests below rely on these indices and places: 0 is gold at (-1, -1), 1 the fish at (0,
  // -2), 2 the rock at (1, -3). The time is left at its default of 60.
  const Palette& p = palette();
  LevelLayout layout;
  layout.items = {p.item("Gold_1", -1, -1), p.item("Fish", 0, -2), p.item("Rock_2", 1, -3)};
  return LevelEditor(layout);
}

// Each row starts from a fresh editor, selects, and runs its step. Whole layouts are compared
// before and after, so a step that forgets to restore any compared field is caught, whichever
// field it is.
TEST(EditorHistory, EveryKindOfStepUndoesAndRedoesExactly) {
  const Palette& p = palette();
  struct Case {
    const char* what;
    std::vector<size_t> selected;
    std::function<void(LevelEditor&)> step;
  } cases[] = {
      {"place",
       {},
       [&](LevelEditor& e) {
         e.place(p["Diamond_2"], {0.5f, -0.5f});
       }},
      {"drag",
       {0, 2},
       [](LevelEditor& e) {
         // Both calls give the distance from where the drag began, so the second replaces the
         // first: the items end up moved by (0.6, -0.4), not by the sum of the two.
         e.beginDrag();
         e.dragTo({0.3f, 0.1f});
         e.dragTo({0.6f, -0.4f});
         e.endDrag();
       }},
      {"move by keys",
       {1},
       [](LevelEditor& e) {
         e.moveSelected({0, 0.25f});
       }},
      {"delete several", {0, 2}, [](LevelEditor& e) { e.deleteSelected(); }},
      {"flip", {2}, [](LevelEditor& e) { e.flipSelected(); }},
      {"time", {}, [](LevelEditor& e) { e.setTime(42); }},
      {"background", {}, [](LevelEditor& e) { e.setBackground(false, "2_Background/Map04"); }},
      {"swim", {0}, [](LevelEditor& e) { e.setSwimming(true); }},
      {"paste a whole level",
       {1},
       [&](LevelEditor& e) {
         LevelLayout pasted;
         pasted.time = 15;
         pasted.items = {p.item("Skull", 0, -1)};
         e.replaceLevel(pasted, "paste");
       }},
      {"swim speed",
       {1},
       [](LevelEditor& e) {
         // This row makes two edits in a row. The undo and redo loops below run until nothing is
         // left, so a row may leave more than one step.
         e.setSwimming(true);
         e.setSwimSpeed(3.5f);
       }},
  };
  for (const Case& c : cases) {
    LevelEditor e = threeItems();
    // Taken as a copy, because the editor's own level changes under the step.
    const LevelLayout start = e.level();
    e.select(c.selected);
    c.step(e);
    const LevelLayout after = e.level();
    // Without this guard a step that did nothing would pass, since undo and redo would then
    // trivially give equal layouts.
    ASSERT_NE(after, start) << c.what << " changed nothing";
    ASSERT_TRUE(e.canUndo()) << c.what;
    while (e.canUndo()) e.undo();
    EXPECT_EQ(e.level(), start) << c.what << ": undo";
    while (e.canRedo()) e.redo();
    EXPECT_EQ(e.level(), after) << c.what << ": redo";
  }
}

TEST(EditorHistory, ALongRunOfStepsGoesBackToNothingAndForwardAgain) {
  const Palette& p = palette();
  LevelEditor e;
  // Holds the level before the first step and after each one, six states for five steps, so state
  // i is what remains after i steps.
  std::vector<LevelLayout> states{e.level()};
  e.place(p["Gold_2"], {-1, -1});
  states.push_back(e.level());
  e.place(p["Tnt"], {1, -2});
  states.push_back(e.level());
  // Selecting is not a step of its own: no state is stored for it, and five undos must use up the
  // history.
  e.select({0, 1});
  e.moveSelected({0.5f, 0});
  states.push_back(e.level());
  e.select({1});
  e.deleteSelected();
  states.push_back(e.level());
  e.setTime(30);
  states.push_back(e.level());
  // The index is compared before it is lowered, so the body sees 4 down to 0 and an unsigned index
  // never wraps inside it. Each pass undoes one step and expects the state before it.
  for (size_t i = states.size() - 1; i-- > 0;) {
    e.undo();
    EXPECT_EQ(e.level(), states[i]) << "undo to state " << i;
  }
  EXPECT_FALSE(e.canUndo());
  for (size_t i = 1; i < states.size(); ++i) {
    e.redo();
    EXPECT_EQ(e.level(), states[i]) << "redo to state " << i;
  }
  EXPECT_FALSE(e.canRedo());
}

TEST(EditorHistory, ANewStepAfterUndoDropsTheRedoAndNoChangeIsNoStep) {
  LevelEditor e = threeItems();
  e.setTime(20);
  e.undo();
  // A new edit after an undo starts another branch, so the undone change to 20 can no longer be
  // redone.
  e.setTime(25);
  EXPECT_FALSE(e.canRedo());
  e.undo();
  // One undo leads from 25 straight to the starting 60. The dropped 20 must not turn up in
  // between.
  EXPECT_EQ(e.level().time, 60);
  EXPECT_FALSE(e.canUndo());
  // Nothing selected: a move, a flip and a delete change nothing and leave no step.
  e.select({});
  e.moveSelected({1, 1});
  e.flipSelected();
  e.deleteSelected();
  // The time is already 60, so setting it again is no change and must not add an empty step that
  // the user would have to undo.
  e.setTime(60);
  EXPECT_FALSE(e.canUndo());
}

TEST(EditorHistory, ADragIsOneStepAndLandsOnTheGridWhenSnapping) {
  LevelEditor e = threeItems();
  e.setSnapping(true);
  e.select({0, 2});
  e.beginDrag();
  // Offsets count from the start of the drag, so the last call alone decides the place: (0.37,
  // -0.51). If they were added up, x would move by 0.037 × 55, about 2.04.
  for (int i = 1; i <= 10; ++i) e.dragTo({0.037f * i, -0.051f * i});
  e.endDrag();
  // The lead item is on the grid; the other kept its offset from it.
  const auto& items = e.level().items;
  // -1 + 0.37 lands on -0.75, -1 - 0.51 on -1.5.
  EXPECT_FLOAT_EQ(items[0].x, -0.75f);
  // Only the lead item is snapped. Snapping each item separately could change the distances within
  // a group, so the next two checks expect the original offset of (2, -2) between items 0 and 2.
  EXPECT_FLOAT_EQ(items[0].y, -1.5f);
  EXPECT_FLOAT_EQ(items[2].x - items[0].x, 2.0f);
  EXPECT_FLOAT_EQ(items[2].y - items[0].y, -2.0f);
  EXPECT_EQ(e.undoName(), "move 2 items");
  e.undo();
  // A single undo empties the history, which shows that the ten pointer moves were joined into one
  // step.
  EXPECT_FALSE(e.canUndo());
  EXPECT_FLOAT_EQ(e.level().items[0].x, -1.0f);
}

// A step carries the selection along with the level, both as it was before the step and as the
// step left it. Otherwise an edit right after an undo would act on the wrong items, or on none.
TEST(EditorHistory, UndoBringsBackTheSelectionOfItsStep) {
  LevelEditor e = threeItems();
  e.select({0, 2});
  e.deleteSelected();
  // Deleting has to clear the selection, since the indices would now point at other items or past
  // the end.
  EXPECT_TRUE(e.selection().empty());
  e.undo();
  EXPECT_EQ(e.selection(), (std::vector<size_t>{0, 2}));  // so a flip now flips them
  e.flipSelected();
  EXPECT_TRUE(e.level().items[0].flip && e.level().items[2].flip && !e.level().items[1].flip);
  e.undo();
  e.redo();
  EXPECT_EQ(e.selection(), (std::vector<size_t>{0, 2}));
  e.undo();
  e.redo();  // redo the flip's own step, selection as the flip left it
  // The selection is changed by hand after the redo. Undo must return to the selection stored with
  // the flip, {0, 2}, and not keep the current {1}.
  e.select({1});
  e.undo();
  EXPECT_EQ(e.selection(), (std::vector<size_t>{0, 2}));
}

TEST(EditorHistory, SelectionFollowsWhatExists) {
  LevelEditor e = threeItems();
  // The box is given by two opposite corners, here upper left and lower right, so neither one
  // holds both smallest coordinates. The rock at (1, -3) lies outside it.
  e.selectBox(FieldBox{{-2, 0}, {0.5f, -2.5f}});
  EXPECT_EQ(e.selection(), (std::vector<size_t>{0, 1}));
  e.toggleSelected(0);
  EXPECT_EQ(e.selection(), (std::vector<size_t>{1}));
  e.select({2});
  e.deleteSelected();
  EXPECT_TRUE(e.selection().empty());
  // After the delete only items 0 and 1 exist, so 2 and 7 are dropped silently. Selections can
  // thus be used as indices without a further range check.
  e.select({0, 1, 2, 7});
  EXPECT_EQ(e.selection(), (std::vector<size_t>{0, 1}));
  // The point is slightly off the fish's centre at (0, -2), so a hit goes by the item's extent and
  // not by an exact position. A spot with no item gives an empty result.
  EXPECT_EQ(e.itemAt({0.05f, -2.05f}), 1u);
  EXPECT_FALSE(e.itemAt({2, 1}));
}

// The limit is reached by real placing, all at one spot, as overlapping does not prevent a
// placement. The refused item must leave the count untouched.
TEST(EditorHistory, AFullLevelTakesNoMoreItems) {
  LevelEditor e;
  for (size_t i = 0; i < LevelEditor::kMostItems; ++i)
    ASSERT_TRUE(e.place(palette()["Bone"], {0, 0}));
  EXPECT_FALSE(e.place(palette()["Bone"], {0, 0}));
  EXPECT_EQ(e.level().items.size(), LevelEditor::kMostItems);
}

TEST(EditorWriter, TheGameReadsBackWhatTheEditorWrites) {
  const Palette& p = palette();
  LevelLayout layout;
  layout.time = 37;
  layout.randomBackground = false;
  layout.background = "2_Background/Map05";
  layout.items = {p.item("Gold_1", -1.25f, -0.5f), p.item("Fish", 0.75f, -2.0f),
                  p.item("Tnt", 1.5f, -3.25f)};
  // Together these lines give every optional part a value other than its default somewhere,
  // because a field the writer forgot would otherwise come back right by default.
  layout.items[1].swims = true;
  layout.items[1].swimSpeed = 3.5f;
  layout.items[2].flip = true;
  layout.items[2].name = "Tnt_corner";
  const std::string text = gameplay::formatLayout(gameplay::layoutJson(layout));
  auto back = gameplay::parseLevelLayout(p.resources, text, "edited.json");
  ASSERT_TRUE(back);
  // One layout was built in memory and the other parsed under a file name, so their paths may
  // differ. Making them equal leaves the comparison to the content.
  back->path = layout.path;
  EXPECT_EQ(*back, layout) << text;
  // Defaults are left out, as in the shipped files.
  EXPECT_EQ(text.find("\"active\""), std::string::npos);
  EXPECT_NE(text.find("{\"definition\": \"Gold_1\", \"x\": -1.25, \"y\": -0.5}"), std::string::npos)
      << text;
}

TEST(EditorWriter, WhatIsEditedIsWhatIsSaved) {
  // Pointer positions are any floats; the file keeps hundredths. The editor keeps them too, so a
  // level read back from its file is the level that was edited.
  const Palette& p = palette();
  LevelEditor e;
  // These positions have more decimals than the file keeps. If the editor held 0.1234 as it is,
  // the file would give back 0.12 and the comparison at the end would fail.
  e.place(p["Gold_2"], {0.1234f, -1.9876f});
  e.place(p["Fish"], {-1.3333f, -0.6666f});
  e.select({0, 1});
  e.beginDrag();
  // Dragging is a second way for odd fractions to get in, so the rounding has to be applied after
  // a move as well as on placing.
  e.dragTo({0.0371f, 0.0119f});
  e.endDrag();
  e.select({1});
  e.setSwimming(true);
  e.setSwimSpeed(2.71828f);
  const std::string text = gameplay::formatLayout(gameplay::layoutJson(e.level()));
  auto back = gameplay::parseLevelLayout(p.resources, text, "edited.json");
  ASSERT_TRUE(back);
  back->path = e.level().path;
  EXPECT_EQ(*back, e.level()) << text;
}

// --- Checks ---------------------------------------------------------------------------------

std::multiset<Kind> kindsOf(const LevelLayout& layout) {
  // A multiset ignores the order of the findings but keeps how often each kind occurs, which
  // matters where one level has the same fault several times.
  std::multiset<Kind> out;
  for (const Finding& f : gameplay::editor::checkLevel(layout)) out.insert(f.kind);
  return out;
}

/// Gold spread evenly over both halves, none worth much alone: no finding at all.
std::vector<LevelItem> fairField() {
  const Palette& p = palette();
  std::vector<LevelItem> items;
  // Even items stand at x 1.5 and odd ones at -1.5. The integer division puts each pair in one
  // row, so the six rows run from y -0.4 down to -3.9 in steps of 0.7.
  for (int i = 0; i < 12; ++i)
    items.push_back(
        p.item("Gold_1", i % 2 ? -1.5f : 1.5f, -0.4f - 0.7f * static_cast<float>(i / 2)));
  return items;
}

// Each row spoils the fair field in one way and lists the exact findings expected, so a check that
// fires where it should not fails the test just like one that stays silent.
TEST(EditorChecks, EachFaultIsFoundAndOnlyThoseThatBlockStopASave) {
  const Palette& p = palette();
  struct Case {
    const char* what;
    std::function<void(LevelLayout&)> change;
    std::multiset<Kind> found;
  } cases[] = {
      {"a fair level", [](LevelLayout&) {}, {}},
      {"an item under the resting claw",
       [&](LevelLayout& l) { l.items.push_back(p.item("Bone", 0, 2.7f)); },
       {Kind::overlapsClaw, Kind::outsideField}},
      {"two items on each other",
       [&](LevelLayout& l) { l.items.push_back(p.item("Gold_1", 1.2f, -0.4f)); },
       {Kind::overlapsItem}},
      {"an item beyond the side wall",
       [&](LevelLayout& l) { l.items.push_back(p.item("Bone", 2.8f, -2)); },
       {Kind::outsideField}},
      // Inside the field a swing of 70 degrees either side reaches every spot.
      {"an item beside the winch, above the swing",
       [&](LevelLayout& l) { l.items.push_back(p.item("Bone", 2.0f, 3.3f)); },
       {Kind::outsideField, Kind::unreachable}},
      {"the highest corner of the field is still in reach",
       [&](LevelLayout& l) { l.items.push_back(p.item("Bone", 2.6f, 2.15f)); },
       {}},
      {"nothing worth catching",
       [&](LevelLayout& l) { l.items = {p.item("Tnt", 0, -3)}; },
       {Kind::cannotEnd}},
      {"a clock under ten seconds", [](LevelLayout& l) { l.time = 9; }, {Kind::timeTooShort}},
      {"ten seconds is enough", [](LevelLayout& l) { l.time = 10; }, {}},
      {"three prizes that win the level",
       [&](LevelLayout& l) {
         // Placed below the lowest gold row at -3.9 and one unit apart, so the three prizes touch
         // nothing and the only finding is about their worth.
         for (float x : {-1.0f, 0.0f, 1.0f}) l.items.push_back(p.item("Diamond_4", x, -4.2f));
       },
       {Kind::topThreeWin}},
      {"a TNT chain through much of the worth",
       [&](LevelLayout& l) { l.items.push_back(p.item("Tnt", 0.6f, -1.45f)); },
       {Kind::tntChain}},
      {"a TNT that sets off another",
       [&](LevelLayout& l) {
         // The first and second charges are about 1.5 apart, the second and third about 1.9, but
         // the first and third about 2.9. The third therefore goes off through the second, and all
         // three are reported.
         l.items.push_back(p.item("Tnt", -0.3f, -4.5f));  // reaches only the lowest gold
         l.items.push_back(p.item("Tnt", 1.2f, -4.6f));   // set off by the first
         l.items.push_back(p.item("Tnt", 2.2f, -2.95f));  // and this by the second
       },
       {Kind::tntChain, Kind::tntChain, Kind::tntChain}},
      {"worth on one side for two players",
       [&](LevelLayout& l) {
         // The even items are the ones on the right. At -0.5 they join the odd ones at -1.5 in the
         // left half, still a full unit away, so no overlap is reported.
         for (size_t i = 0; i < l.items.size(); i += 2) l.items[i].x = -0.5f;
       },
       {Kind::oneSided}},
  };
  for (const Case& c : cases) {
    LevelLayout layout;
    layout.items = fairField();
    c.change(layout);
    EXPECT_EQ(kindsOf(layout), c.found) << c.what;
    // The order of the kinds is part of the rule: those up to timeTooShort block a save and later
    // ones only warn. A new kind must be put on the proper side of it. With no findings the result
    // is false.
    const bool blocks =
        std::any_of(c.found.begin(), c.found.end(), [](Kind k) { return k <= Kind::timeTooShort; });
    EXPECT_EQ(gameplay::editor::blocksSave(gameplay::editor::checkLevel(layout)), blocks) << c.what;
  }
}

TEST(EditorChecks, AFindingNamesTheItemsItConcerns) {
  LevelLayout layout;
  layout.items = fairField();
  layout.items.push_back(palette().item("Gold_1", 1.2f, -0.4f));
  auto findings = gameplay::editor::checkLevel(layout);
  // Has to stop the test if it fails, since the lines below read the first finding.
  ASSERT_EQ(findings.size(), 1u);
  // The added item has index 12 and lies 0.3 from item 0 at (1.5, -0.4). The next gold on that
  // side is a row lower and clear of it, so just this pair is named.
  EXPECT_EQ(findings[0].items, (std::vector<size_t>{0, 12}));
  EXPECT_EQ(findings[0].text, "Gold_1 lies on Gold_1");
}

TEST(EditorChecks, EveryShippedLevelPassesTheBlockingChecks) {
  const Palette& p = palette();
  // There is no fixed count: the loop goes on until a level number has no layout, so added levels
  // are covered without a change here.
  for (int n = 1;; ++n) {
    auto layout = gameplay::loadLevelLayout(p.resources, core::levelResource(n - 1), true);
    if (!layout) break;
    // Overlapping items are let through for the shipped levels, while any other blocking finding
    // fails with the level number and its text.
    for (const Finding& f : gameplay::editor::checkLevel(*layout))
      EXPECT_FALSE(f.blocks() && f.kind != Kind::overlapsItem) << "level " << n << ": " << f.text;
  }
}

}  // namespace
