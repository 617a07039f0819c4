// The area index behind trigger contacts and blast look-ups: it finds exactly what testing every
// pair would find, in the same order, however the areas are spread, sized or turned.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/areas.hpp"
#include "engine/spatial_grid.hpp"
#include "engine/world.hpp"

namespace {

using engine::Bounds;
using engine::Object;

TEST(EngineAreaIndex, GridFindsWhatTestingEveryBoxFinds) {
  struct Case {
    const char* what;
    int count;
    float spread, smallest, largest;
  };
  const Case cases[] = {
      {"a few boxes", 20, 10, 0.05f, 2},
      {"small boxes over a field", 400, 10, 0.05f, 0.5f},
      {"sizes from dots to walls", 400, 10, 0.001f, 40},
      {"all in one spot", 400, 0.01f, 0.1f, 0.2f},
      {"far apart", 400, 1e6f, 0.1f, 1},
  };
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uniform_real_distribution<float> at(-c.spread, c.spread), size(c.smallest, c.largest);
    auto box = [&] {
      float x = at(rng), y = at(rng);
      return Bounds{x, y, x + size(rng), y + size(rng)};
    };
    std::vector<Bounds> boxes(c.count);
    for (auto& b : boxes) b = box();
    boxes.push_back({-1e9f, -1e9f, 1e9f, 1e9f});  // one that covers everything
    engine::SpatialGrid grid;
    grid.build(boxes);
    for (int q = 0; q < 200; ++q) {
      Bounds area =
          q % 50 == 0 ? Bounds{-2 * c.spread, -2 * c.spread, 2 * c.spread, 2 * c.spread} : box();
      std::vector<uint32_t> expected, found;
      for (uint32_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].touches(area)) expected.push_back(i);
      grid.query(area, [&](uint32_t i) { found.push_back(i); });
      ASSERT_EQ(found, expected) << "query " << q;
    }
  }
}

std::vector<std::string> gHeard;

struct Listener : engine::ContactListener {
  void onContact(Object& other) override { gHeard.push_back(object().name() + ">" + other.name()); }
};

// A random field of circles and turned boxes, a few of them listening, drifting over frames:
// the contacts heard are those of testing every pair with a listener, in the order the areas
// went live, and a pair of areas where neither side listens is never reported.
TEST(EngineAreaIndex, ContactsMatchEveryPairTestedInCreationOrder) {
  engine::World world;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-4, 4), unit(0, 1);
  std::vector<Object*> objects;
  std::vector<engine::Area*> areas;
  for (int i = 0; i < 300; ++i) {
    auto o = Object::make("o" + std::to_string(i));
    o->position = {at(rng), at(rng), 0};
    o->euler.z = unit(rng) * 360;
    if (i % 3 == 0)
      areas.push_back(&o->add<engine::BoxArea>(engine::Vec2{0.1f + unit(rng), 0.1f + unit(rng)}));
    else
      areas.push_back(&o->add<engine::CircleArea>(0.05f + 0.4f * unit(rng)));
    if (i % 17 == 0) o->add<Listener>();
    objects.push_back(&world.spawn(o));
  }
  std::vector<std::vector<bool>> was(areas.size(), std::vector<bool>(areas.size()));
  for (int frame = 0; frame < 12; ++frame) {
    std::vector<std::string> expected;
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        bool listens = objects[i]->listensForContacts() || objects[j]->listensForContacts();
        bool now = listens && areas[i]->overlaps(*areas[j]);
        if (now && !was[i][j]) {
          if (objects[i]->listensForContacts())
            expected.push_back(objects[i]->name() + ">" + objects[j]->name());
          if (objects[j]->listensForContacts())
            expected.push_back(objects[j]->name() + ">" + objects[i]->name());
        }
        was[i][j] = now;
      }
    gHeard.clear();
    world.step(1 / 60.f, 1 / 60.f);
    ASSERT_EQ(gHeard, expected) << "frame " << frame;
    for (Object* o : objects) o->position.x += 0.3f * (unit(rng) - 0.5f);
  }
}

TEST(EngineAreaIndex, AreasNearFindsLiveActiveAreasInCreationOrder) {
  engine::World world;
  auto place = [&](const char* name, float x, float r) -> Object& {
    auto o = Object::make(name);
    o->position = {x, 0, 0};
    o->add<engine::CircleArea>(r);
    return world.spawn(o);
  };
  place("far", 10, 0.5f);
  Object& off = place("off", 0.5f, 0.2f);
  place("near", 2.4f, 0.5f);  // its edge, at 1.9, is inside the square of 2
  place("wide", -30, 29);     // reaches to -1
  place("centre", 0, 0.1f);
  off.setActive(false);
  auto names = [&](float x) {
    std::vector<engine::Area*> found;
    world.areasNear({x, 0}, 2, found);
    std::vector<std::string> out;
    for (auto* a : found) out.push_back(a->object().name());
    return out;
  };
  EXPECT_EQ(names(0), (std::vector<std::string>{"near", "wide", "centre"}));
  // Moved and switched on between frames: found where it is now.
  off.setActive(true);
  off.position.x = 9;
  EXPECT_EQ(names(10), (std::vector<std::string>{"far", "off"}));
}

}  // namespace
