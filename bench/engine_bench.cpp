// Per-frame cost of the engine without drawing: a field of 200 objects, 40 of them with trigger
// areas that move and touch, plus the same field with every object running a routine.
// Budget: the busiest level's game logic at most 20 µs a frame.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/areas.hpp"
#include "engine/graphics.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;

// Drifts back and forth along x, like a swimming fish or a swinging hook.
struct Drifter : engine::ContactListener {
  float phase = 0, speed = 1;
  int contacts = 0;
  void onUpdate() override {
    phase += world().time().deltaTime * speed;
    object().position.x = 2.5f * std::sin(phase);
  }
  void onContact(Object&) override { ++contacts; }
};

// Blinks on a routine: waits a scaled interval, changes its sprite's order, again.
struct Blinker : engine::Component {
  engine::Routine blink() {
    for (;;) {
      co_await engine::waitSeconds(0.25f);
      if (auto* s = object().get<engine::Sprite>()) s->order ^= 1;
    }
  }
  void onActivate() override { startRoutine(blink()); }
};

void buildField(engine::World& world, bool withRoutines) {
  for (int i = 0; i < 200; ++i) {
    auto o = Object::make("item" + std::to_string(i));
    o->position = {-2.5f + (i % 20) * 0.25f, -4.0f + (i / 20) * 0.8f, 0};
    o->add<engine::Sprite>().picture = "1_Sprites/Items/gold_1";
    if (i % 5 == 0) {  // 40 areas: circles and boxes, half of them moving
      if (i % 10 == 0)
        o->add<engine::CircleArea>(0.3f);
      else
        o->add<engine::BoxArea>(engine::Vec2{0.5f, 0.4f});
      auto& d = o->add<Drifter>();
      d.phase = static_cast<float>(i);
      d.speed = (i % 2) ? 0.0f : 1.5f;
    }
    if (withRoutines) o->add<Blinker>();
    world.spawn(o);
  }
}

void BM_Frame200Objects40Areas(benchmark::State& state) {
  engine::World world;
  buildField(world, false);
  world.step(1 / 60.f, 1 / 60.f);
  for (auto _ : state) world.step(1 / 60.f, 1 / 60.f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame200Objects40Areas)->Unit(benchmark::kMicrosecond);

void BM_Frame200Objects40AreasWithRoutines(benchmark::State& state) {
  engine::World world;
  buildField(world, true);
  world.step(1 / 60.f, 1 / 60.f);
  for (auto _ : state) world.step(1 / 60.f, 1 / 60.f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame200Objects40AreasWithRoutines)->Unit(benchmark::kMicrosecond);

// Building and removing a whole field: what a level load or scene change costs the engine.
void BM_SpawnAndRemoveField(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    buildField(world, false);
    for (auto& r : world.roots()) r->remove();
    world.step(1 / 60.f, 1 / 60.f);
  }
}
BENCHMARK(BM_SpawnAndRemoveField)->Unit(benchmark::kMicrosecond);

}  // namespace
