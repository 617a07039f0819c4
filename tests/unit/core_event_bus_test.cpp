// The static event bus: list order, duplicates, last-occurrence unsubscribe, snapshot posts,
// handler identity, payloads, the trace line and the safety net for removed subscribers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {

using core::ThEventManager;
using GameEvent = ThEventManager::GameEvent;
using ScoreEvent = ThEventManager::ScoreEvent;
using SupportEvent = ThEventManager::SupportEvent;

// One log shared by all the listeners, so a test can compare the order of calls across objects and
// not just how often each ran.
std::vector<std::string> gCalls;

// A plain object, not an engine component, so nothing ties its subscriptions to a lifetime. Each
// handler logs the listener's name and the operation, such as "a.A"; positions go through
// to_string and so show six decimals.
struct Listener {
  std::string name;
  void HandleA() { gCalls.push_back(name + ".A"); }
  void HandleB() { gCalls.push_back(name + ".B"); }
  void HandleScore(int _score) { gCalls.push_back(name + ".score" + std::to_string(_score)); }
  void HandleTnt(engine::Vec2 _pos) {
    gCalls.push_back(name + ".tnt" + std::to_string(_pos.x) + "," + std::to_string(_pos.y));
  }
};

// The bus is static and outlives each test, while its handlers point at the fixture's own
// listeners. Clearing before a test drops anything left over, and clearing after it removes those
// pointers before the listeners are destroyed.
class CoreEventBus : public testing::Test {
 protected:
  void SetUp() override {
    ThEventManager::ClearAll();
    gCalls.clear();
  }
  void TearDown() override { ThEventManager::ClearAll(); }
  Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(CoreEventBus, PostWithNoHandlersDoesNothing) {
  ThEventManager::PostEvent_OnWin();
  ThEventManager::PostEvent_OnUpdateScore(10);
  ThEventManager::PostEvent_OnTntExplosion({1, 2});
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(ThEventManager::OnWin.size(), 0u);
}

TEST_F(CoreEventBus, HandlersRunInSubscriptionOrderWithDuplicates) {
  ThEventManager::OnShowPopup += GameEvent(&b, &Listener::HandleA);
  ThEventManager::OnShowPopup += GameEvent(&a, &Listener::HandleA);
  ThEventManager::OnShowPopup += GameEvent(&b, &Listener::HandleA);  // again: runs twice
  ThEventManager::OnShowPopup += GameEvent(&a, &Listener::HandleB);
  ThEventManager::PostEvent_OnShowPopup();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.A", "a.A", "b.A", "a.B"}));
}

// The list is a, b, a, c before the removal. Dropping the last a leaves a, b, c; dropping the
// first would leave b, a, c, so the order of the calls tells the two apart.
TEST_F(CoreEventBus, UnsubscribeRemovesOnlyTheLastOccurrence) {
  auto& ev = ThEventManager::OnHidePopup;
  ev += GameEvent(&a, &Listener::HandleA);
  ev += GameEvent(&b, &Listener::HandleA);
  ev += GameEvent(&a, &Listener::HandleA);
  ev += GameEvent(&c, &Listener::HandleA);
  ev -= GameEvent(&a, &Listener::HandleA);
  ThEventManager::PostEvent_OnHidePopup();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A", "b.A", "c.A"}));
  EXPECT_EQ(ev.count(GameEvent(&a, &Listener::HandleA)), 1u);
}

// A removal that finds no match must be harmless, including on an empty list. The near misses
// share only the object or only the operation with the real subscription, so matching on one half
// alone would wrongly remove it.
TEST_F(CoreEventBus, UnsubscribingAnUnknownHandlerChangesNothing) {
  auto& ev = ThEventManager::OnGameover;
  ev.unsubscribe(GameEvent(&a, &Listener::HandleA));  // empty list
  ev += GameEvent(&a, &Listener::HandleA);
  ev -= GameEvent(&a, &Listener::HandleB);  // same object, other operation
  ev -= GameEvent(&b, &Listener::HandleA);  // same operation, other object
  ev -= GameEvent();                        // an empty handler
  ThEventManager::PostEvent_OnGameover();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A"}));
}

TEST_F(CoreEventBus, HandlerIdentityIsObjectAndOperation) {
  GameEvent viaCtor(&a, &Listener::HandleA);
  // The operation is a template argument here and a constructor argument above; both forms must
  // compare equal, or a handler subscribed one way could not be removed the other way.
  GameEvent viaBind = GameEvent::bind<&Listener::HandleA>(&a);
  EXPECT_EQ(viaCtor, viaBind);
  EXPECT_NE(viaCtor, GameEvent(&a, &Listener::HandleB));
  EXPECT_NE(viaCtor, GameEvent(&b, &Listener::HandleA));
  EXPECT_NE(viaCtor, GameEvent());
  EXPECT_EQ(GameEvent(), GameEvent());

  // A newly made equal handler removes the earlier subscription.
  ThEventManager::OnStartLevel += viaCtor;
  ThEventManager::OnStartLevel -= GameEvent::bind<&Listener::HandleA>(&a);
  EXPECT_EQ(ThEventManager::OnStartLevel.size(), 0u);
}

struct Base {
  virtual ~Base() = default;
  virtual void Handle() { gCalls.push_back("base"); }
  void Plain() { gCalls.push_back("plain"); }
};
struct Derived : Base {
  void Handle() override { gCalls.push_back("derived"); }
};

TEST_F(CoreEventBus, InheritedAndVirtualOperations) {
  Derived d;
  // A derived object with a base operation: virtual dispatch, and identity by the base pair.
  ThEventManager::OnWin += GameEvent(&d, &Base::Handle);
  ThEventManager::OnWin += GameEvent(&d, &Base::Plain);
  ThEventManager::PostEvent_OnWin();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"derived", "plain"}));
  // Built from a Base pointer, yet it must match the handler built from the Derived pointer. Only
  // Handle goes, so Plain is the one entry left.
  ThEventManager::OnWin -= GameEvent(static_cast<Base*>(&d), &Base::Handle);
  EXPECT_EQ(ThEventManager::OnWin.size(), 1u);
}

// A listener that changes lists while a post runs.
struct Mutator {
  // Not owned, and it must be set before SubscribeOther or UnsubscribeOther runs; the other two
  // operations do not use it.
  Listener* other = nullptr;
  void UnsubscribeSelf() {
    gCalls.push_back("self-off");
    // No token is kept from subscribing: an equal handler made on the spot is enough to find the
    // entry.
    ThEventManager::OnUpdateBoardCoin -= GameEvent(this, &Mutator::UnsubscribeSelf);
  }
  void SubscribeOther() {
    gCalls.push_back("add-other");
    ThEventManager::OnUpdateBoardCoin += GameEvent(other, &Listener::HandleA);
  }
  void UnsubscribeOther() {
    gCalls.push_back("drop-other");
    ThEventManager::OnUpdateBoardCoin -= GameEvent(other, &Listener::HandleA);
  }
  void ClearEverything() {
    gCalls.push_back("clear");
    ThEventManager::ClearAll();
  }
};

TEST_F(CoreEventBus, ChangesDuringAPostAffectOnlyLaterPosts) {
  Mutator m{&b};
  auto& ev = ThEventManager::OnUpdateBoardCoin;
  ev += GameEvent(&m, &Mutator::UnsubscribeSelf);
  ev += GameEvent(&m, &Mutator::SubscribeOther);
  ev += GameEvent(&a, &Listener::HandleA);
  // The post runs over the three handlers listed when it began. Afterwards the list is add-other,
  // a, b: self-off removed itself, and b waits for the next post.
  ThEventManager::PostEvent_OnUpdateBoardCoin();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"self-off", "add-other", "a.A"}));

  gCalls.clear();
  ThEventManager::PostEvent_OnUpdateBoardCoin();  // self is gone; b was added, and is added again
  EXPECT_EQ(gCalls, (std::vector<std::string>{"add-other", "a.A", "b.A"}));

  // Unsubscribing a handler that comes later in the running post still lets it run this time.
  ev.clear();
  // The first part left b in the list more than once, so the list is emptied before this part
  // starts with exactly one b.
  gCalls.clear();
  ev += GameEvent(&m, &Mutator::UnsubscribeOther);
  ev += GameEvent(&b, &Listener::HandleA);
  ThEventManager::PostEvent_OnUpdateBoardCoin();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"drop-other", "b.A"}));
  // Only drop-other remains, which shows that b really was removed even though it still ran.
  EXPECT_EQ(ev.size(), 1u);

  // Even clearing every list mid-post finishes the post that is running.
  gCalls.clear();
  ev += GameEvent(&m, &Mutator::ClearEverything);
  ev += GameEvent(&c, &Listener::HandleA);
  // The list is drop-other, clear, c. The first finds no b to remove, the second empties the list
  // that holds it, and c still runs because the post works from its snapshot.
  ThEventManager::PostEvent_OnUpdateBoardCoin();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"drop-other", "clear", "c.A"}));
  EXPECT_EQ(ev.size(), 0u);
}

TEST_F(CoreEventBus, PayloadsReachEveryHandler) {
  ThEventManager::OnUpdateScore += ScoreEvent(&a, &Listener::HandleScore);
  ThEventManager::OnUpdateScore += ScoreEvent(&b, &Listener::HandleScore);
  ThEventManager::OnTntExplosion += SupportEvent(&c, &Listener::HandleTnt);
  // A negative score checks that the value arrives unchanged. The coordinates in the next post are
  // exact in binary, so their six-decimal text is predictable.
  ThEventManager::PostEvent_OnUpdateScore(-7);
  ThEventManager::PostEvent_OnTntExplosion({1.5f, -2.25f});
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"a.score-7", "b.score-7", "c.tnt1.500000,-2.250000"}));
}

TEST_F(CoreEventBus, EventsKeepSeparateLists) {
  ThEventManager::OnWin += GameEvent(&a, &Listener::HandleA);
  ThEventManager::PostEvent_OnGameover();
  ThEventManager::PostEvent_OnStartLevel();
  ThEventManager::PostEvent_OnPlayerBombExplosion();
  EXPECT_TRUE(gCalls.empty());
  ThEventManager::PostEvent_OnWin();
  EXPECT_EQ(gCalls.size(), 1u);
}

// A component that follows the house rule: subscribed exactly while active.
struct Subscriber : engine::Component {
  // Counts calls per component. The bus keeps duplicates, so a missed removal in onDeactivate
  // would show up as a count rising by two for one post.
  int bombs = 0;
  void onActivate() override {
    ThEventManager::OnPlayerBombExplosion += GameEvent(this, &Subscriber::HitPlayerBomb);
  }
  void onDeactivate() override {
    ThEventManager::OnPlayerBombExplosion -= GameEvent(this, &Subscriber::HitPlayerBomb);
  }
  void HitPlayerBomb() { ++bombs; }
};

// Forgets to unsubscribe: the bus must not call into it once its object is gone.
struct Forgetful : engine::Component {
  int scores = 0;
  void onActivate() override {
    ThEventManager::OnUpdateScore += ScoreEvent(this, &Forgetful::HandleUpdateScore);
  }
  void HandleUpdateScore(int) { ++scores; }
};

TEST_F(CoreEventBus, SubscribersFollowActivationAndSceneChanges) {
  engine::World world;
  world.registerScene("Gameplay", [](engine::World& w) {
    auto o = engine::Object::make("hook");
    o->add<Subscriber>();
    w.spawn(o);
  });
  world.registerScene("Menu", [](engine::World&) {});
  world.loadScene("Gameplay");
  world.step(1 / 60.f, 1 / 60.f);
  auto found = world.findAll("hook");
  ASSERT_EQ(found.size(), 1u);
  // A plain pointer, valid only while the hook exists. Once the Menu scene has replaced it, the
  // test looks at the size of the list instead of reading through this pointer.
  Subscriber* s = found[0]->get<Subscriber>();
  ThEventManager::PostEvent_OnPlayerBombExplosion();
  EXPECT_EQ(s->bombs, 1);

  found[0]->setActive(false);
  ThEventManager::PostEvent_OnPlayerBombExplosion();
  EXPECT_EQ(s->bombs, 1);
  found[0]->setActive(true);
  ThEventManager::PostEvent_OnPlayerBombExplosion();
  EXPECT_EQ(s->bombs, 2);
  // Switching off and on again must leave one entry, not two: the count went 1, 1, 2 over three
  // posts, with the middle one sent while the hook was inactive.
  EXPECT_EQ(ThEventManager::OnPlayerBombExplosion.size(), 1u);

  // After the scene has ended the event reaches no hook.
  world.loadScene("Menu");
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(ThEventManager::OnPlayerBombExplosion.size(), 0u);
  ThEventManager::PostEvent_OnPlayerBombExplosion();
}

TEST_F(CoreEventBus, ListsSurviveSceneChangesWithTheirSurvivingSubscribers) {
  engine::World world;
  world.registerScene("Menu", [](engine::World&) {});
  world.registerScene("Gameplay", [](engine::World&) {});
  auto keeper = engine::Object::make("TheUiManager");
  auto& s = keeper->add<Subscriber>();
  // Marked before it is spawned, so the very first scene change already leaves the keeper in
  // place.
  keeper->keepAcrossScenes();
  world.spawn(keeper);
  ThEventManager::OnShowPopup += GameEvent(&a, &Listener::HandleA);  // not an engine object
  // Three scene changes, including a return to Menu. One post afterwards must count exactly once:
  // zero would mean the keeper lost its subscription, and more would mean it subscribed again
  // without leaving.
  for (const char* scene : {"Menu", "Gameplay", "Menu"}) {
    world.loadScene(scene);
    world.step(1 / 60.f, 1 / 60.f);
  }
  ThEventManager::PostEvent_OnPlayerBombExplosion();
  ThEventManager::PostEvent_OnShowPopup();
  EXPECT_EQ(s.bombs, 1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A"}));
}

TEST_F(CoreEventBus, HandlerOfARemovedObjectIsSkippedAndDropped) {
  engine::World world;
  auto o = engine::Object::make("controller");
  o->add<Forgetful>();
  engine::Object& live = world.spawn(o);
  // Gives up the test's own hold on the object. Otherwise that reference would keep the component
  // alive after the removal, and the dead handler would never be exercised.
  o.reset();
  ThEventManager::OnUpdateScore += ScoreEvent(&a, &Listener::HandleScore);
  ThEventManager::PostEvent_OnUpdateScore(1);
  EXPECT_EQ(live.get<Forgetful>()->scores, 1);

  live.remove();
  world.step(1 / 60.f, 1 / 60.f);  // the object and its component are destroyed here
  // Destroying the component does not touch the list, so the dead entry is still counted. It is
  // dropped by the next post, which brings the size down to 1 while a is still called.
  EXPECT_EQ(ThEventManager::OnUpdateScore.size(), 2u);
  ThEventManager::PostEvent_OnUpdateScore(2);  // must not touch the freed component (ASan)
  EXPECT_EQ(ThEventManager::OnUpdateScore.size(), 1u);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.score1", "a.score2"}));
}

TEST_F(CoreEventBus, AComponentNotOnAnObjectCanStillSubscribe) {
  // It has no owning object, so the bus must not take a missing owner to mean that the component
  // is gone. Its activation never runs either, which is why the test subscribes it by hand.
  Subscriber loose;  // made on its own, as a test of one component might
  ThEventManager::OnPlayerBombExplosion += GameEvent(&loose, &Subscriber::HitPlayerBomb);
  ThEventManager::PostEvent_OnPlayerBombExplosion();
  EXPECT_EQ(loose.bombs, 1);
}

// Posts while it is being removed, as a TNT item does when it leaves the field.
struct PostsOnDeactivate : engine::Component {
  void onDeactivate() override { ThEventManager::PostEvent_OnTntExplosion({0, 0}); }
};
// Kept outside the component because the count is read after the scene has ended and its listeners
// have been destroyed.
int gTntHeard = 0;
struct TntListener : engine::Component {
  void onActivate() override {
    ThEventManager::OnTntExplosion += SupportEvent(this, &TntListener::HandleTnt);
  }
  void onDeactivate() override {
    ThEventManager::OnTntExplosion -= SupportEvent(this, &TntListener::HandleTnt);
  }
  void HandleTnt(engine::Vec2) { ++gTntHeard; }
};

TEST_F(CoreEventBus, APostDuringARemovalSkipsTheObjectsThatAreGoingQuietly) {
  engine::World world;
  std::string warnings;
  // Collects warnings and anything more severe for the rest of the test, so the final check can
  // show that skipping the departing objects logged nothing at those levels.
  engine::log::Listener logListener([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) warnings += std::string(text) + "\n";
  });
  world.registerScene("Gameplay", [](engine::World& w) {
    for (const char* name : {"tnt", "gold"}) {
      auto o = engine::Object::make(name);
      // Only the tnt object posts on its way out, but both objects listen. The last blast could
      // therefore reach its own sender as well as the neighbour, and neither may hear it.
      if (std::string(name) == "tnt") o->add<PostsOnDeactivate>();
      o->add<TntListener>();
      w.spawn(o);
    }
  });
  world.registerScene("Menu", [](engine::World&) {});
  world.loadScene("Gameplay");
  world.step(1 / 60.f, 1 / 60.f);
  auto* gold = world.findAll("gold")[0]->get<TntListener>();
  gTntHeard = 0;
  ThEventManager::PostEvent_OnTntExplosion({1, 1});
  EXPECT_EQ(gTntHeard, 2);  // tnt and gold both listen
  // Unlike the plain pointer, this reference can be asked after the scene change whether the
  // component still exists. It reads as false once the component is gone, which proves the removal
  // really took place.
  engine::Ref<TntListener> goldRef(gold);
  world.loadScene("Menu");  // the scene ends: tnt posts while everything is being removed
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_FALSE(goldRef);
  EXPECT_EQ(gTntHeard, 2) << "nothing that is being removed hears the last blast";
  EXPECT_EQ(ThEventManager::OnTntExplosion.size(), 0u);
  EXPECT_EQ(warnings, "");
}

TEST_F(CoreEventBus, PostsWriteATraceLine) {
  auto file = std::filesystem::temp_directory_path() / "tarnwick_bus_trace_test.jsonl";
  {
    engine::World world;
    ASSERT_TRUE(world.trace().open(file));
    // Nothing is subscribed in this test, so a trace line must be written even for a post that
    // calls no handler. The post is not told which world to use, yet the line must land in this
    // world's trace.
    ThEventManager::PostEvent_OnShowPopup();
    ThEventManager::PostEvent_OnUpdateScore(250);
    ThEventManager::PostEvent_OnTntExplosion({0.1f, -1.23456f});
    // Closed before the file is read back, so that all three lines are on disk.
    world.trace().close();
  }
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Removed before the first assertion on the lines, so a failing check does not leave the file
  // behind.
  std::filesystem::remove(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("ev":"bus","event":"OnShowPopup")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("event":"OnUpdateScore")"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(R"("score":250)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("x":0.1)"), std::string::npos) << lines[2];
  // Coordinates are rounded to four decimals, so -1.23456 becomes -1.2346. The x value must read
  // 0.1, without the extra digits a float shows when widened to double.
  EXPECT_NE(lines[2].find(R"("y":-1.2346)"), std::string::npos) << lines[2];
}

TEST_F(CoreEventBus, PostingWithoutAWorldStillCallsHandlers) {
  // A precondition: a world still current from elsewhere would make this test pass without trying
  // the case it is meant for.
  ASSERT_EQ(engine::World::tryCurrent(), nullptr);
  ThEventManager::OnWin += GameEvent(&a, &Listener::HandleA);
  ThEventManager::PostEvent_OnWin();
  EXPECT_EQ(gCalls.size(), 1u);
}

}  // namespace
