// The splash scene "Slash": the game's logo over the field for two seconds, then the menu. The
// managers of the game are created here and live on from this scene.

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/managers.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/main_code_slash.hpp"

namespace scenes {

namespace {}  // namespace

void buildSlash(engine::World& world) {
  spawnManagers(world);

  auto canvas = kit::canvasRoot("Slash");
  auto& background = canvas->child("imaBackground");
  background.size = {720, 1280};
  background.add<engine::Image>().picture = "2_Background/Map01";

  auto& logo = canvas->child("imaLogo");
  logo.position = {0, -200, 0};
  logo.size = {600, 300};
  auto& logoImage = logo.add<engine::Image>();
  logoImage.picture = "1_Sprites/UI/logo";
  logoImage.color.a = 0;

  kit::text(*canvas, "txtStudio", "BRELMO STUDIO", {0, 520, 0}, 36, kit::kWhite);

  auto& fader = canvas->child("imaFader");
  fader.size = {720, 1280};
  auto& faderImage = fader.add<engine::Image>();
  faderImage.color = {0, 0, 0, 0};
  faderImage.catchesTaps = false;

  auto& code = canvas->add<ui::MainCode_Slash>();
  auto& timeline = canvas->add<ui::SlashTimeline>();
  timeline.strNextScene = "Menu";
  timeline.imaLogo = &logoImage;
  timeline.imaFader = &faderImage;
  timeline.mainCode = &code;
  world.spawn(canvas);
}

}  // namespace scenes
