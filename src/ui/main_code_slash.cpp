/*
 * Fades the splash's logo in, darkens the screen at the end, then opens the next scene once.
 */
#include "ui/main_code_slash.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/world.hpp"

namespace ui {

void MainCode_Slash::Function_OpenScene(const std::string& _name) {
  world().trace().emit("scene.load", {{"name", _name}});
  world().loadScene(_name);
}

void SlashTimeline::onUpdate() {
  if (opened_) return;
  elapsed_ += world().time().deltaTime;
  if (imaLogo && fLogoFadeIn > 0) imaLogo->color.a = std::clamp(elapsed_ / fLogoFadeIn, 0.0f, 1.0f);
  // With the defaults (2.0 and 0.4) darkening starts at 1.6 s and is half done at 1.8 s.
  if (imaFader && fDarken > 0)
    imaFader->color.a = std::clamp((elapsed_ - (fDuration - fDarken)) / fDarken, 0.0f, 1.0f);
  if (elapsed_ + 1e-4f >= fDuration) {
    opened_ = true;
    if (mainCode) mainCode->Function_OpenScene(strNextScene);
  }
}

}  // namespace ui
