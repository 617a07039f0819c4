/*
 * Runs the level editing scene: keys, button presses and pointer moves become calls on editor_,
 * which holds the level, the selection and the undo history. Keys share SetButton with the
 * buttons, so both ways in follow the same rules. After a change, refresh runs the checks into
 * findings_, counts the totals, and then redraws items, marks and panel from them. Saving, playing
 * and checking a level read those findings and refuse while one of them blocks. A check runs in a
 * child process on a written copy of the level, and each update collects its output into tally_.
 */
#include "ui/main_code_editor.hpp"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "gameplay/editor/level_share.hpp"
#include "gameplay/editor/my_levels.hpp"
#include "gameplay/level_writer.hpp"
#include "ui/editor_session.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

using engine::Key;
using engine::Vec2;
using gameplay::editor::Finding;
using gameplay::editor::LevelEditor;

/// The field takes presses between the panels at the top and the bar at the bottom (canvas y).
constexpr float kFieldTopPx = 300;
constexpr float kFieldBottomPx = 1228;
/// Arrow-key steps, world units: fine, and one grid step while snapping.
constexpr float kNudge = 0.05f;
/// How far the pointer may move before a press on open ground is a box, world units.
constexpr float kBoxSlack = 0.08f;

// Also tells a selection frame from a finding's mark: showMarks compares a mark's colour with this
// one to choose its size, so it must stay different from kBlocked and kWarned.
constexpr engine::Color kSelected{1, 1, 1, 0.35f};
constexpr engine::Color kBlocked{0.95f, 0.15f, 0.1f, 0.55f};
constexpr engine::Color kWarned{1.0f, 0.6f, 0.1f, 0.45f};
constexpr engine::Color kBadText{1.0f, 0.4f, 0.35f, 1};
constexpr engine::Color kWarnText{1.0f, 0.75f, 0.3f, 1};
constexpr engine::Color kGoodText{0.75f, 1.0f, 0.7f, 1};

// Entry 0 stands for the random picture and 1 to 6 for the fixed ones; cycleBackground counts
// through these seven places, and showItems draws entry 1 while the picture is random.
const char* kBackgrounds[] = {"",
                              "2_Background/Map01",
                              "2_Background/Map02",
                              "2_Background/Map03",
                              "2_Background/Map04",
                              "2_Background/Map05",
                              "2_Background/Map06"};

gameplay::editor::MyLevels myLevels(engine::World& world) {
  return {world.dataDir(), world.dataReadOnly};
}

void click(bool forward) {
  audio::TheSoundManager::Play(forward ? core::SOUND::ui_click_next : core::SOUND::ui_click_back);
}

}  // namespace

void MainCode_Editor::onStart() {
  // SetButton tells the buttons apart by pointer, so a new button has to be added both to this
  // list and to the chain of cases there.
  engine::wireButtons(
      {&buTimeDown, &buTimeUp, &buBackground, &buFlip, &buSwim, &buSpeedDown, &buSpeedUp, &buDelete,
       &buUndo, &buRedo, &buSnap, &buCopy, &buPaste, &buSave, &buPlay, &buCheck, &buBack},
      [this](engine::Button* button) { SetButton(button); });
  // The index is captured by value because each handler outlives the loop; it is also the number
  // picked_ holds, so PALETTE must keep its order once the handlers are set.
  for (size_t i = 0; i < PALETTE.size(); ++i)
    if (auto* b = PALETTE[i].button.get()) b->onClick([this, i] { pick(i); });
  // Set before open() below, which can start the play test at once when the session asks for play
  // only.
  if (auto* test = PLAY_TEST.get())
    test->onFinished = [this](const gameplay::editor::EditorPlayTest::Result& r) { played(r); };
  if (auto* canvas = objEditing ? objEditing->get<engine::Canvas>() : nullptr)
    canvas->onBack = [this] {
      // Back undoes one thing at a time: first the picked kind, then the selection, and with
      // neither left it goes on to leaving the scene.
      if (picked_) {
        pick(*picked_);  // puts the kind down
      } else if (!editor_.selection().empty()) {
        editor_.select({});
        refresh();
      } else {
        leave();
      }
    };
  // Comes last, since it fills the panel and may start a play, and both need the wiring above.
  open();
}

void MainCode_Editor::open() {
  EditorSession* session = EditorSession::Instance.get();
  // Without a session there is no file, so the editor starts on an empty level. A path that does
  // not exist yet is kept in file_, and the first save writes there.
  file_ = session ? session->file : std::nullopt;
  gameplay::LevelLayout layout;
  layout.path = "Editor";
  std::string text;
  // The size limit is given to the read itself, so a file over kMostShareBytes ends up as a failed
  // import with a reason to show.
  if (file_ && std::filesystem::exists(*file_)) {
    // A file from anywhere is read as an import: held to the limits of a level made here.
    auto read =
        engine::readFile(*file_, text, gameplay::editor::kMostShareBytes)
            ? gameplay::editor::fromLevelJson(world().resources(), text, file_->filename().string())
            : gameplay::editor::Imported{std::nullopt,
                                         file_->filename().string() + " cannot be read"};
    if (read.level) {
      layout = std::move(*read.level);
      layout.path = "Editor";
    } else {
      // The file is left as it is: a save goes to My levels instead.
      status("Not opened: " + read.error + "; a new level is made", true);
      engine::log::error(file_->string() + ": cannot be edited; a new level is made in My levels");
      // With file_ empty, save() takes its addNew branch and the unreadable file is not written
      // over.
      file_.reset();
    }
  }
  // A new LevelEditor replaces the old one whole, so selection and history start afresh with the
  // level.
  editor_ = LevelEditor(std::move(layout));
  world().trace().emit("editor.open", {{"file", file_ ? file_->string() : std::string()},
                                       {"items", editor_.level().items.size()}});
  refresh();
  // Has to follow refresh(): play() looks for blocking findings, and refresh() is what fills them
  // for the level just opened.
  if (session && session->playOnly) play();
}

// --- Input ----------------------------------------------------------------------------------

void MainCode_Editor::onUpdate() {
  // Stands before the early return below so that the output of a running check is still collected
  // while the level is being played.
  followCheck();
  // During a play test the keys and the pointer belong to the game on the field, not to the
  // editor.
  if (PLAY_TEST && PLAY_TEST->playing()) return;
  handleKeys();
  handlePointer();
}

void MainCode_Editor::handleKeys() {
  engine::Input& in = world().input();
  const bool ctrl = in.keyHeld(Key::leftCtrl) || in.keyHeld(Key::rightCtrl);
  const bool shift = in.keyHeld(Key::leftShift) || in.keyHeld(Key::rightShift);
  // Answers whether the key was pressed and takes it from the input in the same step, so asking is
  // not free of effect: ask only when the key will be used.
  auto pressed = [&](Key k) {
    if (!in.keyPressed(k)) return false;
    in.takeKey(k);
    return true;
  };
  // The return at the end of this block keeps Ctrl combinations from reaching the plain keys
  // below. Keys call SetButton directly, without looking at whether the button is interactable, so
  // SetButton has to hold its own guards.
  if (ctrl) {
    if (pressed(Key::z)) SetButton(shift ? buRedo.get() : buUndo.get());
    if (pressed(Key::y)) SetButton(buRedo.get());
    if (pressed(Key::s)) SetButton(buSave.get());
    if (pressed(Key::c)) SetButton(buCopy.get());
    if (pressed(Key::v)) SetButton(buPaste.get());
    return;
  }
  if (pressed(Key::del) || pressed(Key::backspace)) SetButton(buDelete.get());
  if (pressed(Key::f)) SetButton(buFlip.get());
  if (pressed(Key::w)) SetButton(buSwim.get());
  if (pressed(Key::g)) SetButton(buSnap.get());
  if (pressed(Key::p)) SetButton(buPlay.get());
  // While snapping, a nudge is as long as one grid step, which keeps items that sit on the grid on
  // it; otherwise it is the fine step of 0.05.
  const float stepBy = editor_.snapping() ? LevelEditor::kGrid : kNudge;
  const struct {
    Key key;
    Vec2 by;
  } arrows[] = {{Key::left, {-stepBy, 0}},
                {Key::right, {stepBy, 0}},
                {Key::up, {0, stepBy}},
                {Key::down, {0, -stepBy}}};
  // The selection is tested before the key, so with nothing selected an arrow press is not taken
  // from the input.
  for (const auto& a : arrows)
    if (!editor_.selection().empty() && pressed(a.key)) {
      editor_.moveSelected(a.by);
      traceStep(editor_.undoName());  // a selection always moves
      refresh();
    }
}

void MainCode_Editor::handlePointer() {
  const engine::Input& in = world().input();
  const Vec2 at = worldAt(in.pointer);
  // A new press counts only inside the field's band; a press that began there is followed further
  // down even when the pointer leaves it.
  if (in.tapped() && onField(in.pointer)) {
    // Working on the field withdraws the earlier question about leaving, so BACK has to ask again.
    leaveAsked_ = false;
    // With a kind picked, a press places one item and returns without setting press_, so no drag
    // or box follows. The kind stays picked, and the next press places another.
    if (picked_) {
      if (editor_.place(PALETTE[*picked_].kind, at))
        traceStep(editor_.undoName());
      else
        status(fmt::format("A level holds at most {} items", LevelEditor::kMostItems), true);
      refresh();
      return;
    }
    const bool adding =
        world().input().keyHeld(Key::leftShift) || world().input().keyHeld(Key::rightShift) ||
        world().input().keyHeld(Key::leftCtrl) || world().input().keyHeld(Key::rightCtrl);
    pressAt_ = at;
    // Pressing an item that is already selected leaves the selection as it is, so a whole group
    // can be dragged by any of its items. An unselected item becomes the whole selection, and with
    // Shift or Ctrl the item is toggled instead.
    if (auto hit = editor_.itemAt(at)) {
      const auto& sel = editor_.selection();
      const bool selected = std::find(sel.begin(), sel.end(), *hit) != sel.end();
      if (adding)
        editor_.toggleSelected(*hit);
      else if (!selected)
        editor_.select({*hit});
      press_ = Press::drag;
      editor_.beginDrag();
    } else {
      // The selection is cleared on the press, so a click on open ground that never grows into a
      // box simply deselects.
      if (!adding) editor_.select({});
      press_ = Press::box;
    }
    refresh();
    return;
  }
  if (press_ == Press::none) return;
  // dragTo gets the whole way from the press, not the way since the last frame: pressed at x 1.0
  // with the pointer now at 1.3, it is told 0.3 however many frames that took. The frame of the
  // release is included, so the last position counts.
  if (press_ == Press::drag && (in.pointerHeld || in.pointerUp)) {
    editor_.dragTo(at - pressAt_);
    // Only the pictures and marks follow the pointer during a drag; the checks and totals wait for
    // the refresh() at its end.
    showItems();
    showMarks();
  }
  if (press_ == Press::box) {
    // Measured in world units along the diagonal: a move of 0.05 both ways is about 0.07 long and
    // still a click, while 0.08 both ways is about 0.11 and a box.
    const bool wide = (at - pressAt_).length() > kBoxSlack;
    if (auto* box = imaBox.get()) {
      const Vec2 a = world().camera().worldToScreen({pressAt_.x, pressAt_.y, 0});
      const Vec2 b = in.pointer;
      // The box is placed by its middle, and taking off 360 and 640 moves the origin from the
      // canvas corner to its centre. Corners (200, 400) and (300, 600) have their middle at (250,
      // 500), which gives position (-110, -140) and size (100, 200).
      box->object().position = {(a.x + b.x) / 2 - 360, (a.y + b.y) / 2 - 640, 0};
      box->object().size = {std::abs(a.x - b.x), std::abs(a.y - b.y)};
      box->object().setActive(wide && in.pointerHeld);
    }
    // Items are selected once, on the release; until then the box is only drawn.
    if (in.pointerUp && wide) editor_.selectBox({pressAt_, at});
  }
  // A pointer that is no longer held ends the press as well, so a release that was not seen here
  // cannot leave a drag or box open.
  if (in.pointerUp || !in.pointerHeld) {
    if (press_ == Press::drag) {
      // Taken before endDrag so the two positions can be compared: a press that moved nothing adds
      // no step to the history and must not be traced as one.
      const size_t position = editor_.historyPosition();
      editor_.endDrag();
      if (editor_.historyPosition() != position) traceStep(editor_.undoName());
    }
    press_ = Press::none;
    if (auto* box = imaBox.get()) box->object().setActive(false);
    refresh();
  }
}

Vec2 MainCode_Editor::worldAt(Vec2 canvas) const {
  const engine::Vec3 w = world().camera().screenToWorld(canvas);
  return {w.x, w.y};
}

bool MainCode_Editor::onField(Vec2 canvas) const {
  // Both edges are outside the field, and x is not looked at because the panels lie above and
  // below.
  return canvas.y > kFieldTopPx && canvas.y < kFieldBottomPx;
}

// --- Buttons --------------------------------------------------------------------------------

void MainCode_Editor::SetButton(engine::Button* _button) {
  // Keys pass the button they stand for, which is null where the scene has not wired it.
  if (!_button) return;
  const bool back = _button == buBack.get() || _button == buUndo.get();
  click(!back);
  // Any other button withdraws the question about leaving; only two presses of BACK with nothing
  // between them leave unsaved work.
  if (_button != buBack.get()) leaveAsked_ = false;
  const auto& level = editor_.level();
  // Remembered so that the end of this method can tell whether the button added a step, without
  // each case having to report it.
  const size_t position = editor_.historyPosition();
  if (_button == buUndo.get()) {
    // Needed although the button is greyed out, because Ctrl+Z comes here without passing through
    // the button.
    if (!editor_.canUndo()) return;
    // Read before undo(), since afterwards undoName() speaks of the step before it. Redo is the
    // other way round: once redone, the step is the one undoName() gives.
    const std::string name = editor_.undoName();
    editor_.undo();
    traceStep("undo " + name);
    status("Undone: " + name);
  } else if (_button == buRedo.get()) {
    if (!editor_.canRedo()) return;
    editor_.redo();
    traceStep("redo " + editor_.undoName());
    status("Redone: " + editor_.undoName());
  } else if (_button == buTimeDown.get() || _button == buTimeUp.get()) {
    const int by = _button == buTimeUp.get() ? 5 : -5;
    // Steps of five seconds that stop at 5: from 60 down gives 55, from 8 down gives 3 and is
    // raised to 5.
    editor_.setTime(std::max(5, level.time + by));
  } else if (_button == buBackground.get()) {
    cycleBackground(1);
  } else if (_button == buFlip.get()) {
    editor_.flipSelected();
  } else if (_button == buSwim.get()) {
    const auto& sel = editor_.selection();
    // One swimmer too few makes the whole selection swim; only when all of them swim does the
    // button turn swimming off. A mixed selection therefore becomes uniform on the first press.
    const bool allSwim = !sel.empty() && std::all_of(sel.begin(), sel.end(), [&](size_t i) {
      return level.items[i].swims;
    });
    editor_.setSwimming(!allSwim);
  } else if (_button == buSpeedDown.get() || _button == buSpeedUp.get()) {
    const auto& sel = editor_.selection();
    if (sel.empty()) return;
    // The first selected item sets the base for the new speed: if it swims at 1.0, speed up asks
    // for 1.5, whatever speeds the other items have.
    const float now = level.items[sel.front()].swimSpeed;
    editor_.setSwimSpeed(now + (_button == buSpeedUp.get() ? 0.5f : -0.5f));
  } else if (_button == buDelete.get()) {
    editor_.deleteSelected();
  } else if (_button == buSnap.get()) {
    editor_.setSnapping(!editor_.snapping());
    status(editor_.snapping() ? "Snapping to the grid" : "Placing freely");
  } else if (_button == buCopy.get()) {
    copy();
  } else if (_button == buPaste.get()) {
    paste();
  } else if (_button == buSave.get()) {
    save();
  } else if (_button == buPlay.get()) {
    play();
    return;
  } else if (_button == buCheck.get()) {
    startCheck();
    return;
  } else if (_button == buBack.get()) {
    leave();
    return;
  }
  // Undo and redo move the history position too, but have traced themselves under their own names,
  // so they are left out here.
  if (_button != buUndo.get() && _button != buRedo.get() && editor_.historyPosition() != position)
    traceStep(editor_.undoName());
  refresh();
}

void MainCode_Editor::pick(size_t paletteIndex) {
  click(true);
  // Picking the kind that is already picked empties picked_, which is how a second click puts it
  // down.
  picked_ = picked_ == paletteIndex ? std::nullopt : std::optional(paletteIndex);
  // Placing and selecting exclude each other, so the panel and the arrow keys do not act on items
  // picked out earlier.
  if (picked_) editor_.select({});
  refresh();
}

void MainCode_Editor::cycleBackground(int by) {
  const auto& level = editor_.level();
  // Stays 0 for a random picture and also for one that is not in the list, so the next step from
  // either goes to the first fixed picture.
  int now = 0;
  if (!level.randomBackground)
    for (int k = 1; k <= 6; ++k)
      if (level.background == kBackgrounds[k]) now = k;
  // Adding 7 keeps the sum from going negative when stepping back: from 0 by -1 gives 6, and from
  // 6 by 1 gives 14 % 7 = 0, the random picture again.
  const int next = (now + by + 7) % 7;
  editor_.setBackground(next == 0, kBackgrounds[next]);
}

// --- Saving and sharing ---------------------------------------------------------------------

void MainCode_Editor::save() {
  // Reads the findings of the last refresh(), so every change to the level has to be followed by
  // one before a save can be judged rightly.
  const Finding* blocks = gameplay::editor::firstBlock(findings_);
  auto tell = [&](bool ok, const std::string& reason) {
    world().trace().emit(
        "editor.save",
        {{"file", file_ ? file_->string() : std::string()}, {"ok", ok}, {"reason", reason}});
  };
  if (blocks) {
    status("Not saved: " + blocks->text, true);
    tell(false, blocks->text);
    return;
  }
  const std::string text = gameplay::formatLayout(gameplay::layoutJson(editor_.level()));
  auto store = myLevels(world());
  bool ok = false;
  // A level with a file is written back to it; one without gets a new file in My levels. That path
  // is kept here and in the session, so the next save goes to the same file instead of adding
  // another.
  if (file_) {
    ok = store.write(*file_, text);
  } else if (auto made = store.addNew(text)) {
    file_ = *made;
    if (auto* session = EditorSession::Instance.get()) session->file = file_;
    ok = true;
  }
  if (!ok) {
    const std::string why = world().dataReadOnly ? "the data folder cannot be written this run"
                                                 : "the file could not be written";
    status("Not saved: " + why, true);
    tell(false, why);
    return;
  }
  // Only reached after a successful write; a failed save keeps the changes marked as unsaved, and
  // leave() still asks about them.
  editor_.markSaved();
  status(store.holds(*file_) ? fmt::format("Saved to My levels as {}", file_->stem().string())
                             : "Saved to " + file_->string());
  tell(true, "");
}

void MainCode_Editor::copy() {
  const std::string line = gameplay::editor::shareText(editor_.level());
  world().clipboard().setText(line);
  world().trace().emit("editor.copy", {{"text", line}});
  status(fmt::format("The level is on the clipboard as one line ({} letters)", line.size()));
}

void MainCode_Editor::paste() {
  // The text is read into a level of its own first, so a line that cannot be read leaves the
  // edited level untouched.
  auto got = gameplay::editor::fromShareText(world().resources(), world().clipboard().text());
  world().trace().emit("editor.paste", {{"ok", got.level.has_value()}, {"error", got.error}});
  if (!got.level) {
    status("Not pasted: " + got.error, true);
    return;
  }
  // Goes in as a step named "paste" on the same editor, unlike open(), which starts a new one.
  editor_.replaceLevel(std::move(*got.level), "paste");
  status(fmt::format("Pasted a level of {} items", editor_.level().items.size()));
}

// --- Playing --------------------------------------------------------------------------------

void MainCode_Editor::play() {
  auto* test = PLAY_TEST.get();
  if (!test) return;
  const Finding* blocks = gameplay::editor::firstBlock(findings_);
  if (blocks) {
    status("Cannot play: " + blocks->text, true);
    return;
  }
  // An open drag is closed before the level is handed over, and press_ is cleared so that the
  // pointer does not carry on with it after the play.
  if (editor_.dragging()) editor_.endDrag();
  press_ = Press::none;
  picked_.reset();
  if (objEditing) objEditing->setActive(false);
  if (objItems) objItems->setActive(false);
  if (objPlaying) objPlaying->setActive(true);
  // Starts last, when the editing objects are hidden and the playing ones are active.
  test->Start(editor_.level());
}

void MainCode_Editor::played(const gameplay::editor::EditorPlayTest::Result& result) {
  EditorSession* session = EditorSession::Instance.get();
  // A play that was stopped is not recorded, nor is one of a level without a file or with a file
  // outside My levels.
  if (result.finished && file_) {
    auto store = myLevels(world());
    if (store.holds(*file_)) store.record(*file_, result.score, result.stars);
  }
  if (session && session->playOnly) {
    // Cleared before the scene changes, so the session does not start a play by itself the next
    // time the editor opens with it.
    session->playOnly = false;
    if (auto* ui = TheUiManager::Instance.get()) ui->LoadScene(session->returnTo);
    return;
  }
  if (objPlaying) objPlaying->setActive(false);
  if (objEditing) objEditing->setActive(true);
  if (objItems) objItems->setActive(true);
  // refresh() below sets the picture again through showItems().
  if (imaBACKGROUND) imaBACKGROUND->picture.clear();
  status(!result.finished ? "Play stopped"
         : result.won     ? fmt::format("Won with {} of {} ({} stars)", result.score, result.target,
                                        result.stars)
                          : fmt::format("Lost with {} of {}", result.score, result.target),
         result.finished && !result.won);
  refresh();
}

void MainCode_Editor::leave() {
  // The first call with unsaved changes only asks; the second goes through because leaveAsked_ is
  // still set.
  if (editor_.changedSinceSave() && !leaveAsked_) {
    leaveAsked_ = true;
    status("Not saved yet: BACK again leaves without saving", true);
    return;
  }
  auto* ui = TheUiManager::Instance.get();
  EditorSession* session = EditorSession::Instance.get();
  if (ui) ui->LoadScene(session ? session->returnTo : core::SCENE::Menu);
}

// --- The check ----------------------------------------------------------------------------

namespace {
// The order is shared with tally_ and with the labels in showCheck(). These words are matched
// against the "strength" of each output line and also begin the keys of the trace, so they must
// agree with what the check prints.
constexpr const char* kStrengthNames[3] = {"easy", "normal", "hard"};
}

void MainCode_Editor::startCheck() {
  // The figures gathered so far are kept when a check is stopped.
  if (check_ && check_->running()) {
    check_.reset();  // a second press stops it
    status("Check stopped");
    showCheck();
    return;
  }
  const Finding* blocks = gameplay::editor::firstBlock(findings_);
  if (blocks) {
    status("Cannot check: " + blocks->text, true);
    return;
  }
  // The process id in the name keeps two running games from writing over each other's level. The
  // child reads this copy, so edits made meanwhile do not change what is being checked.
  const auto file =
      std::filesystem::temp_directory_path() / fmt::format("tarnwick-check-{}.json", ::getpid());
  if (!engine::writeFileAtomic(file,
                               gameplay::formatLayout(gameplay::layoutJson(editor_.level())))) {
    status("Cannot check: no room for the level in " + file.parent_path().string(), true);
    return;
  }
  check_ = std::make_unique<engine::ChildProcess>();
  const std::vector<std::string> args = {"tarnwick",
                                         "--headless",
                                         "--quiet",
                                         "--check-level",
                                         file.string(),
                                         "--check-seeds",
                                         std::to_string(kCheckSeeds)};
  // On Linux this path leads to the running program itself, so the check is played by the same
  // build as the editor.
  if (!check_->start("/proc/self/exe", args)) {
    check_.reset();
    status("The check cannot run here (it needs the desktop game)", true);
    return;
  }
  // Reset only once the child has started, so a check that could not start leaves the figures of
  // the previous one standing.
  tally_ = {};
  checkPlays_ = 0;
  checkedAt_ = editor_.historyPosition();
  status(fmt::format("Checking: the computer plays {} times at each strength", kCheckSeeds));
  showCheck();
}

void MainCode_Editor::followCheck() {
  if (!check_) return;
  // A headless run waits for the whole check, so a run is the same every time; in a window it
  // runs beside the editor.
  for (const std::string& line : world().headless ? check_->readToEnd() : check_->readLines()) {
    // Parsing without exceptions turns a line that is not JSON into a discarded value, and the
    // next test skips it together with any JSON that is not an object.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    const std::string strength = j.value("strength", "");
    for (size_t k = 0; k < 3; ++k)
      if (strength == kStrengthNames[k]) {
        tally_[k].plays += 1;
        tally_[k].wins += j.value("won", false) ? 1 : 0;
        tally_[k].stars += j.value("stars", 0);
      }
    ++checkPlays_;
  }
  if (check_->running()) {
    showCheck();
    return;
  }
  // Dropped before showCheck() below, which takes a set check_ to mean that the check is still
  // going on.
  check_.reset();
  nlohmann::json done{{"plays", checkPlays_}};
  for (size_t k = 0; k < 3; ++k) {
    const Tally& t = tally_[k];
    // Whole percent, rounded down: 5 wins in 8 plays are 62. Stars are rounded to one decimal: 13
    // in 8 plays are 1.625 and become 1.6. A strength without plays gives 0 and avoids the
    // division.
    done[std::string(kStrengthNames[k]) + "_win"] = t.plays ? t.wins * 100 / t.plays : 0;
    done[std::string(kStrengthNames[k]) + "_stars"] =
        t.plays ? std::round(10.0 * t.stars / t.plays) / 10.0 : 0.0;
  }
  world().trace().emit("editor.check", done);
  // A full check is 3 strengths of 8 plays, 24 in all; any other count is told as an early end.
  status(checkPlays_ == 3 * kCheckSeeds ? "Check done" : "The check ended early (see the log)",
         checkPlays_ != 3 * kCheckSeeds);
  showCheck();
}

void MainCode_Editor::showCheck() {
  const int total = 3 * kCheckSeeds;
  if (auto* bar = imaCheckBar.get()) {
    // The bar stays visible after the check as long as plays were counted. With 6 of 24 done it is
    // a quarter full.
    bar->object().setActive(check_ != nullptr || checkPlays_ > 0);
    bar->fill = static_cast<float>(checkPlays_) / static_cast<float>(total);
  }
  auto* t = txtCheck.get();
  if (!t) return;
  if (!check_ && checkPlays_ == 0) {
    t->text = "CHECK: the computer plays the level";
    return;
  }
  // A finished check is labelled by comparing the history position now with the one at its start,
  // so its figures are not taken for those of a level edited since.
  std::string line =
      check_ ? fmt::format("CHECK {}/{}  WINS, STARS:", checkPlays_, total)
             : std::string(editor_.historyPosition() == checkedAt_ ? "CHECKED  WINS, STARS:"
                                                                   : "BEFORE THE LAST CHANGES:");
  const char* shown[3] = {"EASY", "NORMAL", "HARD"};
  for (size_t k = 0; k < 3; ++k) {
    const Tally& tk = tally_[k];
    if (tk.plays == 0) continue;
    line += fmt::format("  {} {}% {:.1f}", shown[k], tk.wins * 100 / tk.plays,
                        static_cast<double>(tk.stars) / tk.plays);
  }
  t->text = line;
}

// --- Showing --------------------------------------------------------------------------------

void MainCode_Editor::refresh() {
  // The order matters: the marks and the panel read findings_, and showPanel() reads shownTotals_
  // without testing it, so both are set before anything is drawn.
  findings_ = gameplay::editor::checkLevel(editor_.level(), hookTuning);
  const gameplay::LevelTotals totals = gameplay::levelTotals(editor_.level());
  // Empty before the first refresh, so the totals of a level just opened are traced once even if
  // they are zero.
  if (!shownTotals_ || *shownTotals_ != totals) {
    shownTotals_ = totals;
    world().trace().emit("editor.totals", {{"items", totals.items}, {"value", totals.value}});
  }
  showItems();
  showMarks();
  showPanel();
  showCheck();
}

void MainCode_Editor::showItems() {
  engine::Object* root = objItems.get();
  if (!root) return;
  const auto& items = editor_.level().items;
  // Objects are made when the level outgrows them and then reused: object i shows item i, and
  // those past the last item are hidden, not removed. The list holds plain pointers, so the
  // children must stay under the root.
  while (itemObjects_.size() < items.size()) {
    auto& o = root->child("EditorItem");
    o.add<engine::Sprite>().order = 0;
    itemObjects_.push_back(&o);
  }
  for (size_t i = 0; i < itemObjects_.size(); ++i) {
    engine::Object& o = *itemObjects_[i];
    const bool shown = i < items.size() && items[i].active;
    o.setActive(shown);
    if (!shown) continue;
    o.position = {items[i].x, items[i].y, 0};
    auto* sprite = o.get<engine::Sprite>();
    sprite->picture = items[i].sprite;
    sprite->flipX = items[i].flip;
  }
  if (imaBACKGROUND) {
    const auto& level = editor_.level();
    imaBACKGROUND->picture = level.randomBackground || level.background.empty()
                                 ? std::string(kBackgrounds[1])
                                 : level.background;
  }
}

void MainCode_Editor::showMarks() {
  engine::Object* root = objMarks.get();
  if (!root) return;
  struct Mark {
    size_t item;
    engine::Color color;
  };
  std::vector<Mark> marks;
  // Marks made later lie on top, which is why the selection goes in first and the findings are
  // walked from last to first.
  for (size_t i : editor_.selection()) marks.push_back({i, kSelected});
  // Warnings first, so the red of a block lies on top where an item has both.
  for (auto f = findings_.rbegin(); f != findings_.rend(); ++f)
    for (size_t i : f->items) marks.push_back({i, f->blocks() ? kBlocked : kWarned});
  while (markObjects_.size() < marks.size()) {
    auto& o = root->child("EditorMark");
    // A mark covers its item, so it must let presses through to the field.
    o.add<engine::Image>().catchesTaps = false;
    markObjects_.push_back(&o);
  }
  const auto& items = editor_.level().items;
  for (size_t k = 0; k < markObjects_.size(); ++k) {
    engine::Object& o = *markObjects_[k];
    // An index past the end of the items hides the mark instead of reading outside the list.
    const bool shown = k < marks.size() && marks[k].item < items.size();
    o.setActive(shown);
    if (!shown) continue;
    const auto& item = items[marks[k].item];
    const Vec2 at = world().camera().worldToScreen({item.x, item.y, 0});
    // Items without a definition get a radius of 0.25 so that their mark can still be seen.
    const float r = item.definition ? item.definition->fRadius : 0.25f;
    // A selection frame is a little larger, so a marked and selected item shows both.
    const float side = 2 * r * engine::kPixelsPerUnit + (marks[k].color == kSelected ? 16 : 4);
    o.position = {at.x - 360, at.y - 640, 0};
    o.size = {side, side};
    o.get<engine::Image>()->color = marks[k].color;
  }
}

void MainCode_Editor::showPanel() {
  const auto& level = editor_.level();
  const auto totals = *shownTotals_;
  if (auto* t = txtTotals.get())
    t->text = fmt::format("ITEMS {}   VALUE {}", totals.items, totals.value);
  if (auto* t = txtTime.get()) t->text = fmt::format("TIME {} s", level.time);
  if (auto* t = txtBackground.get())
    t->text = level.randomBackground || level.background.empty()
                  ? std::string("PICTURE: RANDOM")
                  : "PICTURE: " + level.background.substr(level.background.size() - 5);
  if (auto* t = txtSelection.get()) {
    const auto& sel = editor_.selection();
    if (picked_) {
      const auto& kind = *PALETTE[*picked_].kind;
      t->text = fmt::format("PLACING {} ({})", kind.name,
                            kind.eItem == core::TheEnumManager::ITEMS::random_bag
                                ? std::string("10 to 100")
                                : std::to_string(kind.iValue));
    } else if (sel.empty()) {
      t->text = "NOTHING SELECTED";
    } else if (sel.size() == 1) {
      const auto& item = level.items[sel.front()];
      const int value = item.definition ? item.definition->iValue : 0;
      t->text = item.swims
                    ? fmt::format("{}  VALUE {}  SWIMS {:.1f}", item.name, value, item.swimSpeed)
                    : fmt::format("{}  VALUE {}", item.name, value);
    } else {
      t->text = fmt::format("{} ITEMS SELECTED", sel.size());
    }
  }
  for (size_t k = 0; k < LIST_FINDING.size(); ++k) {
    auto* t = LIST_FINDING[k].get();
    if (!t) continue;
    // When there are more findings than rows, the last row tells how many are left, itself
    // included: 5 findings on 3 rows show two, then "... and 3 more".
    const bool more = k + 1 == LIST_FINDING.size() && findings_.size() > LIST_FINDING.size();
    if (k < findings_.size()) {
      t->text = more ? fmt::format("... and {} more", findings_.size() - k)
                     : (findings_[k].blocks() ? "STOPS A SAVE: " : "WARNING: ") + findings_[k].text;
      t->color = findings_[k].blocks() ? kBadText : kWarnText;
    } else {
      t->text = k == 0 ? "No problems found" : "";
      t->color = kGoodText;
    }
  }
  for (size_t i = 0; i < PALETTE.size(); ++i)
    if (auto* frame = PALETTE[i].frame.get()) frame->object().setActive(picked_ == i);
  if (buUndo) buUndo->interactable = editor_.canUndo();
  if (buRedo) buRedo->interactable = editor_.canRedo();
  if (auto* b = buSnap.get())
    if (auto* label = b->object().find("txtLabel"))
      if (auto* text = label->get<engine::Text>())
        text->text = editor_.snapping() ? "GRID" : "NO GRID";
}

void MainCode_Editor::status(const std::string& text, bool bad) {
  if (auto* t = txtStatus.get()) {
    t->text = text;
    t->color = bad ? kBadText : kGoodText;
  }
  // Refusals go to the log as well, since the next status replaces the line on the screen.
  if (bad) engine::log::info("editor: " + text);
}

void MainCode_Editor::traceStep(const std::string& name) {
  // An empty name means there is no step to tell of.
  if (!name.empty()) world().trace().emit("editor.step", {{"name", name}});
}

}  // namespace ui
