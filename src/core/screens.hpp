#pragma once
// Screens: popups and scene changes as the layers below the screens ask for them — the gameplay
// controller (pause, result, target board), the player record's reset, the ads manager's reward
// note. The popup and scene manager in ui/ is its one implementation; lower layers reach it
// through `Instance` and never include ui/.

#include <optional>
#include <string>

#include "core/enums.hpp"
#include "engine/object.hpp"

namespace core {

class Screens : public engine::Component {
 public:
  /// The live popup and scene manager; empty before start-up and once its object is removed.
  static engine::Ref<Screens> Instance;

  /// The current scene, which only the world holds: the one a faded change under way goes to,
  /// else the world's own (Slash once the game quits, so a level torn down makes no effects).
  SCENE CURRENT_SCENE() const;
  bool isCurrentScene(SCENE _scene) const { return _scene == CURRENT_SCENE(); }

  /// Shows `_popup` at once and brings it in front of the other popups.
  virtual void ShowPopup(POP_UP _popup) = 0;
  /// Shows `_popup` after `_timedelay` seconds of scaled time.
  virtual void ShowPopup(POP_UP _popup, float _timedelay) = 0;
  virtual void HidePopup(POP_UP _popup) = 0;
  /// Hides every popup but the overlay, silently (no bus event).
  virtual void HideAll() = 0;
  /// Whether any popup but the overlay is active in the scene.
  virtual bool isShowing() const = 0;
  /// Starts the faded change to `_scene`.
  virtual void LoadScene(SCENE _scene) = 0;
  /// A faded change has begun and the old scene is not yet replaced.
  virtual bool isLeavingScene() const = 0;
  /// Shows the note popup with the note of id `_note` (a name of Note.NOTE or REWARED_VIDEO).
  virtual void ShowNote(const std::string& _note) = 0;

  /// Shows the pause popup, saying who asked: the player (the pause button or key) or the game
  /// itself (the window was left, a gamepad unplugged). A pause the game opened costs the player
  /// no full-screen ad when they resume.
  void ShowPause(bool _byGame) {
    bPauseByGame = _byGame;
    ShowPopup(POP_UP::pause);
  }
  /// Whether the pause popup showing (or last shown) was opened by the game itself.
  bool bPauseByGame = false;

 protected:
  /// The scene a faded change under way goes to, until the world has it.
  std::optional<SCENE> asked_;
};

}  // namespace core
