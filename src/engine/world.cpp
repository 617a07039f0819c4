#include "engine/world.hpp"

#include <ctime>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/areas.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace engine {
namespace {

World* gCurrent = nullptr;

/// Audio and links for a world that has no backend (unit tests).
class SilentAudio : public AudioDevice {
 public:
  int play(const AudioClip&, bool, bool, float) override { return 0; }
  void stop(int) override {}
  void setMuted(int, bool) override {}
  bool isPlaying(int) const override { return false; }
  float length(const AudioClip&) override { return 0; }
};

void collectSubtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (auto& ch : o.children()) collectSubtree(*ch, out);
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  log::error("a routine ended with an exception");
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const Time& t = World::current().time();
  p.wait = kind;
  switch (kind) {
    case WaitKind::scaled:
      p.wakeAt = t.time + seconds;
      break;
    case WaitKind::real:
      p.wakeAt = t.realTime + seconds;
      break;
    case WaitKind::frame:
      p.wakeAt = t.frame;
      break;
    case WaitKind::none:
      break;
  }
}

World::World() : previous_(gCurrent) {
  gCurrent = this;
  trace_.bind(&time_);
}

World::~World() {
  shutdown();
  // A world made inside another (a test's own) hands the context back when it goes.
  if (gCurrent == this) gCurrent = previous_;
}

World& World::current() {
  return *gCurrent;
}
World* World::tryCurrent() {
  return gCurrent;
}

AudioDevice& World::audio() {
  static SilentAudio silent;
  return audio_ ? *audio_ : silent;
}

LinkOpener& World::links() {
  static NullLinkOpener none;
  return links_ ? *links_ : none;
}

void World::registerScene(std::string name, SceneBuilder build) {
  scenes_[std::move(name)] = std::move(build);
}

std::vector<std::string> World::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, build] : scenes_) names.push_back(name);
  return names;
}

void World::loadScene(const std::string& name) {
  pendingScene_ = name;
}

Object& World::spawn(ObjectPtr root) {
  Object& ref = *root;
  root->parent_ = nullptr;
  Object::treeChanged();
  roots_.push_back(std::move(root));
  attachLive(ref);
  return ref;
}

Object& World::instantiate(const Template& tmpl, Object* parent) {
  ObjectPtr copy = tmpl();
  return parent ? parent->adopt(std::move(copy)) : spawn(std::move(copy));
}

std::vector<Object*> World::findAll(std::string_view name) const {
  std::vector<Object*> all, found;
  for (auto& r : roots_) collectSubtree(*r, all);
  for (Object* o : all)
    if (o->name() == name && !o->isRemoved()) found.push_back(o);
  return found;
}

void World::attachLive(Object& object) {
  std::vector<Object*> subtree;
  collectSubtree(object, subtree);
  std::vector<Component*> fresh;
  for (Object* o : subtree) {
    o->world_ = this;
    if (!o->created_) {
      // The tree is live from here on, components or not, so activation changes reach it
      // (a component-less parent must still deactivate its children).
      o->created_ = true;
      o->wasActive_ = o->activeInScene();
    }
    for (auto& c : o->components_) {
      if (c->order_ != 0) continue;
      c->order_ = nextOrder_++;
      components_.push_back({c->order_, c.get()});
      if (auto* area = dynamic_cast<Area*>(c.get())) {
        area->contactId_ = nextAreaId_++;
        areas_.push_back({area->contactId_, area});
        indexCurrent_ = false;
      }
      fresh.push_back(c.get());
    }
  }
  if (building_)
    buildPending_.insert(buildPending_.end(), fresh.begin(), fresh.end());
  else
    runLifecycle(fresh);
}

void World::runLifecycle(const std::vector<Component*>& fresh) {
  for (Component* c : fresh) {
    Object& o = c->object();
    if (o.removed_ || c->created_) continue;
    c->created_ = true;
    c->onCreate();
    // Read the flag now: an earlier call may have changed the object's activation.
    if (o.wasActive_ && !o.removed_ && !c->activated_) {
      c->activated_ = true;
      c->onActivate();
    }
  }
}

void World::refreshActivation(Object& object) {
  std::vector<Object*> subtree;
  collectSubtree(object, subtree);
  for (Object* o : subtree) {
    if (!o->created_ || o->removed_) continue;
    bool now = o->activeInScene();
    if (now == o->wasActive_) continue;
    o->wasActive_ = now;
    if (now && o->get<Area>()) indexCurrent_ = false;
    // Only components that have been created hear of it, each once per change.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->created_ || c->activated_ == now) continue;
      c->activated_ = now;
      if (now) {
        c->onActivate();
      } else {
        stopRoutines(*c);
        c->onDeactivate();
      }
    }
  }
}

void World::askRemove(Object& object) {
  if (object.removeAsked_ || object.removed_) return;
  object.removeAsked_ = true;
  removeQueue_.push_back(object.shared_from_this());
}

void World::addRoutine(Component& owner, Routine routine) {
  if (routine.done()) return;
  if (!owner.object().activeInScene() || owner.object().isRemoved()) {
    log::debug(fmt::format("routine not started: '{}' is inactive", owner.object().name()));
    return;
  }
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::move(routine)});
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  ++resumeDepth_;
  e->routine.resume();
  --resumeDepth_;
  if (e->routine.done()) e->dead = true;
  if (resumeDepth_ == 0) sweepRoutines();
}

void World::stopRoutines(const Component& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner) e->dead = true;
  if (resumeDepth_ == 0) sweepRoutines();
}

void World::sweepRoutines() {
  std::erase_if(routines_, [](const auto& e) { return e->dead; });
}

void World::addDelayedCall(Component& owner, float seconds, std::function<void()> fn) {
  delayed_.push_back(
      std::make_unique<DelayedCall>(DelayedCall{&owner, time_.time + seconds, std::move(fn)}));
}

void World::cancelDelayedCalls(const Component& owner) {
  for (auto& d : delayed_)
    if (d->owner == &owner) d->dead = true;
}

void World::step(float dt, float realDt) {
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += realDt;
  time_.frame++;

  startPending();
  input_.deriveBack();
  handlePointer();
  handleModalBack();
  handleBackButton();
  handleFocus();
  updateAll();
  runContacts();
  runRoutines();
  runDelayedCalls();
  flushRemovals();
  if (pendingScene_) changeScene();
  input_.beginFrame();
}

void World::startPending() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].item;
    if (c->started_ || !c->created_ || c->object().removed_ || !c->object().activeInScene())
      continue;
    c->started_ = true;
    c->onStart();
  }
}

void World::updateAll() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i].item;
    if (c->started_ && !c->object().removed_ && c->object().activeInScene()) c->onUpdate();
  }
}

void World::handlePointer() {
  if (input_.pointerDown) {
    if (Button* old = pressedButton_.get()) old->pressed_ = false;
    pressedButton_ = nullptr;
    UiHit hit = uiAt(input_.pointer);
    // Whatever the UI catches is used up here, before any update reads the frame's press: a
    // click that closes a popup must not also reach the field below, however short it was.
    if (hit.object) input_.takePointer();
    if (Button* b = hit.button; b && b->interactable) {
      b->pressed_ = true;
      pressedButton_ = b;
    }
  }
  if (input_.pointerUp) {
    Button* b = pressedButton_.get();
    pressedButton_ = nullptr;
    if (b) {
      b->pressed_ = false;
      if (buttonAt(input_.pointer) == b) b->click();
    }
  }
}

std::vector<Object*> World::canvasesTopFirst() const {
  struct Entry {
    int order;
    size_t index;
    Object* root;
  };
  std::vector<Entry> canvases;
  for (size_t i = 0; i < roots_.size(); ++i) {
    Object* r = roots_[i].get();
    if (r->removed_ || !r->activeSelf()) continue;
    if (auto* cv = r->get<Canvas>()) canvases.push_back({cv->order, i, r});
  }
  // The reverse of drawing order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order > b.order : a.index > b.index;
  });
  std::vector<Object*> out;
  for (auto& e : canvases) out.push_back(e.root);
  return out;
}

void World::handleModalBack() {
  if (!input_.backDown && !input_.backUp) return;
  for (Object* root : canvasesTopFirst()) {
    auto* canvas = root->get<Canvas>();
    if (!canvas->onBack) continue;
    bool released = input_.backUp;
    input_.backDown = input_.backUp = false;
    if (released) canvas->onBack();
    return;
  }
}

void World::handleBackButton() {
  if (!input_.backUp) return;
  for (Button* b : focusableButtons()) {
    if (!b->goesBack) continue;
    input_.backDown = input_.backUp = false;
    b->click();
    return;
  }
}

std::vector<Button*> World::focusableButtons() {
  struct Entry {
    Button* button;
    Vec2 at;
  };
  std::vector<Entry> found;
  std::function<void(Object&)> walk = [&](Object& o) {
    if (!o.activeSelf() || o.removed_) return;
    if (auto* b = o.get<Button>(); b && b->interactable && b->focusable) {
      CanvasRect r = canvasRect(o);
      if (buttonAt({r.x, r.y}) == b) found.push_back({b, {r.x, r.y}});
    }
    for (auto& ch : o.children()) walk(*ch);
  };
  for (Object* root : canvasesTopFirst()) walk(*root);
  // Reading order: rows from the top (centres within a few pixels share a row), left to right.
  constexpr float kRow = 24;
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    if (std::fabs(a.at.y - b.at.y) > kRow) return a.at.y < b.at.y;
    return a.at.x < b.at.x;
  });
  std::vector<Button*> out;
  for (auto& e : found) out.push_back(e.button);
  return out;
}

namespace {

/// The button nearest to `from` in direction `dir` (canvas, y down), or null: among those within
/// 60° of the direction, the least distance along it plus twice the distance across it, so a
/// button straight ahead wins over one off to the side.
Button* nearestToward(const std::vector<Button*>& buttons, Button* from, Vec2 dir) {
  constexpr float kCone = 1.732f;  // tan 60°
  CanvasRect a = canvasRect(from->object());
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : buttons) {
    if (b == from) continue;
    CanvasRect r = canvasRect(b->object());
    float dx = r.x - a.x, dy = r.y - a.y;
    float along = dx * dir.x + dy * dir.y;
    float across = std::fabs(dx * dir.y - dy * dir.x);
    if (along < 1 || across > along * kCone) continue;  // not that way
    float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

/// Where the ring starts on a new screen or popup: the button marked for it, else the largest
/// (the main action is the big one; a close cross is small), the first in reading order of equals.
Button* startingButton(const std::vector<Button*>& buttons) {
  Button* best = buttons.front();
  float bestArea = -1;
  for (Button* b : buttons) {
    if (b->focusFirst) return b;
    CanvasRect r = canvasRect(b->object());
    float area = std::fabs(r.w * r.h);
    if (area > bestArea + 1) {
      best = b;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace

void World::handleFocus() {
  Input& in = input_;
  if (in.pointerDown || in.pointerMoved) ringShown_ = false;  // the mouse is in use

  if (bindings_.choosing) return;  // the keys go to the binding being chosen
  auto asks = [&](const Action& a) { return bindings_.pressed(in, a); };
  Vec2 dir{0, 0};
  if (asks(menu::up)) dir = {0, -1};
  if (asks(menu::down)) dir = {0, 1};
  if (asks(menu::left)) dir = {-1, 0};
  if (asks(menu::right)) dir = {1, 0};
  const bool tab = in.keyPressed(Key::tab);
  // Enter means "the default button" wherever it is pressed; the other press keys (Space, A) also
  // throw the hook, so on a screen not yet seen they only show the ring.
  const bool enter = in.keyPressed(Key::enter) || in.keyPressed(Key::keypadEnter);
  const bool activate = asks(menu::press);
  const bool moves = tab || dir.x != 0 || dir.y != 0;
  if (!moves && !activate && !ringShown_) return;  // nothing to do with the ring this frame

  std::vector<Button*> buttons = focusableButtons();
  if (buttons.empty()) {
    focused_ = nullptr;  // the keys belong to the screen (a level in play)
    return;
  }
  // What the ring takes is used up: Space on a button does not also throw the hook.
  in.takeKey(Key::tab);
  for (const Action* a : {&menu::up, &menu::down, &menu::left, &menu::right, &menu::press})
    bindings_.take(in, *a);

  Button* f = focused_.get();
  if (!f || std::find(buttons.begin(), buttons.end(), f) == buttons.end()) {
    // A new screen or popup: the ring waits for a key there, so a key meant for what was before
    // (Space hammered to throw as the level ends) never presses a button the player has not seen.
    f = nullptr;
    ringShown_ = false;
  }
  if (!ringShown_) {
    // The first key on a screen, or after the mouse, shows the ring; only Enter also presses,
    // and it presses the screen's default button.
    focused_ = f ? f : startingButton(buttons);
    ringShown_ = moves || activate;
    if (enter && !moves) {
      focused_ = startingButton(buttons);
      focused_->click();
    }
    return;
  }
  if (tab) {
    auto it = std::find(buttons.begin(), buttons.end(), f);
    bool back = in.keyHeld(Key::leftShift) || in.keyHeld(Key::rightShift);
    size_t i = static_cast<size_t>(it - buttons.begin());
    f = buttons[back ? (i + buttons.size() - 1) % buttons.size() : (i + 1) % buttons.size()];
  } else if (dir.x != 0 || dir.y != 0) {
    if (Button* next = nearestToward(buttons, f, dir)) f = next;
  }
  focused_ = f;
  if (activate && !moves) f->click();
}

Button* World::buttonAt(Vec2 p) {
  return uiAt(p).button;
}

World::UiHit World::uiAt(Vec2 p) {
  std::function<Object*(Object&)> hit = [&](Object& o) -> Object* {
    if (!o.activeSelf() || o.removed_) return nullptr;
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
      if (Object* h = hit(**it)) return h;
    bool catches = o.get<Button>() != nullptr;
    if (auto* img = o.get<Image>()) catches = catches || img->catchesTaps;
    return catches && canvasRect(o).contains(p) ? &o : nullptr;
  };
  for (Object* root : canvasesTopFirst()) {
    if (Object* h = hit(*root)) {
      for (Object* o = h; o; o = o->parent())
        if (auto* b = o->get<Button>()) return {h, b};
      return {h, nullptr};  // something without a button lies on top
    }
  }
  return {};
}

void World::indexAreas() {
  indexed_.clear();
  indexedBounds_.clear();
  indexedListens_.clear();
  for (auto [id, a] : areas_) {
    Object& o = a->object();
    if (o.removed_ || !o.activeInScene()) continue;
    a->indexSlot_ = static_cast<uint32_t>(indexed_.size());
    indexed_.push_back(a);
    indexedBounds_.push_back(a->bounds());
    indexedListens_.push_back(o.listensForContacts());
  }
  grid_.build(indexedBounds_);
  indexCurrent_ = true;
}

void World::areasNear(Vec2 center, float halfSize, std::vector<Area*>& out) {
  if (!holdIndex_ || !indexCurrent_) indexAreas();
  Bounds square{center.x - halfSize, center.y - halfSize, center.x + halfSize, center.y + halfSize};
  grid_.query(square, [&](uint32_t i) {
    Area* a = indexed_[i];
    if (a && !a->object().removed_ && a->object().activeInScene()) out.push_back(a);
  });
}

void World::runContacts() {
  indexAreas();
  // Candidate pairs (lower index, higher index) with a listener on at least one side, each
  // once, sorted: contacts are heard in the order the areas went live.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t i = 0; i < indexed_.size(); ++i) {
    if (!indexedListens_[i]) continue;
    grid_.query(indexedBounds_[i], [&](uint32_t j) {
      if (j == i || (indexedListens_[j] && j < i)) return;  // j's own query has this pair
      pairs.push_back({std::min(i, j), std::max(i, j)});
    });
  }
  std::sort(pairs.begin(), pairs.end());
  std::vector<std::pair<uint64_t, uint64_t>> now;
  std::vector<std::pair<Area*, Area*>> entered;
  for (auto [i, j] : pairs) {
    Area *a = indexed_[i], *b = indexed_[j];
    if (&a->object() == &b->object() || !a->overlaps(*b)) continue;
    std::pair<uint64_t, uint64_t> key{std::min(a->contactId_, b->contactId_),
                                      std::max(a->contactId_, b->contactId_)};
    now.push_back(key);
    if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key)) entered.push_back({a, b});
  }
  std::sort(now.begin(), now.end());
  overlaps_ = std::move(now);
  for (auto [a, b] : entered) {
    Object& oa = a->object();
    Object& ob = b->object();
    auto notify = [](Object& self, Object& other) {
      if (self.removed_ || !self.activeInScene()) return;
      for (size_t k = 0; k < self.components().size(); ++k)
        if (auto* listener = dynamic_cast<ContactListener*>(self.components()[k].get()))
          listener->onContact(other);
    };
    notify(oa, ob);
    notify(ob, oa);
  }
}

void World::runRoutines() {
  ++resumeDepth_;
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->dead) continue;
    auto& p = e->routine.handle().promise();
    bool ready = true;
    switch (p.wait) {
      case WaitKind::scaled:
        ready = time_.time + Time::wakeSlack >= p.wakeAt;
        break;
      case WaitKind::real:
        ready = time_.realTime + Time::wakeSlack >= p.wakeAt;
        break;
      case WaitKind::frame:
        ready = time_.frame > p.wakeAt;
        break;
      case WaitKind::none:
        break;
    }
    if (!ready) continue;
    e->routine.resume();
    if (e->routine.done()) e->dead = true;
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) sweepRoutines();
}

void World::runDelayedCalls() {
  size_t n = delayed_.size();
  for (size_t i = 0; i < n; ++i) {
    DelayedCall* d = delayed_[i].get();
    if (d->dead || time_.time + Time::wakeSlack < d->due) continue;
    d->dead = true;
    d->fn();
  }
  std::erase_if(delayed_, [](const auto& d) { return d->dead; });
}

template <class T>
void World::dropLive(std::vector<Live<T>>& list, uint64_t order) {
  auto it = std::lower_bound(list.begin(), list.end(), order,
                             [](const Live<T>& e, uint64_t o) { return e.order < o; });
  if (it != list.end() && it->order == order) it->item = nullptr;
}

void World::compactLive() {
  if (!dropped_) return;
  dropped_ = false;
  std::erase_if(components_, [](const auto& e) { return e.item == nullptr; });
  std::erase_if(areas_, [](const auto& e) { return e.item == nullptr; });
}

void World::flushRemovals() {
  // The first query of the pass makes the index afresh; the rest of the pass uses it.
  holdIndex_ = true;
  indexCurrent_ = false;
  while (!removeQueue_.empty()) removeNow(std::exchange(removeQueue_, {}));
  compactLive();
  holdIndex_ = false;
  indexCurrent_ = false;
}

void World::removeNow(std::vector<ObjectPtr> targets) {
  std::vector<Object*> all;
  for (auto& t : targets)
    if (!t->removed_) collectSubtree(*t, all);
  // A child asked for together with its parent is in two subtrees: call it once.
  {
    std::unordered_set<const Object*> seen;
    std::erase_if(all, [&](const Object* o) { return !seen.insert(o).second; });
  }
  // Handles read as empty from here on, also inside the calls below.
  for (Object* o : all) o->removed_ = true;
  for (Object* o : all) {
    o->wasActive_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->activated_) continue;
      c->activated_ = false;
      stopRoutines(*c);
      c->onDeactivate();
    }
  }
  std::unordered_set<const Component*> gone;
  for (Object* o : all) {
    for (auto& c : o->components_) {
      if (c->created_) c->onRemove();
      stopRoutines(*c);
      cancelDelayedCalls(*c);
      gone.insert(c.get());
      if (auto* area = dynamic_cast<Area*>(c.get());
          area && area->indexSlot_ < indexed_.size() && indexed_[area->indexSlot_] == area)
        indexed_[area->indexSlot_] = nullptr;  // the index may outlive it in this pass
    }
  }
  dropped_ = dropped_ || !gone.empty();
  for (const Component* c : gone) {
    dropLive(components_, c->order_);
    if (auto* area = dynamic_cast<const Area*>(c)) dropLive(areas_, area->contactId_);
  }
  std::erase_if(delayed_, [&](const auto& d) { return gone.count(d->owner) != 0; });
  // One pass over each list the targets sit in: what is marked removed there is a target.
  std::unordered_set<std::vector<ObjectPtr>*> lists;
  for (auto& t : targets) lists.insert(t->parent_ ? &t->parent_->children_ : &roots_);
  for (auto* list : lists) std::erase_if(*list, [](const ObjectPtr& p) { return p->removed_; });
  // Components of removed objects die with the last owner of `targets`, here.
}

void World::removeRoots(const std::function<bool(const Object&)>& leaves) {
  // What goes may make new roots while it goes (an effect spawned on removal); they go too.
  // A few rounds at most, in case removal keeps making objects.
  for (int round = 0; round < 8; ++round) {
    std::vector<ObjectPtr> leaving;
    for (auto& r : roots_)
      if (!r->removed_ && leaves(*r)) leaving.push_back(r);
    if (leaving.empty()) return;
    removeNow(std::move(leaving));
    flushRemovals();
  }
  log::warn("objects kept making new objects while being removed; some are left");
}

void World::changeScene() {
  std::string name = *pendingScene_;
  pendingScene_.reset();
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log::error(fmt::format("no scene named '{}'", name));
    return;
  }
  removeRoots([](const Object& r) { return !r.survives_; });
  activeScene_ = name;
  ++sceneCount_;
  if (sceneBuild_) sceneBuild_(name);
  building_ = true;
  it->second(*this);
  building_ = false;
  runLifecycle(std::exchange(buildPending_, {}));
  trace_.emit("scene", {{"name", name}});
}

bool World::askQuit() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].item;
    if (c && c->attached() && c->object().activeInScene() && !c->onQuitAsked()) return false;
  }
  return true;
}

std::string World::today() const {
  if (!fixedDate_.empty()) return fixedDate_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

void World::shutdown() {
  quitting_ = true;
  for (size_t i = 0; i < components_.size(); ++i) components_[i].item->onQuit();
  removeRoots([](const Object&) { return true; });
  routines_.clear();
  delayed_.clear();
}

}  // namespace engine
