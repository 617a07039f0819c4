/*
 * Writes the help lines when the component is activated, so a key bound anew later shows only at
 * the next activation.
 */
#include "gameplay/controls_help.hpp"

#include <string>

#include "engine/world.hpp"
#include "gameplay/controls.hpp"
#include "gameplay/player_controls.hpp"

namespace gameplay {

void ControlsHelp::onActivate() {
  const engine::Bindings& bindings = world().bindings();
  auto keys = [&](const engine::Action& a) {
    return controls::keysText(bindings.of(a).keys, " OR ");
  };
  engine::Text* lines[] = {txtPlayer1.get(), txtPlayer2.get()};
  for (int player = 1; player <= 2; ++player) {
    auto* line = lines[player - 1];
    // A text that is not set is skipped, and the other lines are still written.
    if (!line) continue;
    PlayerControls c = PlayerControls::of(player);
    line->text = "PLAYER " + std::to_string(player) + ": " + keys(*c.throwAction) + ", " +
                 keys(*c.bombAction) + " BOMB";
  }
  // ESCAPE is fixed text, not read from the bindings.
  if (txtPause) txtPause->text = keys(controls::pause) + " OR ESCAPE PAUSES";
}

}  // namespace gameplay
