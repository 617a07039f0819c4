#pragma once
// EditorSession: what the editor scene is asked to open, kept across the scene change that leads
// there: a level file to edit (`tarnwick --edit FILE`, or a level of My levels), or none for a
// new level, and whether to play it at once and go back (a level started from My levels).

#include <filesystem>
#include <optional>

#include "core/enums.hpp"
#include "engine/object.hpp"

namespace engine {
class World;
}

namespace ui {

class EditorSession : public engine::Component {
 public:
  static engine::Ref<EditorSession> Instance;
  /// The session, made on first use on an object that survives scene changes.
  static EditorSession& Get(engine::World& world);

  /// The level file to open and save to; none for a new level, saved into My levels.
  std::optional<std::filesystem::path> file;
  /// Play the level at once and go back to `returnTo` when the play ends.
  bool playOnly = false;
  /// Where leaving the editor goes; the level pages open on My levels when it is they.
  core::SCENE returnTo = core::SCENE::Menu;

  void onCreate() override;
};

/// Opens the editor on the level `file` (none: a new level), coming back to `returnTo`; with
/// `playOnly` the level is played at once and the editor goes back when the play ends.
void OpenEditor(std::optional<std::filesystem::path> file = std::nullopt,
                core::SCENE returnTo = core::SCENE::Menu, bool playOnly = false);

}  // namespace ui
