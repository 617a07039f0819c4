// A modal canvas takes the back key: its handler runs on the release and nothing else sees it.

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

struct BackWatcher : Component {
  int seen = 0;
  void onUpdate() override { seen += world().input().backUp; }
};

TEST(EngineModalBack, TheTopmostModalCanvasTakesTheBackKey) {
  World world;
  auto scene = Object::make("scene");
  scene->add<Canvas>();
  auto& watcher = scene->add<BackWatcher>();
  world.spawn(scene);
  world.step(0.016f, 0.016f);

  auto press = [&] {
    world.input().backDown = true;
    world.step(0.016f, 0.016f);
    world.input().backUp = true;
    world.step(0.016f, 0.016f);
  };
  press();
  EXPECT_EQ(watcher.seen, 1);  // no modal canvas: the scene sees it

  int low = 0, high = 0;
  auto modal = [&](int order, int& count) {
    auto o = Object::make("modal");
    auto& c = o->add<Canvas>();
    c.order = order;
    c.onBack = [&count] { ++count; };
    return &world.spawn(o);
  };
  modal(10, low);
  Object* top = modal(20, high);
  press();
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(watcher.seen, 1);

  top->setActive(false);
  press();
  EXPECT_EQ(low, 1);
  EXPECT_EQ(watcher.seen, 1);
}

}  // namespace
