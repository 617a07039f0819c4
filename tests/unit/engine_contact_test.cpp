// Trigger contacts: one call per overlap start on both objects, none for inactive objects,
// again after leaving, and the shape tests (circles, boxes, rotated and scaled boxes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/areas.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::World;

// Entries have the form "self>other" and are added in call order, so a comparison checks the order
// of calls as well as the pairs.
std::vector<std::string> gContacts;

// Logs its own side first. An overlap of two objects that both carry a Recorder therefore gives
// two entries, one from each.
struct Recorder : engine::ContactListener {
  void onContact(Object& other) override {
    gContacts.push_back(object().name() + ">" + other.name());
  }
};

class EngineContact : public testing::Test {
 protected:
  void SetUp() override { gContacts.clear(); }
  // Position, area and recorder are in place before spawn, so the first step already sees the
  // complete object. The returned reference lets a test move it between steps.
  Object& circle(const std::string& name, engine::Vec3 pos, float r) {
    auto o = Object::make(name);
    o->position = pos;
    o->add<engine::CircleArea>(r);
    o->add<Recorder>();
    return world.spawn(o);
  }
  // The size is the full width and height, and the angle is in degrees about z.
  Object& box(const std::string& name, engine::Vec3 pos, engine::Vec2 size, float angle = 0) {
    auto o = Object::make(name);
    o->position = pos;
    o->euler.z = angle;
    o->add<engine::BoxArea>(size);
    o->add<Recorder>();
    return world.spawn(o);
  }
  // Runs one frame and hands over its calls. The exchange leaves the log empty, so each result
  // covers a single frame.
  std::vector<std::string> step() {
    world.step(1 / 60.f, 1 / 60.f);
    return std::exchange(gContacts, {});
  }
  World world;
};

using Calls = std::vector<std::string>;

// Both radii are 0.5, so the circles meet at a distance of 1 or less. Moving from 3 to 0.9 starts
// a contact, 0.5 continues it, 1.01 ends it without a call and 1.0 starts a new one.
TEST_F(EngineContact, EnterOncePerOverlapForBothAndAgainAfterLeaving) {
  Object& a = circle("a", {0, 0, 0}, 0.5f);
  Object& b = circle("b", {3, 0, 0}, 0.5f);
  EXPECT_EQ(step(), Calls{});
  b.position.x = 0.9f;
  EXPECT_EQ(step(), (Calls{"a>b", "b>a"}));
  EXPECT_EQ(step(), Calls{}) << "staying in contact calls nothing more";
  b.position.x = 0.5f;
  EXPECT_EQ(step(), Calls{});
  b.position.x = 1.01f;  // out
  EXPECT_EQ(step(), Calls{});
  b.position.x = 1.0f;  // touching edges count as overlapping
  EXPECT_EQ(step(), (Calls{"a>b", "b>a"}));
  (void)a;
}

// Neither object moves, so the calls come from activation alone. Switching one off ends the
// contact silently and switching it on starts a new one. The order stays a then b even when a is
// the one that returns, because it follows creation and not activation.
TEST_F(EngineContact, InactiveObjectsHaveNoContactsAndReenterOnActivation) {
  Object& a = circle("a", {0, 0, 0}, 0.5f);
  Object& b = circle("b", {0.2f, 0, 0}, 0.5f);
  b.setActive(false);
  EXPECT_EQ(step(), Calls{});
  EXPECT_EQ(step(), Calls{});
  b.setActive(true);
  EXPECT_EQ(step(), (Calls{"a>b", "b>a"}));
  a.setActive(false);
  EXPECT_EQ(step(), Calls{});
  a.setActive(true);
  EXPECT_EQ(step(), (Calls{"a>b", "b>a"}));
}

// The circle and the box share a centre and do overlap. If areas of one object were paired, the
// recorder would log "twin>twin".
TEST_F(EngineContact, AreasOfOneObjectNeverTouchEachOther) {
  auto o = Object::make("twin");
  o->add<engine::CircleArea>(0.5f);
  o->add<engine::BoxArea>(engine::Vec2{1, 1});
  o->add<Recorder>();
  world.spawn(o);
  EXPECT_EQ(step(), Calls{});
}

// Removes the other object on contact: the other still hears of this contact, and no call follows.
struct RemoveOther : engine::ContactListener {
  void onContact(Object& other) override {
    gContacts.push_back(object().name() + ">" + other.name());
    other.remove();
  }
};

// The killer is spawned first, so its call comes first and asks for the victim's removal. The
// victim's own call must still follow, which means the object has to last until the contact has
// been delivered to both. By the end of the step it is gone and the Ref reads false.
TEST_F(EngineContact, RemovingTheOtherDuringAContactIsSafe) {
  auto k = Object::make("killer");
  k->add<engine::CircleArea>(0.5f);
  k->add<RemoveOther>();
  world.spawn(k);
  Object& v = circle("victim", {0.3f, 0, 0}, 0.5f);
  engine::Ref<Object> ref(&v);
  EXPECT_EQ(step(), (Calls{"killer>victim", "victim>killer"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(step(), Calls{});
}

TEST_F(EngineContact, ShapeOverlaps) {
  struct Case {
    const char* what;
    bool boxA;
    engine::Vec3 posA;
    engine::Vec2 sizeA;  // radius in x for a circle
    float angleA;
    bool boxB;
    engine::Vec3 posB;
    engine::Vec2 sizeB;
    float angleB;
    bool overlap;
  };
  // Box sizes are full widths, so {2, 2} reaches 1 from its centre. A circle of radius 0.5 at x =
  // 1.4 leaves a gap of 0.4 and touches; at 1.6 the gap is 0.6 and it does not. The last row
  // depends on the turn: a unit box at 45 degrees reaches 0.707 sideways, and 0.5 + 0.707 is more
  // than the distance of 1.15.
  const Case cases[] = {
      {"circles apart", false, {0, 0, 0}, {0.5f, 0}, 0, false, {1.2f, 0, 0}, {0.5f, 0}, 0, false},
      {"circles diagonal",
       false,
       {0, 0, 0},
       {0.5f, 0},
       0,
       false,
       {0.7f, 0.7f, 0},
       {0.5f, 0},
       0,
       true},
      {"circle beside box", false, {1.4f, 0, 0}, {0.5f, 0}, 0, true, {0, 0, 0}, {2, 2}, 0, true},
      {"circle past box", false, {1.6f, 0, 0}, {0.5f, 0}, 0, true, {0, 0, 0}, {2, 2}, 0, false},
      // Near a corner the box's rounded distance matters: (1.35, 1.35) is 0.49 from the corner.
      {"circle at box corner",
       false,
       {1.35f, 1.35f, 0},
       {0.5f, 0},
       0,
       true,
       {0, 0, 0},
       {2, 2},
       0,
       true},
      {"circle off box corner",
       false,
       {1.4f, 1.4f, 0},
       {0.5f, 0},
       0,
       true,
       {0, 0, 0},
       {2, 2},
       0,
       false},
      {"circle inside box", false, {0, 0, 0}, {0.1f, 0}, 0, true, {0, 0, 0}, {4, 4}, 0, true},
      // A thin bar turned 90 degrees reaches up, not sideways.
      {"circle above turned bar",
       false,
       {0, 1.8f, 0},
       {0.3f, 0},
       0,
       true,
       {0, 0, 0},
       {4, 0.2f},
       90,
       true},
      {"circle beside turned bar",
       false,
       {1.8f, 0, 0},
       {0.3f, 0},
       0,
       true,
       {0, 0, 0},
       {4, 0.2f},
       90,
       false},
      // Two boxes whose bounding circles meet but whose rotated shapes do not.
      {"rotated boxes apart",
       true,
       {0, 0, 0},
       {2, 0.2f},
       45,
       true,
       {1.0f, -0.6f, 0},
       {2, 0.2f},
       45,
       false},
      {"rotated boxes crossing",
       true,
       {0, 0, 0},
       {2, 0.2f},
       45,
       true,
       {0, 0, 0},
       {2, 0.2f},
       -45,
       true},
      {"boxes side by side", true, {0, 0, 0}, {1, 1}, 0, true, {1.05f, 0, 0}, {1, 1}, 0, false},
      {"box diamond into box", true, {0, 0, 0}, {1, 1}, 0, true, {1.15f, 0, 0}, {1, 1}, 45, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each row, so shapes from earlier rows cannot add contacts.
    World w;
    gContacts.clear();
    auto make = [&](const char* name, bool isBox, engine::Vec3 pos, engine::Vec2 size,
                    float angle) {
      auto o = Object::make(name);
      o->position = pos;
      o->euler.z = angle;
      if (isBox)
        o->add<engine::BoxArea>(size);
      else
        o->add<engine::CircleArea>(size.x);
      o->add<Recorder>();
      w.spawn(o);
    };
    make("A", c.boxA, c.posA, c.sizeA, c.angleA);
    make("B", c.boxB, c.posB, c.sizeB, c.angleB);
    w.step(1 / 60.f, 1 / 60.f);
    // Both objects carry a Recorder, so one overlap counts as two calls.
    EXPECT_EQ(gContacts.size(), c.overlap ? 2u : 0u);
  }
}

// The kid ends up at 5 + 2 × 1 = 7 with radius 0.5. The probe at 7.9 is 0.9 away, within 0.5 +
// 0.45 = 0.95. Without the parent's scale the kid would sit at 6 and miss it.
TEST_F(EngineContact, AreasFollowParentPlacementAndScale) {
  auto parent = Object::make("parent");
  parent->position = {5, 0, 0};
  parent->scale = {2, 2, 1};
  auto& kid = parent->child("kid");
  kid.position = {1, 0, 0};            // world x = 7
  kid.add<engine::CircleArea>(0.25f);  // world radius 0.5
  kid.add<Recorder>();
  world.spawn(parent);
  circle("probe", {7.9f, 0, 0}, 0.45f);
  EXPECT_EQ(step(), (Calls{"kid>probe", "probe>kid"}));
  // At 8.0 the distance is 1.0, just over 0.95, so the contact ends. Moving back then has to count
  // as a new start.
  world.findAll("probe")[0]->position.x = 8.0f;
  step();
  world.findAll("probe")[0]->position.x = 7.9f;
  EXPECT_EQ(step(), (Calls{"kid>probe", "probe>kid"}));
}

// The mover starts 5 away and its update brings it to 0.5, within the combined radius of 1.
// Hearing the contact in that same step shows that overlaps are tested after updates; tested
// earlier, the pair would still be apart.
TEST_F(EngineContact, ContactsComeAfterUpdatesAndBeforeRoutines) {
  struct Mover : engine::Component {
    void onUpdate() override {
      gContacts.push_back("update");
      object().position.x = 0.5f;
    }
  };
  circle("still", {0, 0, 0}, 0.5f);
  auto m = Object::make("mover");
  m->position = {5, 0, 0};
  m->add<engine::CircleArea>(0.5f);
  m->add<Mover>();
  m->add<Recorder>();
  world.spawn(m);
  EXPECT_EQ(step(), (Calls{"update", "still>mover", "mover>still"}));
}

}  // namespace
