// Every text of every screen, popup and service card, in every language the game has, at the
// usual size and with large text: measured with the game's own fonts against its box, as it is
// drawn, none may overflow, and each has an entry in every catalogue (a text added without one
// would show in English). Texts the game writes at run time are tried in the boxes that show
// them, with long figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/language.hpp"
#include "engine/sdl/renderer.hpp"
#include "gameplay/controls.hpp"
#include "managers_harness.hpp"
#include "player/assists.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "scenes/services_overlays.hpp"

namespace {

using testing_managers::GameRun;

/// What a box shows at run time besides what it was built with, by the end of its path.
const std::vector<std::pair<std::string, std::vector<std::string>>> kShownLater = {
    {"setting/panel/buMusic/txtLabel", {"MUSIC ON", "MUSIC OFF"}},
    {"setting/panel/buSound/txtLabel", {"SOUND ON", "SOUND OFF"}},
    {"setting/panel/buLanguage/txtLabel",
     {"LANGUAGE: ENGLISH", "LANGUAGE: DEUTSCH", "LANGUAGE: FRANÇAIS", "LANGUAGE: ESPAÑOL",
      "LANGUAGE: PORTUGUÊS", "LANGUAGE: РУССКИЙ"}},
    {"objAssists/panel/buSpeed/txtLabel",
     {"GAME SPEED: 100 %", "GAME SPEED: 85 %", "GAME SPEED: 70 %"}},
    {"objAssists/panel/buMotion/txtLabel", {"REDUCED MOTION: ON", "REDUCED MOTION: OFF"}},
    {"objAssists/panel/buLargeText/txtLabel", {"LARGE TEXT: ON", "LARGE TEXT: OFF"}},
    {"objAssists/panel/buContrast/txtLabel", {"HIGH CONTRAST: ON", "HIGH CONTRAST: OFF"}},
    {"objAssists/panel/buCues/txtLabel", {"SOUND CUES: ON", "SOUND CUES: OFF"}},
    {"objControls/panel/txtConflicts", {"Red keys are used twice."}},
    {"objControls/panel/key_throw/txtLabel", {"PRESS...", "LEFT SHIFT / RIGHT SHIFT", "NONE"}},
    {"objControls/panel/pad_throw/txtLabel", {"PRESS...", "STICK RIGHT / D-RIGHT"}},
    {"about/panel/txtEmail", {"EMAIL: hello@brelmo.example"}},
    {"rate/panel/txtContent",
     {"Enjoying this game?", "Would you mind giving us some feedback?",
      "How about a rating on store, then?"}},
    {"rate/panel/buYes/txtLabel", {"YES", "OK, SURE"}},
    {"rate/panel/buNot/txtLabel", {"NO REALLY", "NO, THANKS"}},
    {"note/panel/txtContent",
     {"Not enought gem. \n Do you want more?", "You will lost all data! \n Do you want continue?",
      "Progress cannot \n be saved, so no \n gems are sold.",
      "The game is open \n twice: progress \n here is not saved.", "You have received 100 coins",
      "You have received gifts!"}},
    {"target/panel/txtLevel", {"LEVEL 120"}},
    {"target/panel/txtContent", {"TARGET 12345\n IN 120"}},
    {"win/panel/txtLevel", {"LEVEL 120"}},
    {"win/panel/txtTarget", {"TARGET: 12345"}},
    {"win/panel/txtCurrentScore", {"YOUR SCORE: 12345"}},
    {"HUD/txtLevel", {"LEVEL 120"}},
    {"objResult/panel/txtTitle",
     {"DRAW!", "PLAYER 1 WINS!", "PLAYER 2 WINS!", "YOU WIN!", "GAME OVER", "COMPUTER WINS!"}},
    {"objResult/panel/txtResultTeam", {"TEAM 12345 / TARGET 23456"}},
    {"objChoice/panel/txtHelp1", {"PLAYER 1: LEFT SHIFT OR RIGHT SHIFT OR SPACE, UP BOMB"}},
    {"AdCard/txtCountdown", {"Reward in 30", "Close in 5", "Reward earned!"}},
    {"AdCard/buCloseAd/txtLabel", {"SKIP", "CLOSE"}},
    {"PurchaseDialog/panel/txtMessage", {"Buy Vault of Gems\nfor 19.99$?"}},
    {"note/panel/txtContent",
     {"Your progress could not be saved: the disk is full.",
      "Your progress could not be saved: the disk quota is used up.",
      "Your progress could not be saved: the data folder may not be written.",
      "Not saved: the disk is full. Close again to quit anyway.",
      "Not saved: the disk reported an error. Close again to quit anyway.",
      "Not saved: the disk is read-only. Close again to quit anyway."}},
    {"note/panel/buDone/txtLabel", {"TRY AGAIN"}},
    {"gameover/panel/txtMissing", {"12345 SHORT OF 23456"}},
    {"gameover/panel/txtCurrentScore", {"YOUR SCORE: 12345"}},
    {"objResult/panel/txtResultTeam", {"COMPUTER: NORMAL, LEFT", "COMPUTER: HARD, RIGHT"}},
    {"mode/panel/txtDaily",
     {"TODAY 12345  -  STREAK 12  -  PRACTICE", "TODAY'S TRY IS WAITING  -  STREAK 12"}},
    {"HUD/txtLevel", {"DAILY 12-31"}},
    {"records/panel/txtThrows", {"THROWS 12,345   TNT 1,234   GOLD 12,345"}},
    {"records/panel/txtCatches",
     {"CATCHES 0", "CATCHES 12: 12\u00a0GOLD", "CATCHES 1,234: 1,000\u00a0DIAMOND, 234\u00a0ROCK",
      "CATCHES 12,345: 9,000\u00a0GOLD, 2,000\u00a0DIAMOND, 1,000\u00a0SKULL",
      "CATCHES 12,345: 9,000\u00a0GOLD, 2,000\u00a0DIAMOND, 1,000\u00a0BONE, 345\u00a0FISH",
      "CATCHES 99: 20\u00a0BAG, 20\u00a0BONE, 20\u00a0ROCK, 20\u00a0SKULL"}},
    {"records/panel/txtPlayed", {"TIME PLAYED 1234:05"}},
    {"records/panel/row1/txtLevel", {"LEVEL 120"}},
    {"records/panel/row1/txtBest", {"BEST 12,345  TARGET IN 59.5 S", "BEST 12,345"}},
    {"records/panel/txtPage", {"12 / 24"}},
    {"MyLevels/txtHint",
     {"NO LEVELS YET: MAKE ONE WITH NEW", "TAP A LEVEL TO EDIT IT", "TAP A LEVEL TO PLAY IT"}},
    {"MyLevels/buEdit/txtLabel", {"PLAY", "EDIT"}},
    {"EditorCanvas/txtTotals", {"ITEMS 200   VALUE 123456"}},
    {"EditorCanvas/txtTime", {"TIME 3600 s"}},
    {"EditorCanvas/buBackground/txtLabel", {"PICTURE: RANDOM", "PICTURE: Map05"}},
    {"EditorCanvas/txtSelection",
     {"PLACING Diamond_4 (1234)", "PLACING Bao (10 to 100)", "NOTHING SELECTED",
      "Diamond_4  VALUE 1234  SWIMS 12.5", "Diamond_4  VALUE 1234", "200 ITEMS SELECTED"}},
    {"EditorCanvas/buSnap/txtLabel", {"GRID", "NO GRID"}},
    {"EditorCanvas/txtCheck",
     {"CHECK: the computer plays the level",
      "CHECK 0/24  WINS, STARS:", "CHECK 9/24  WINS, STARS:  EASY 100% 2.5  NORMAL 0% 0.0",
      "CHECK 24/24  WINS, STARS:  EASY 100% 2.5  NORMAL 100% 3.0  HARD 100% 3.0",
      "CHECKED  WINS, STARS:  EASY 100% 2.5  NORMAL 100% 3.0  HARD 100% 3.0",
      "BEFORE THE LAST CHANGES:  EASY 100% 2.5"}},
    {"EditorCanvas/txtStatus",
     {"A level holds at most 200 items",
      "Undone: move 12 items",
      "Redone: place Diamond_4",
      "Undone: swim speed",
      "Redone: lie still",
      "Undone: background",
      "Snapping to the grid",
      "Placing freely",
      "Not saved: Nothing to catch: add an item worth points",
      "Not saved: the data folder cannot be written this run",
      "Not saved: the file could not be written",
      "Saved to My levels as Level_12",
      "The level is on the clipboard as one line (1234 letters)",
      "Pasted a level of 200 items",
      "Cannot play: Diamond_4 lies outside the field",
      "Play stopped",
      "Won with 12345 of 23456 (3 stars)",
      "Lost with 12345 of 23456",
      "Not saved yet: BACK again leaves without saving",
      "Check stopped",
      "Cannot check: The time is 3 s; a level needs at least 5 s",
      "The check cannot run here (it needs the desktop game)",
      "Checking: the computer plays 8 times at each strength",
      "Check done",
      "The check ended early (see the log)"}},
    {"EditorCanvas/txtFinding1",
     {"No problems found", "Diamond_4 lies under the resting claw", "Diamond_4 lies on Gold_3",
      "STOPS A SAVE: Diamond_4 lies on Gold_3",
      "WARNING: The best three hold 100% of the total: three catches win",
      "Diamond_4 lies outside the field", "Diamond_4 is out of the swing's reach",
      "Nothing to catch: add an item worth points", "The time is 3 s; a level needs at least 5 s",
      "The best three hold 100% of the total: three catches win", "Tnt blows up 100% of the total",
      "The left half holds 100% of the total: unfair for two players",
      "The right half holds 100% of the total: unfair for two players", "... and 12 more"}},
    {"EditorPlayHud/txtResult", {"LEVEL WON!  3 STARS", "LEVEL WON!  1 STAR", "LEVEL LOST"}},
};

/// Texts that need no entry in a catalogue, and why.
bool needsNoTranslation(const std::string& text, const engine::Resources& resources) {
  // Figures, signs and page counters ("+{}", "12 / 24", "-") read the same in every language.
  if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }))
    return true;
  // The item kinds' and background pictures' own names, as level files and the editor spell them.
  if (resources.find("4_Items/" + text, {".json"}) ||
      resources.find("2_Background/" + text, {".png"}))
    return true;
  // My levels' file names ("Level_12"), as the player finds them in the folder.
  if (text.starts_with("Level_") && text.size() > 6 &&
      std::all_of(text.begin() + 6, text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return true;
  // The settings' language button shows each language in its own words; the studio's name and
  // address are names.
  static const std::vector<std::string> kNames = {
      "ENGLISH",   "DEUTSCH", "FRANÇAIS",      "ESPAÑOL",
      "PORTUGUÊS", "РУССКИЙ", "BRELMO STUDIO", "hello@brelmo.example"};
  return std::find(kNames.begin(), kNames.end(), text) != kNames.end();
}

/// Key and pad button names ("LEFT SHIFT", "S / DOWN", "STICK RIGHT / D-RIGHT"): the system's
/// English names, as the controls page and the help lines show them.
bool namesKeys(std::string_view text) {
  for (;;) {
    auto cut = text.find(" / ");
    auto name = text.substr(0, cut);
    bool pad = false;
    for (int p = 0; p < static_cast<int>(engine::PadButton::count); ++p)
      pad = pad || gameplay::controls::padsText({static_cast<engine::PadButton>(p)}, "") == name;
    if (!pad && !engine::keyFromName(name)) return false;
    if (cut == std::string_view::npos) return true;
    text.remove_prefix(cut + 3);
  }
}

struct Box {
  std::string path;
  engine::Object* object;
  engine::Text* text;
  std::vector<std::string> shown;  // what it is built with, then what it may show later
};

std::string pathOf(const engine::Object& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

void collect(engine::Object& o, std::vector<Box>& out) {
  if (auto* t = o.get<engine::Text>()) {
    Box box{pathOf(o), &o, t, {t->text}};
    for (auto& [end, texts] : kShownLater)
      if (box.path.ends_with(end)) box.shown.insert(box.shown.end(), texts.begin(), texts.end());
    std::erase(box.shown, "");
    out.push_back(std::move(box));
  }
  for (auto& child : o.children()) collect(*child, out);
}

/// Builds every screen the game shows, with all its popups, and hands each to `check`.
class EveryScreen : public testing::Test {
 protected:
  void SetUp() override {
    renderer = engine::Renderer::offscreen(run.world.resources());
    ASSERT_NE(renderer, nullptr);
    scenes::registerAll(run.world);
    scenes::spawnManagers(run.world);
  }

  void forEachScreen(const std::function<void(const std::string&)>& check) {
    for (const char* scene :
         {"Slash", "Menu", "LevelSelection", "Gameplay", "Gameplay_Multiplayer", "Editor"}) {
      SCOPED_TRACE(scene);
      run.world.loadScene(scene);
      run.run(1.5f);
      check(scene);
    }
    run.world.loadScene("Menu");
    run.step(2);
    for (auto kind : {services::AdCard::Kind::fullscreen, services::AdCard::Kind::rewarded})
      run.world.spawn(scenes::buildAdCard({"display", kind, 5, true}));
    run.world.spawn(scenes::buildPurchaseDialog({"pack_4", "Vault of Gems", "19.99$"}));
    run.step();
    check("service cards");
  }

  /// Every box now live (shown or not), each with all it may show.
  std::vector<Box> liveBoxes() {
    std::vector<Box> boxes;
    for (auto& root : run.world.roots()) collect(*root, boxes);
    return boxes;
  }

  /// Each box with each of its texts in every language and size: none may overflow.
  void checkFit(const std::string& screen) {
    auto boxes = liveBoxes();
    ASSERT_FALSE(boxes.empty());
    auto& w = run.world;
    for (auto code : engine::Language::supported()) {
      w.language().use(std::string(code), w.resources());
      ASSERT_EQ(w.language().code(), code) << "the build compiles every catalogue";
      for (float scale : {1.0f, player::assists::kLargeTextScale}) {
        w.textScale = scale;
        for (auto& box : boxes) {
          const std::string built = box.text->text;
          for (auto& s : box.shown) {
            box.text->text = s;
            auto fit = renderer->layoutText(w, *box.object, *box.text);
            EXPECT_TRUE(fit.fits) << screen << ": " << box.path << " overflows in " << code
                                  << (scale > 1 ? " with large text" : "") << ": \""
                                  << w.language().translate(s) << "\" at " << fit.size << " px in "
                                  << box.object->size.x << "×" << box.object->size.y;
          }
          box.text->text = built;
        }
      }
    }
    w.language().use("en", w.resources());
    w.textScale = 1;
  }

  /// Whether `text` has an entry in the language now in use, and so has each word its marks
  /// stand for; the first text that has none is named in `missing`. Key names count only as
  /// what a mark stands for or on the controls page, so that "PAUSE" or "MENU" still need one.
  bool translated(const std::string& text, bool keysAllowed, std::string& missing) {
    if (needsNoTranslation(text, run.world.resources())) return true;
    auto parts = run.world.language().entryFor(text);
    if (!parts) {
      if (keysAllowed && namesKeys(text)) return true;
      missing = text;
      return false;
    }
    for (auto& part : *parts)
      if (!translated(part, true, missing)) return false;
    return true;
  }

  /// Every text of every box has a translation in every language the game has.
  void checkTranslated(const std::string& screen) {
    auto boxes = liveBoxes();
    ASSERT_FALSE(boxes.empty());
    auto& w = run.world;
    for (auto code : engine::Language::supported()) {
      if (code == "en") continue;
      w.language().use(std::string(code), w.resources());
      ASSERT_EQ(w.language().code(), code) << "the build compiles every catalogue";
      for (auto& box : boxes)
        for (auto& s : box.shown) {
          std::string missing;
          const bool keys = box.path.find("objControls/panel/key_") != std::string::npos ||
                            box.path.find("objControls/panel/pad_") != std::string::npos;
          EXPECT_TRUE(translated(s, keys, missing))
              << screen << ": " << box.path << " shows \"" << s << "\", but the " << code
              << " catalogue has no entry for \"" << missing << "\" (resources/locale/" << code
              << ".po)";
        }
    }
    w.language().use("en", w.resources());
  }

  GameRun run{testing_managers::freshDataDir()};
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(EveryScreen, FitsInEveryLanguageAndWithLargeText) {
  forEachScreen([&](const std::string& screen) { checkFit(screen); });
}

TEST_F(EveryScreen, HasEveryTextTranslatedInEveryLanguage) {
  forEachScreen([&](const std::string& screen) { checkTranslated(screen); });
}

}  // namespace
