// Every text of every screen, popup and service card, in every language the game has, at the
// usual size and with large text: measured with the game's own fonts against its box, as it is
// drawn, none may overflow. Texts the game writes at run time are tried in the boxes that show
// them, with long figures.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/language.hpp"
#include "engine/sdl/renderer.hpp"
#include "managers_harness.hpp"
#include "player/assists.hpp"
#include "scenes/managers.hpp"
#include "scenes/scenes.hpp"
#include "scenes/services_overlays.hpp"

namespace {

using testing_managers::GameRun;

/// What a box shows at run time besides what it was built with, by the end of its path.
const std::map<std::string, std::vector<std::string>> kShownLater = {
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
};

struct Box {
  std::string path;
  engine::Object* object;
  engine::Text* text;
};

std::string pathOf(const engine::Object& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

void collect(engine::Object& o, std::vector<Box>& out) {
  if (auto* t = o.get<engine::Text>()) out.push_back({pathOf(o), &o, t});
  for (auto& child : o.children()) collect(*child, out);
}

class TextsFit : public testing::Test {
 protected:
  void SetUp() override {
    renderer = engine::Renderer::offscreen(run.world.resources());
    ASSERT_NE(renderer, nullptr);
    scenes::registerAll(run.world);
    scenes::spawnManagers(run.world);
  }

  /// Every box now live (shown or not), each with all it may show, in every language and size.
  void checkAll(const std::string& screen) {
    std::vector<Box> boxes;
    for (auto& root : run.world.roots()) collect(*root, boxes);
    ASSERT_FALSE(boxes.empty());
    auto& w = run.world;
    for (auto code : engine::Language::supported()) {
      w.language().use(std::string(code), w.resources());
      ASSERT_EQ(w.language().code(), code) << "the build compiles every catalogue";
      for (float scale : {1.0f, player::assists::kLargeTextScale}) {
        w.textScale = scale;
        for (auto& box : boxes) {
          std::vector<std::string> shown{box.text->text};
          for (auto& [end, texts] : kShownLater)
            if (box.path.ends_with(end)) shown.insert(shown.end(), texts.begin(), texts.end());
          std::string built = box.text->text;
          for (auto& s : shown) {
            if (s.empty()) continue;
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

  GameRun run{testing_managers::freshDataDir()};
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(TextsFit, EveryScreenInEveryLanguageAndWithLargeText) {
  for (const char* scene :
       {"Slash", "Menu", "LevelSelection", "Gameplay", "Gameplay_Multiplayer"}) {
    SCOPED_TRACE(scene);
    run.world.loadScene(scene);
    run.run(1.5f);
    checkAll(scene);
  }
}

TEST_F(TextsFit, TheServiceCardsInEveryLanguageAndWithLargeText) {
  run.world.loadScene("Menu");
  run.step(2);
  for (auto kind : {services::AdCard::Kind::fullscreen, services::AdCard::Kind::rewarded})
    run.world.spawn(scenes::buildAdCard({"display", kind, 5, true}));
  run.world.spawn(scenes::buildPurchaseDialog({"pack_4", "Vault of Gems", "19.99$"}));
  run.step();
  checkAll("service cards");
}

}  // namespace
