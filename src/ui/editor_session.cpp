/*
 * Carries a request to open the level editor across a scene change. OpenEditor fills the one
 * shared session and loads the scene last, so the values are set before the change is asked for.
 */
#include "ui/editor_session.hpp"

#include "engine/world.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

engine::Ref<EditorSession> EditorSession::Instance;

EditorSession& EditorSession::Get(engine::World& world) {
  if (auto* s = Instance.get()) return *s;
  auto o = engine::Object::make("EditorSession");
  o->keepAcrossScenes();
  auto& session = o->add<EditorSession>();
  world.spawn(o);
  Instance = &session;
  return session;
}

void EditorSession::onCreate() {
  if (!Instance) Instance = this;
}

void OpenEditor(std::optional<std::filesystem::path> file, core::SCENE returnTo, bool playOnly) {
  auto* ui = TheUiManager::Instance.get();
  if (!ui) return;
  EditorSession& session = EditorSession::Get(ui->world());
  session.file = std::move(file);
  // All three fields are overwritten on each request, so nothing remains of an earlier one.
  session.playOnly = playOnly;
  session.returnTo = returnTo;
  ui->LoadScene(core::SCENE::Editor);
}

}  // namespace ui
