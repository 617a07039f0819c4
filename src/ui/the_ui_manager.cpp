/*
 * Opens and hides popups, changes scenes behind the loading overlay, shows notes and opens links.
 * ShowPopup and HidePopup find the popup by its enum value and post an event, except for the
 * overlay. LoadScene only starts a routine: the overlay fades in, the scene is switched half a
 * second later, the other popups are hidden and the overlay fades out. Each frame onUpdate looks
 * for a pending note, but holds it back while a scene is being left or another note is open.
 */
#include "ui/the_ui_manager.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/event_bus.hpp"
#include "core/managers.hpp"
#include "engine/links.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/loading.hpp"
#include "ui/note.hpp"

namespace ui {

engine::Ref<TheUiManager> TheUiManager::Instance;

namespace {
std::string popupName(core::POP_UP p) {
  return std::string(core::nameOf(p));
}
}  // namespace

void TheUiManager::onCreate() {
  iTotalPopup = static_cast<int>(LIST_POP_UP.size());
  // An instance that is not registered stops here, so it does not take over core::Screens.
  if (!core::registerManager(Instance, *this)) return;
  core::Screens::Instance = this;
  for (int k = 0; k < iTotalPopup; ++k) {
    const auto& entry = LIST_POP_UP[static_cast<size_t>(k)];
    // The position in the list is the lookup key, so entry k has to be the popup with value k. A
    // mismatch is only logged, and popupObject goes on using the position.
    if (static_cast<int>(entry.ePopup) != k || !entry.objPopup)
      engine::log::warn(fmt::format("TheUiManager: popup entry {} is not the popup '{}'", k,
                                    popupName(static_cast<POP_UP>(k))));
  }
}

engine::Object* TheUiManager::popupObject(POP_UP _popup) const {
  auto k = static_cast<size_t>(_popup);
  // The cast makes a negative value huge, so this one test covers both ends.
  if (k >= LIST_POP_UP.size()) return nullptr;
  return LIST_POP_UP[k].objPopup.get();
}

void TheUiManager::ShowPopup(POP_UP _popup) {
  engine::Object* o = popupObject(_popup);
  if (!o) return;
  o->setActive(true);
  o->setAsLastSibling();
  world().trace().emit("popup.show", {{"popup", popupName(_popup)}});
  // The overlay is left out here and in HidePopup, so a change of scene does not count as a popup
  // opening or closing.
  if (_popup != POP_UP::loading) core::ThEventManager::PostEvent_OnShowPopup();
}

void TheUiManager::ShowPopup(POP_UP _popup, float _timedelay) {
  startRoutine(IeShowPop(_popup, _timedelay));
}

engine::Routine TheUiManager::IeShowPop(POP_UP _popup, float _timedelay) {
  // A delayed popup belongs to the scene that asked for it: the target board of a level left
  // within its first second must not open over the menu.
  const uint64_t scene = world().sceneCount();
  co_await engine::waitSeconds(_timedelay);
  if (world().sceneCount() != scene) {
    engine::log::debug(fmt::format("popup '{}' not shown: its scene has ended", popupName(_popup)));
    co_return;
  }
  ShowPopup(_popup);
}

void TheUiManager::HidePopup(POP_UP _popup) {
  engine::Object* o = popupObject(_popup);
  if (!o) return;
  o->setActive(false);
  world().trace().emit("popup.hide", {{"popup", popupName(_popup)}});
  if (_popup != POP_UP::loading) core::ThEventManager::PostEvent_OnHidePopup();
}

// Unlike HidePopup this posts no hide event, and it traces just the popups that were active. The
// overlay is skipped because IeLoadScene calls this in the middle of a switch, before the fade
// out.
void TheUiManager::HideAll() {
  for (int k = 0; k < iTotalPopup && k < static_cast<int>(LIST_POP_UP.size()); ++k) {
    const auto& entry = LIST_POP_UP[static_cast<size_t>(k)];
    if (entry.ePopup == POP_UP::loading) continue;
    engine::Object* o = entry.objPopup.get();
    if (!o) continue;
    if (o->activeSelf())
      world().trace().emit("popup.hide", {{"popup", popupName(entry.ePopup)}, {"all", true}});
    o->setActive(false);
  }
}

bool TheUiManager::isShowing() const {
  for (int k = 0; k < iTotalPopup && k < static_cast<int>(LIST_POP_UP.size()); ++k) {
    const auto& entry = LIST_POP_UP[static_cast<size_t>(k)];
    if (entry.ePopup == POP_UP::loading) continue;
    if (engine::Object* o = entry.objPopup.get(); o && o->activeInScene()) return true;
  }
  return false;
}

void TheUiManager::ShowNote(const std::string& _note) {
  ShowPopup(POP_UP::note);
  Note::SetNote(_note);
}

void TheUiManager::LoadScene(SCENE _scene) {
  world().trace().emit("scene.load", {{"name", std::string(core::nameOf(_scene))}});
  startRoutine(IeLoadScene(_scene));
}

engine::Routine TheUiManager::IeLoadScene(SCENE _scene) {
  asked_ = _scene;
  ShowPopup(POP_UP::loading);
  if (auto* overlay = Loading::Instance.get()) overlay->Setup(Loading::FADE::fade_in);
  world().time().timeScale = 1;
  _preScene = world().activeScene();
  // A count and not a flag, since two loads can overlap: the first to end its wait must not clear
  // the mark of the second.
  ++leaving_;
  co_await engine::waitSeconds(0.5f);
  --leaving_;
  world().loadScene(std::string(core::nameOf(_scene)));
  HideAll();
  co_await engine::waitSeconds(0.2f);
  if (asked_ == _scene) asked_.reset();  // the world has it now (unless another was asked for)
  // Shown again so that the overlay is active for the second fade even if it was closed in the
  // meantime.
  ShowPopup(POP_UP::loading);
  if (auto* overlay = Loading::Instance.get()) overlay->Setup(Loading::FADE::face_out);
}

void TheUiManager::onUpdate() {
  // Not over the splash, which hands over to the menu at once.
  if (isLeavingScene() || world().activeScene() == core::nameOf(SCENE::Slash)) return;
  engine::Object* note = popupObject(POP_UP::note);
  // An open note returns before TakeSaveNotice and DueReward are called, so neither is asked while
  // its note could not be shown. Below, a case that opens a note ends the update, which sets the
  // order: data in use, not saved, reward.
  if (!note || note->activeSelf()) return;
  if (world().dataInUseElsewhere && !world().headless && !toldInUse_) {
    toldInUse_ = true;
    showNote(core::NOTE::data_in_use);
    return;
  }
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (data && data->TakeSaveNotice()) {
    showNote(core::NOTE::not_saved);
    return;
  }
  if (auto due = data ? data->DueReward() : std::nullopt) {
    ShowPopup(POP_UP::note);
    Note::SetNote(*due);
  }
}

void TheUiManager::showNote(core::NOTE id) {
  ShowPopup(POP_UP::note);
  Note::SetNote(core::nameOf(id));
}

void TheUiManager::LoadLink(const std::string& _link) {
  world().trace().emit("link", {{"url", _link}});
  // A link from the game's data may hold anything: the log line stays one line.
  engine::log::info(fmt::format("open link: {}", engine::percentEncoded(_link, ":/?&=#@%+,;")));
  // A headless run still leaves the trace entry and the log line, but opens nothing.
  if (world().headless) return;
  if (!world().links().open(_link)) engine::log::warn("the link could not be opened");
}

std::string TheUiManager::BugReportLink(const std::string& reportAddress) {
  // Percent-encoded: a mail program reads blanks, brackets and the line feed back as they are,
  // and the link stays one word (and one line of the log).
  return "mailto:" + engine::percentEncoded(reportAddress, "@+") +
         "?subject=" + engine::percentEncoded("[Tarnwick] Bug Report") +
         "&body=" + engine::percentEncoded("Hi Brelmo Studio, \n ...");
}

void TheUiManager::ReportEmail() {
  LoadLink(BugReportLink(reportAddress()));
}

std::string TheUiManager::reportAddress() const {
  if (auto* data = player::ThePlayerDataManager::Instance.get())
    return data->GAME_INFO.strEmailReport;
  engine::log::warn("TheUiManager: no game information for the report address");
  return "";
}

}  // namespace ui
