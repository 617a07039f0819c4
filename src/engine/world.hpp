#pragma once
// The engine context: live objects, scenes, the frame, time, contacts, routines and the
// services every component reaches through world().
//
// One frame (step), in this order:
//   1. onStart for components active for the first time;
//   2. UI input: pointer presses and clicks (a press the UI catches is used up), the back key
//      for a modal canvas, else for the topmost button that goes back, the focus ring (keys and
//      pad buttons it takes are used up);
//   3. onUpdate of every active component, in creation order;
//   4. trigger contacts;
//   5. routines, then delayed calls;
//   6. removals asked for during the frame (onDeactivate, then onRemove);
//   7. a requested scene change (every root not kept across scenes is removed, the new scene
//      is built).
// Creations during a frame take part from the next frame on; removals are never done mid-walk.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/bindings.hpp"
#include "engine/camera.hpp"
#include "engine/clipboard.hpp"
#include "engine/fixed_step.hpp"
#include "engine/input.hpp"
#include "engine/language.hpp"
#include "engine/links.hpp"
#include "engine/object.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/spatial_grid.hpp"
#include "engine/time.hpp"
#include "engine/trace.hpp"

namespace engine {

class Area;
class Button;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  /// The live engine context (the most recently made World).
  static World& current();
  /// The live engine context, or null when none exists (code that may run outside a world).
  static World* tryCurrent();

  // Services.
  Time& time() { return time_; }
  /// The pace of the game against the wall clock, which the front end's frames pay into; the
  /// game-speed assist sets its speed.
  FixedStep& clock() { return clock_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  Prefs& prefs() { return prefs_; }
  Resources& resources() { return resources_; }
  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  Bindings& bindings() { return bindings_; }
  AudioDevice& audio();
  void setAudio(AudioDevice* device) { audio_ = device; }
  LinkOpener& links();
  void setLinks(LinkOpener* opener) { links_ = opener; }
  Clipboard& clipboard() { return clipboard_; }
  /// The persistent data folder of the player.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  /// Set at start-up when the data folder cannot be written: what is there is still read, but
  /// nothing is written to it this run (said once in the log by whoever sets it).
  bool dataReadOnly = false;
  /// Why, when it is another copy of the game that owns the folder (the player is told on
  /// screen in a window).
  bool dataInUseElsewhere = false;
  /// The calendar day the game goes by, YYYY-MM-DD: a fixed one (a test, a replay) or today's
  /// local date. Game code reads the date only through this.
  std::string today() const;
  void fixDate(std::string day) { fixedDate_ = std::move(day); }
  /// The fixed day, empty when the game goes by the clock.
  const std::string& fixedDate() const { return fixedDate_; }
  /// Set as the game quits with progress its last save could not keep (the exit status says so).
  bool progressUnsaved = false;
  /// Whether the game runs without a window (automation, tests).
  bool headless = true;
  /// The player asked for less motion: no shaking view, no flying sparkles.
  bool reducedMotion = false;
  /// Texts are drawn this many times their size (large text: every text that still fits its
  /// rect grows; one that would not fit shrinks back until it does).
  float textScale = 1.0f;
  /// Items on the field wear a dark rim, to stand out from the ground.
  bool highContrast = false;
  /// What the sounds tell is also shown: a flash at a blast, the last seconds pulsing, a mark at
  /// a rich catch.
  bool soundCues = false;
  /// The language texts are drawn in.
  Language& language() { return language_; }

  // Scenes.
  using SceneBuilder = std::function<void(World&)>;
  void registerScene(std::string name, SceneBuilder build);
  /// The names of the registered scenes, in alphabetical order.
  std::vector<std::string> sceneNames() const;
  /// Replaces the current scene with `name` at the end of this frame (single mode).
  void loadScene(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  /// How many scenes have been loaded so far; changes when the scene is replaced (before the
  /// new scene is built), so a wait can tell whether the scene it began in has ended.
  uint64_t sceneCount() const { return sceneCount_; }
  /// Called with a scene's name as it is about to be built (the old scene gone), so whoever
  /// records or replays a level can set the random source before the level draws from it.
  void onSceneBuild(std::function<void(const std::string&)> listener) {
    sceneBuild_ = std::move(listener);
  }

  // Objects.
  /// Makes a detached tree live as a new root. Inside a scene build, the lifecycle calls of all
  /// the scene's roots run after the build, in order.
  Object& spawn(ObjectPtr root);
  /// Makes a fresh copy of `tmpl` live, as a root or as the last child of `parent`.
  Object& instantiate(const Template& tmpl, Object* parent = nullptr);
  const std::vector<ObjectPtr>& roots() const { return roots_; }
  /// Every live object named `name` (any depth, active or not).
  std::vector<Object*> findAll(std::string_view name) const;
  /// Appends to `out` every live, active trigger area whose bounds touch the square
  /// `center` ± `halfSize`, in the order the areas went live. Found through the index the
  /// contacts use; within one removal pass the index is made once, so the removal calls of a
  /// pass see the field as the pass found it (a chain of blasts costs one index, not one each).
  void areasNear(Vec2 center, float halfSize, std::vector<Area*>& out);

  /// The button the focus ring is on, while the ring is shown (keys or a gamepad were used last
  /// and the topmost popup or screen has buttons); null otherwise.
  Button* focusedButton() const { return ringShown_ ? focused_.get() : nullptr; }
  /// The buttons the focus ring can reach: active, interactable, focusable, and not covered (a tap
  /// at the centre would press them). In reading order.
  std::vector<Button*> focusableButtons();

  // The frame.
  /// Runs one step of `dt` seconds of unscaled time; real time advances by `realDt`. The
  /// front ends always step FixedStep::kStep, with the real time a step stands for at the
  /// clock's pace (see fixed_step.hpp).
  void step(float dt, float realDt);
  /// Asks the front end to play a replay file for the player to watch (the Records popup's
  /// WATCH BEST); it takes the request between steps.
  void askToWatch(std::filesystem::path replay) { watchAsked_ = std::move(replay); }
  std::optional<std::filesystem::path> takeWatchRequest() { return std::exchange(watchAsked_, {}); }
  /// Asks the application to quit after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// The player asks to quit: whether the game may, none of the active components holding it
  /// (each is asked, in creation order, until one holds).
  bool askQuit();
  /// onQuit on every component, then everything is deactivated and removed.
  void shutdown();
  /// Whether shutdown() has begun.
  bool quitting() const { return quitting_; }

  // Used by Object, Component and the awaitables.
  void attachLive(Object& object);
  void refreshActivation(Object& object);
  void askRemove(Object& object);
  void addRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);
  void addDelayedCall(Component& owner, float seconds, std::function<void()> fn);
  void cancelDelayedCalls(const Component& owner);

 private:
  struct RoutineEntry {
    Component* owner;
    Routine routine;
    bool dead = false;
  };
  struct DelayedCall {
    Component* owner;
    double due;
    std::function<void()> fn;
    bool dead = false;
  };

  void runLifecycle(const std::vector<Component*>& fresh);
  void startPending();
  void handlePointer();
  void handleModalBack();
  /// The back key presses the topmost uncovered button that goes back, if there is one.
  void handleBackButton();
  void handleFocus();
  /// Live canvas roots, topmost (last drawn) first.
  std::vector<Object*> canvasesTopFirst() const;
  void updateAll();
  void runContacts();
  /// Indexes every live, active area at its placement now.
  void indexAreas();
  void runRoutines();
  void runDelayedCalls();
  void flushRemovals();
  void removeNow(std::vector<ObjectPtr> targets);
  /// Removes every root for which `leaves` holds, and the roots made while they go.
  void removeRoots(const std::function<bool(const Object&)>& leaves);
  void changeScene();
  /// What the UI has at canvas point `p`: the topmost object that catches taps, and the button
  /// it belongs to (none when something without a button lies on top).
  struct UiHit {
    Object* object = nullptr;
    Button* button = nullptr;
  };
  UiHit uiAt(Vec2 p);
  Button* buttonAt(Vec2 p);
  void sweepRoutines();

  Time time_;
  FixedStep clock_;
  std::function<void(const std::string&)> sceneBuild_;
  std::optional<std::filesystem::path> watchAsked_;
  std::string fixedDate_;
  Input input_;
  Camera camera_;
  Prefs prefs_;
  Resources resources_;
  Random random_;
  Language language_;
  Bindings bindings_;
  Trace trace_;
  AudioDevice* audio_ = nullptr;
  LinkOpener* links_ = nullptr;
  Clipboard clipboard_;
  std::filesystem::path dataDir_;

  std::map<std::string, SceneBuilder> scenes_;
  bool quitting_ = false;
  bool quitRequested_ = false;
  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  uint64_t sceneCount_ = 0;
  bool building_ = false;
  std::vector<Component*> buildPending_;

  std::vector<ObjectPtr> roots_;
  // Live components and areas in creation order, each with its number in that order so a
  // removal finds it by binary search; null where removed during a removal pass, until the
  // pass ends (a pass that blows up a field costs in step with what goes, not with the field).
  template <class T>
  struct Live {
    uint64_t order;
    T* item;
  };
  template <class T>
  static void dropLive(std::vector<Live<T>>& list, uint64_t order);
  void compactLive();
  std::vector<Live<Component>> components_;
  std::vector<Live<Area>> areas_;
  bool dropped_ = false;  // entries above are null until the removal pass ends
  std::vector<std::pair<uint64_t, uint64_t>> overlaps_;  // sorted pairs of area ids
  // The area index: live active areas as last indexed, their bounds and whether they listen.
  std::vector<Area*> indexed_;
  std::vector<Bounds> indexedBounds_;
  std::vector<bool> indexedListens_;
  SpatialGrid grid_;
  bool indexCurrent_ = false;  // no area has gone live or active since the index was made
  bool holdIndex_ = false;     // in a removal pass: the index made in it stays in use
  uint64_t nextOrder_ = 1;
  uint64_t nextAreaId_ = 1;
  std::vector<ObjectPtr> removeQueue_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
  int resumeDepth_ = 0;
  Ref<Button> pressedButton_;
  Ref<Button> focused_;
  bool ringShown_ = false;
  World* previous_;  // the context before this one, current again when this one goes
};

}  // namespace engine
