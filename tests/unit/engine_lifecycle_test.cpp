// The order of lifecycle calls through a world stepped by hand: creation, activation, the first
// frame, removal at the end of the frame, creations during a frame, scene changes and quitting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::ObjectPtr;
using engine::World;

constexpr float kDt = 1.0f / 60.0f;

// Shared by the probes of a test, so one list shows the order of calls across objects. SetUp()
// empties it, since it outlives each fixture.
std::vector<std::string> gLog;

// Writes "<object>.<call>" for every lifecycle call it receives.
struct Probe : engine::Component {
  std::string tag;
  // Without a tag the probe logs under its object's name. A tag tells apart two probes on the same
  // object, or a probe from its host.
  explicit Probe(std::string t = "") : tag(std::move(t)) {}
  std::string name() const { return tag.empty() ? object().name() : tag; }
  void onCreate() override { gLog.push_back(name() + ".create"); }
  void onActivate() override { gLog.push_back(name() + ".activate"); }
  void onStart() override { gLog.push_back(name() + ".start"); }
  void onUpdate() override { gLog.push_back(name() + ".update"); }
  void onDeactivate() override { gLog.push_back(name() + ".deactivate"); }
  void onRemove() override { gLog.push_back(name() + ".remove"); }
  void onQuit() override { gLog.push_back(name() + ".quit"); }
};

// Returns an object that is not yet in a world; its probe hears nothing until the object is
// spawned or adopted, or its scene is built.
ObjectPtr probed(const std::string& name) {
  auto o = Object::make(name);
  o->add<Probe>();
  return o;
}

// Hands over the log and leaves it empty, so each check covers only the calls since the previous
// take.
std::vector<std::string> takeLog() {
  return std::exchange(gLog, {});
}

using Log = std::vector<std::string>;

class EngineLifecycle : public testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
  void step() { world.step(kDt, kDt); }
  World world;
};

// A parent gets both create and activate before its first child gets either, and siblings follow
// in the order they were added. The inactive child is created with the rest but not activated.
TEST_F(EngineLifecycle, CreationRunsDepthFirstFromTheRootThenStartsNextFrame) {
  auto root = probed("root");
  auto& a = root->child("a");
  a.add<Probe>();
  a.child("a1").add<Probe>();
  root->child("b").add<Probe>();
  auto& off = root->child("off");
  off.add<Probe>();
  off.setActive(false);
  world.spawn(root);
  EXPECT_EQ(takeLog(), (Log{"root.create", "root.activate", "a.create", "a.activate", "a1.create",
                            "a1.activate", "b.create", "b.activate", "off.create"}));
  // The starts of the whole tree come before the first update, so an update can rely on its
  // neighbours having started.
  step();
  EXPECT_EQ(takeLog(), (Log{"root.start", "a.start", "a1.start", "b.start", "root.update",
                            "a.update", "a1.update", "b.update"}));
  step();
  EXPECT_EQ(takeLog(), (Log{"root.update", "a.update", "a1.update", "b.update"}));

  // The inactive child starts at the first frame in which it is active, once.
  off.setActive(true);
  // Activation happens inside setActive() itself; only the start waits for the next frame.
  EXPECT_EQ(takeLog(), (Log{"off.activate"}));
  step();
  EXPECT_EQ(takeLog(),
            (Log{"off.start", "root.update", "a.update", "a1.update", "b.update", "off.update"}));
  // Switching off and on within one frame still makes both calls, but start is not repeated,
  // because it belongs to the component's first active frame.
  off.setActive(false);
  off.setActive(true);
  step();
  EXPECT_EQ(takeLog(), (Log{"off.deactivate", "off.activate", "root.update", "a.update",
                            "a1.update", "b.update", "off.update"}));
}

// The child "off" has its own inactive flag. It hears nothing when the parent goes, and it stays
// inactive when the parent returns.
TEST_F(EngineLifecycle, DeactivatingAParentReachesActiveChildrenOnly) {
  auto root = probed("root");
  root->child("on").add<Probe>();
  auto& off = root->child("off");
  off.add<Probe>();
  off.setActive(false);
  Object& live = world.spawn(root);
  // Drops the calls made by spawning, so that the next check sees only the deactivation.
  takeLog();
  live.setActive(false);
  EXPECT_EQ(takeLog(), (Log{"root.deactivate", "on.deactivate"}));
  step();
  EXPECT_EQ(takeLog(), Log{});  // nothing starts or updates while inactive
  live.setActive(true);
  EXPECT_EQ(takeLog(), (Log{"root.activate", "on.activate"}));
  EXPECT_FALSE(off.activeInScene());
  live.setActive(true);  // no change, no call
  EXPECT_EQ(takeLog(), Log{});
}

// Reactivation restarts what runs on activation: a component that counts its activations.
struct Counter : engine::Component {
  int activations = 0, deactivations = 0;
  void onActivate() override { ++activations; }
  void onDeactivate() override { ++deactivations; }
};

TEST_F(EngineLifecycle, DeactivateAndActivateAgainRerunsActivation) {
  auto o = Object::make("o");
  auto& c = o->add<Counter>();
  Object& live = world.spawn(o);
  live.setActive(false);
  live.setActive(true);
  live.setActive(false);
  live.setActive(true);
  // Three activations: one from spawning and one from each of the two setActive(true) calls.
  EXPECT_EQ(c.activations, 3);
  EXPECT_EQ(c.deactivations, 2);
}

// remove() only marks the object. It finishes the frame, its own update included, and then the
// tree is deactivated as a whole before the first onRemove. Handles hold until that point and read
// as empty afterwards.
TEST_F(EngineLifecycle, RemovalHappensAtTheEndOfTheFrameAndEmptiesHandles) {
  struct RemoveOnUpdate : engine::Component {
    engine::Ref<Object> target;
    void onUpdate() override {
      // On the second step the handle is empty, so this test keeps the component from touching the
      // removed object.
      if (target) {
        target->remove();
        target->remove();  // asking twice is harmless
        gLog.push_back(target ? "still there" : "gone");
      }
    }
  };
  auto killer = Object::make("killer");
  auto& k = killer->add<RemoveOnUpdate>();
  auto victim = probed("victim");
  victim->child("kid").add<Probe>();
  // The killer is spawned first and so updates before the victim. That is why "still there" comes
  // ahead of victim.update in the log.
  world.spawn(killer);
  Object& v = world.spawn(victim);
  engine::Ref<Object> handle(&v);
  engine::Ref<Probe> probeHandle(v.get<Probe>());
  engine::Ref<Object> kidHandle(v.find("kid"));
  k.target = handle;
  // The weak pointer shows whether the object is really freed. The test's own shared pointer must
  // be reset first, or it would keep the victim alive and the expiry check would fail.
  std::weak_ptr<Object> watch = v.weak_from_this();
  victim.reset();
  takeLog();
  step();
  EXPECT_EQ(takeLog(),
            (Log{"victim.start", "kid.start", "still there", "victim.update", "kid.update",
                 "victim.deactivate", "kid.deactivate", "victim.remove", "kid.remove"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probeHandle);
  EXPECT_FALSE(kidHandle);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_TRUE(watch.expired()) << "the world keeps nothing of a removed object";
  EXPECT_TRUE(world.findAll("victim").empty());
  step();
  EXPECT_EQ(takeLog(), Log{});
}

// The child is marked by its own request and again as part of its parent's tree, yet its calls
// must come once. The counts leave the order between the two open.
TEST_F(EngineLifecycle, RemovingAParentAndItsChildInOneFrameCallsEachOnce) {
  auto root = probed("root");
  root->child("kid").add<Probe>();
  Object& live = world.spawn(root);
  takeLog();
  live.find("kid")->remove();
  live.remove();
  step();
  Log log = takeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "kid.remove"), 1) << testing::PrintToString(log);
  EXPECT_EQ(std::count(log.begin(), log.end(), "kid.deactivate"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "root.remove"), 1);
  EXPECT_TRUE(world.roots().empty());
}

// Deactivation answers an earlier activation. This object was never active, so it is created and
// removed with nothing between.
TEST_F(EngineLifecycle, RemovingAnInactiveObjectSkipsDeactivation) {
  auto o = probed("o");
  o->setActive(false);
  Object& live = world.spawn(o);
  live.remove();
  step();
  EXPECT_EQ(takeLog(), (Log{"o.create", "o.remove"}));
}

// Spawns a new object in its update, once.
struct Spawner : engine::Component {
  bool done = false;
  void onUpdate() override {
    // Without this guard the component would spawn another object in each frame, and the second
    // step's log would hold more than one "late".
    if (done) return;
    done = true;
    world().spawn(probed("late"));
    gLog.push_back("spawned");
  }
};

// An object spawned inside an update is created and activated at once, before spawn() returns, but
// its start and first update wait for the next frame. Objects already present still get their
// update in the current one.
TEST_F(EngineLifecycle, ObjectsMadeDuringUpdateJoinFromTheNextFrame) {
  auto s = Object::make("spawner");
  s->add<Spawner>();
  world.spawn(s);
  world.spawn(probed("after"));
  takeLog();
  step();
  EXPECT_EQ(takeLog(),
            (Log{"after.start", "late.create", "late.activate", "spawned", "after.update"}));
  step();
  EXPECT_EQ(takeLog(), (Log{"late.start", "after.update", "late.update"}));
}

// loadScene() only records the request. At the end of the frame the roots not marked to be kept
// are deactivated and removed, and then the new scene's builder runs.
TEST_F(EngineLifecycle, SceneChangeKeepsSurvivorsAndRemovesEveryOtherRoot) {
  world.registerScene("First", [](World& w) {
    w.spawn(probed("scene1"));
    auto keeper = probed("keeper");
    keeper->keepAcrossScenes();
    keeper->child("keeperKid").add<Probe>();
    w.spawn(keeper);
  });
  world.registerScene("Second", [](World& w) { w.spawn(probed("scene2")); });
  world.loadScene("First");
  EXPECT_EQ(world.activeScene(), "");  // at the end of the frame
  // No scene object exists yet during this step's updates. The scene is built at its end, so the
  // log below has creations but no starts.
  step();
  EXPECT_EQ(world.activeScene(), "First");
  // The scene's roots get their calls after the whole scene is built, in order.
  EXPECT_EQ(takeLog(), (Log{"scene1.create", "scene1.activate", "keeper.create", "keeper.activate",
                            "keeperKid.create", "keeperKid.activate"}));
  step();
  takeLog();
  world.loadScene("Second");
  // The old scene still gets a full round of updates in this frame before it goes. The keeper and
  // its child are updated but hear nothing of the change.
  step();
  Log log = takeLog();
  Log expected{"scene1.update", "keeper.update", "keeperKid.update", "scene1.deactivate",
               "scene1.remove", "scene2.create", "scene2.activate"};
  EXPECT_EQ(log, expected);
  std::vector<std::string> names;
  for (auto& r : world.roots()) names.push_back(r->name());
  // The survivor keeps its place ahead of the new scene's root.
  EXPECT_EQ(names, (std::vector<std::string>{"keeper", "scene2"}));

  // Loading the same scene again rebuilds it.
  world.loadScene("Second");
  // One "scene2" afterwards means that the old copy was removed before the new one was built; one
  // "keeper" means that the survivor was not doubled.
  step();
  takeLog();
  EXPECT_EQ(world.findAll("scene2").size(), 1u);
  EXPECT_EQ(world.findAll("keeper").size(), 1u);
}

// The name is looked up before anything is torn down, so a wrong one costs the current objects
// nothing.
TEST_F(EngineLifecycle, UnknownSceneIsLoggedAndChangesNothing) {
  world.spawn(probed("stay"));
  world.loadScene("Nowhere");
  step();
  EXPECT_EQ(world.activeScene(), "");
  EXPECT_EQ(world.findAll("stay").size(), 1u);
}

// Shutdown makes three passes over the whole world: quit, deactivate, remove. In onQuit a
// component can therefore still count on the others being active. keepAcrossScenes() protects from
// scene changes only, so "b" goes too.
TEST_F(EngineLifecycle, QuittingCallsOnQuitOnAllBeforeAnyDeactivation) {
  auto a = probed("a");
  a->child("a1").add<Probe>();
  world.spawn(a);
  auto b = probed("b");
  b->keepAcrossScenes();
  world.spawn(b);
  takeLog();
  world.shutdown();
  EXPECT_EQ(takeLog(), (Log{"a.quit", "a1.quit", "b.quit", "a.deactivate", "a1.deactivate",
                            "b.deactivate", "a.remove", "a1.remove", "b.remove"}));
  EXPECT_TRUE(world.roots().empty());
  world.shutdown();  // again: nothing left to call
  EXPECT_EQ(takeLog(), Log{});
}

// A component that joins a live, active object catches up at once with create and activate. Only
// the newcomer starts in the next frame; its host has already done so.
TEST_F(EngineLifecycle, ComponentAddedToALiveObjectIsCreatedAndActivated) {
  Object& live = world.spawn(probed("host"));
  step();
  takeLog();
  live.add<Probe>("extra");
  EXPECT_EQ(takeLog(), (Log{"extra.create", "extra.activate"}));
  step();
  EXPECT_EQ(takeLog(), (Log{"extra.start", "host.update", "extra.update"}));
}

// adopt() takes a finished tree and gives it the same depth-first calls as spawn(), since the
// parent is already live and active.
TEST_F(EngineLifecycle, AdoptedTreeGoesLiveUnderALiveParent) {
  Object& parent = world.spawn(probed("parent"));
  takeLog();
  auto tree = probed("branch");
  tree->child("leaf").add<Probe>();
  parent.adopt(tree);
  EXPECT_EQ(takeLog(), (Log{"branch.create", "branch.activate", "leaf.create", "leaf.activate"}));
  EXPECT_EQ(parent.find("branch/leaf")->parent()->name(), "branch");
  // A plain name is searched for at any depth, so the leaf is found without its path.
  EXPECT_TRUE(parent.find("leaf")->isLive());
}

// One component of an object deactivates the object while it is being created.
struct DeactivatesOnCreate : engine::Component {
  void onCreate() override {
    gLog.push_back("first.create");
    object().setActive(false);
  }
};

// The object turns inactive between the creation of its two components. The second must still be
// created, but it gets no activate, and no deactivate either, because it was not yet active.
TEST_F(EngineLifecycle, AComponentNeverHearsDeactivationBeforeItsCreation) {
  auto o = Object::make("o");
  o->add<DeactivatesOnCreate>();
  o->add<Probe>("second");
  world.spawn(o);
  EXPECT_EQ(takeLog(), (Log{"first.create", "second.create"}));
}

// A single name searches the whole tree, depth first, so "x" gives the one under "a". A path picks
// its branch instead: "b/y" finds nothing, because "y" exists only under "a/x".
TEST_F(EngineLifecycle, FindAndPaths) {
  auto root = Object::make("root");
  auto& a = root->child("a");
  a.child("x").child("y");
  root->child("b").child("x");
  world.spawn(root);
  EXPECT_EQ(root->find("x")->parent()->name(), "a");  // first in tree order
  EXPECT_EQ(root->find("b/x")->parent()->name(), "b");
  EXPECT_EQ(root->find("a/x/y")->name(), "y");
  EXPECT_EQ(root->find("b/y"), nullptr);
  EXPECT_EQ(root->find("nothing"), nullptr);
  EXPECT_EQ(world.findAll("x").size(), 2u);
}

TEST_F(EngineLifecycle, SetAsLastSiblingMovesToTheEnd) {
  auto root = Object::make("root");
  root->child("a");
  root->child("b");
  root->child("c");
  // Reordering works on a tree that was never spawned; the other children keep their relative
  // order.
  root->find("a")->setAsLastSibling();
  std::string order;
  for (auto& c : root->children()) order += c->name();
  EXPECT_EQ(order, "bca");
}

// World placement applies scale, then rotation, then position. The child's (1, 0) is scaled to (2,
// 0), turned by 90 degrees to (0, 2) and moved by (1, 2) to (1, 4).
TEST_F(EngineLifecycle, WorldPlacementRoundTrips) {
  auto root = Object::make("root");
  root->position = {1, 2, 0};
  root->euler.z = 90;
  root->scale = {2, 2, 1};
  auto& kid = root->child("kid");
  kid.position = {1, 0, 0};
  engine::Vec3 w = kid.worldPosition();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  // The setter runs the same steps backwards: (-1, 2) less (1, 2) is (-2, 0), turned back it is
  // (0, 2), and halved it leaves a local position of (0, 1).
  kid.setWorldPosition({-1, 2, 0});
  w = kid.worldPosition();
  EXPECT_NEAR(w.x, -1, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
}

}  // namespace

namespace {

// The walk down the tree must not stop at an object that has no components of its own to call.
TEST_F(EngineLifecycle, ParentWithoutComponentsStillDeactivatesItsChildren) {
  auto group = Object::make("group");  // a plain grouping object, as popups use
  group->child("kid").add<Probe>();
  Object& live = world.spawn(group);
  takeLog();
  live.setActive(false);
  EXPECT_EQ(takeLog(), (Log{"kid.deactivate"}));
  // The child was switched off before its first frame, so it does not start here.
  step();
  EXPECT_EQ(takeLog(), Log{});
  live.setActive(true);
  EXPECT_EQ(takeLog(), (Log{"kid.activate"}));
}

// Calls for objects spawned by a builder are held back until the builder returns. By then the
// popup is inactive, so it is created but hears neither activate nor deactivate.
TEST_F(EngineLifecycle, SceneBuildMayDeactivateWhatItJustSpawned) {
  world.registerScene("S", [](World& w) {
    auto root = probed("root");
    root->child("popup").add<Probe>();
    Object& live = w.spawn(root);
    live.find("popup")->setActive(false);  // after spawning: no call before creation
  });
  world.loadScene("S");
  step();
  EXPECT_EQ(takeLog(), (Log{"root.create", "root.activate", "popup.create"}));
  world.findAll("popup")[0]->setActive(true);
  EXPECT_EQ(takeLog(), (Log{"popup.activate"}));
}

}  // namespace

namespace {

TEST_F(EngineLifecycle, ComponentsAddedAfterSpawningJoinTheLifecycle) {
  // To an object that had no components when it went live.
  Object& empty = world.spawn(Object::make("empty"));
  // The object was live with nothing to call. Adding its first component must still bring it into
  // the lifecycle.
  empty.add<Probe>();
  EXPECT_EQ(takeLog(), (Log{"empty.create", "empty.activate"}));
  // Inside a scene build, to an object the builder has just spawned.
  world.registerScene("S", [](World& w) {
    Object& o = w.spawn(probed("built"));
    // The calls for "built" are still pending here, so the added component has to be picked up
    // along with them. The checks look for its lines anywhere in the log and leave their exact
    // place open.
    o.add<Probe>("added");
  });
  world.loadScene("S");
  step();
  Log log = takeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "added.activate"), log.end())
      << testing::PrintToString(log);
  // Activation alone does not show that the component is among those updated; this frame does.
  step();
  log = takeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "added.update"), log.end())
      << testing::PrintToString(log);
}

// Leaves something behind when it goes, as an explosion effect would.
struct LeavesDebris : engine::Component {
  // Spawns while the world is in the middle of taking roots away, so the set of roots grows during
  // the removal.
  void onDeactivate() override { world().spawn(probed("debris")); }
};

// The debris appears after the removal of "Field" has begun, and it must not survive into "Menu".
// Only the new scene's root may be left.
TEST_F(EngineLifecycle, WhatALeavingSceneMakesWhileGoingGoesWithIt) {
  world.registerScene("Field", [](World& w) {
    auto o = Object::make("tnt");
    o->add<LeavesDebris>();
    w.spawn(o);
  });
  world.registerScene("Menu", [](World& w) { w.spawn(probed("menu")); });
  world.loadScene("Field");
  step();
  world.loadScene("Menu");
  step();
  std::vector<std::string> names;
  for (auto& r : world.roots()) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"menu"}));
  takeLog();
  // Shutdown must likewise end with no roots, leftovers included.
  world.shutdown();
  EXPECT_TRUE(world.roots().empty());
}

// Constructing a world makes it the current one, and destroying it restores the one before. Nested
// worlds must therefore end in the reverse order of their creation, as the inner block ensures.
TEST_F(EngineLifecycle, AWorldMadeInsideAnotherHandsTheContextBack) {
  EXPECT_EQ(&World::current(), &world);
  {
    World inner;
    EXPECT_EQ(&World::current(), &inner);
  }
  EXPECT_EQ(World::tryCurrent(), &world);
}

}  // namespace
