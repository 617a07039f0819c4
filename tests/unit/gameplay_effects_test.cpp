// Field effects on their own: the thrown bomb, the swimmer, the timed life and the gliding text.

#include <gtest/gtest.h>

#include <cmath>

#include "core/event_bus.hpp"
#include "engine/areas.hpp"
#include "engine/graphics.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/field_feel.hpp"

namespace {

using engine::Object;
using engine::World;
using gameplay::Module_FishingMove;
using gameplay::TextCoinEffect;
using gameplay::TheBomb;
using gameplay::TimeLife;

// A fixed frame of 0.02 seconds, so that frame counts can be worked out by hand: 25 frames make
// half a second.
constexpr float kDt = 1.0f / 50.0f;

struct BombListener {
  int hits = 0;
  void onHit() { ++hits; }
};

TEST(GameplayEffects, ABombReachesAStillTargetFiveUnitsAwayInHalfASecondAndGoesOffOnce) {
  World world;
  BombListener listener;
  // The event list is shared by the whole program and keeps a pointer to this local listener, so
  // the test has to empty it before returning; ClearAll at the end does that.
  core::ThEventManager::OnPlayerBombExplosion +=
      core::ThEventManager::GameEvent(&listener, &BombListener::onHit);
  auto& target = world.spawn(Object::make("Holder"));
  target.position = {0, 3, 0};
  auto bombTree = Object::make("TheBomb");
  auto& bomb = bombTree->add<TheBomb>();
  world.spawn(bombTree);
  bomb.SetBomb({0, -2}, &target);
  EXPECT_FLOAT_EQ(bomb.object().position.y, -2.0f);
  int frames = 0;
  // The bomb removes itself on arrival, which ends the loop. The limit of 100 frames turns a bomb
  // that never arrives into a failed count instead of a hang.
  while (world.findAll("TheBomb").size() == 1 && frames < 100) {
    world.step(kDt, kDt);
    ++frames;
  }
  // From y = -2 to y = 3 at 0.2 units a frame: 5 / 0.2 = 25.
  EXPECT_EQ(frames, 25);  // 0.5 s of frame time at 10 units a second
  EXPECT_EQ(listener.hits, 1);
  world.step(kDt, kDt);
  EXPECT_EQ(listener.hits, 1);
  core::ThEventManager::ClearAll();
}

TEST(GameplayEffects, ABombFollowsAMovingTarget) {
  World world;
  auto& target = world.spawn(Object::make("Holder"));
  auto bombTree = Object::make("TheBomb");
  auto& bomb = bombTree->add<TheBomb>();
  world.spawn(bombTree);
  bomb.SetBomb({0, 0}, &target);
  // Moved after SetBomb, so a bomb that had stored the target's place instead of the target would
  // stay at the origin.
  target.position = {3, 0, 0};
  world.step(kDt, kDt);
  EXPECT_NEAR(bomb.object().position.x, 0.2f, 1e-5);
  target.position = {0, 3, 0};
  world.step(kDt, kDt);
  // Straight toward the target where it is now.
  engine::Vec3 expected = engine::moveTowards({0.2f, 0, 0}, {0, 3, 0}, 10 * kDt);
  EXPECT_NEAR(bomb.object().position.x, expected.x, 1e-5);
  EXPECT_NEAR(bomb.object().position.y, expected.y, 1e-5);
  core::ThEventManager::ClearAll();
}

TEST(GameplayEffects, ASwimmerSetsOutAtAWholeHeightFacingItsWay) {
  // Direction, height and speed are drawn at random; several fixed seeds try different draws and
  // still give the same result on each run.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    World world;
    world.random().reseed(seed);
    auto fish = Object::make("Fish");
    fish->add<engine::Sprite>();
    auto& swim = fish->add<Module_FishingMove>();
    world.spawn(fish);
    world.step(kDt, kDt);
    Object& o = swim.object();
    bool left = swim._newPosition.x < 0;
    // The goal lies 10 units to one side, and its sign alone decides the turn and the flip checked
    // below.
    EXPECT_FLOAT_EQ(std::abs(swim._newPosition.x), 10.0f);
    EXPECT_EQ(swim._newPosition.y, std::round(swim._newPosition.y));
    EXPECT_GE(swim._newPosition.y, -5);
    EXPECT_LE(swim._newPosition.y, 4);
    EXPECT_FLOAT_EQ(o.euler.y, left ? 180.0f : 0.0f);
    EXPECT_EQ(o.get<engine::Sprite>()->flipX, left);
    EXPECT_GE(swim._speed, 1.6f);
    EXPECT_LE(swim._speed, 2.0f);
    // The swimmer starts at the origin, so its distance from there is one frame's swim: between
    // 0.032 and 0.04 units.
    EXPECT_NEAR((o.position - engine::Vec3{}).length(), swim._speed * kDt, 1e-5);
  }
}

TEST(GameplayEffects, TouchingAWallSetsTheNextHeading) {
  World world;
  auto fish = Object::make("Fish");
  fish->add<engine::Sprite>();
  fish->add<engine::CircleArea>(0.2f);
  auto& swim = fish->add<Module_FishingMove>();
  world.spawn(fish);
  auto right = Object::make("Right");
  right->add<engine::BoxArea>(engine::Vec2{0.5f, 20});
  right->position = {5, 0, 0};
  auto left = Object::make("Left");
  left->add<engine::BoxArea>(engine::Vec2{0.5f, 20});
  left->position = {-5, 0, 0};
  world.spawn(right);
  world.spawn(left);
  // The first frame draws a heading of its own, so the one this test wants can only be set
  // afterwards.
  world.step(kDt, kDt);
  Object& o = swim.object();
  // Head right first, whatever was drawn, and swim into the right wall.
  swim._newPosition = {10, 0, 0};
  o.euler = {};
  // 200 frames are 4 seconds. Even at the slowest speed of 1.6 that covers 6.4 units, more than
  // the 5 to the wall.
  for (int i = 0; i < 200 && swim._newPosition.x > 0; ++i) world.step(kDt, kDt);
  EXPECT_FLOAT_EQ(swim._newPosition.x, -10.0f);
  EXPECT_FLOAT_EQ(o.euler.y, 180.0f);
  EXPECT_GE(swim._newPosition.y, -5.0f);
  EXPECT_LE(swim._newPosition.y, 2.1f);
  // Still heading left after the turn, until the left wall sends it right again.
  for (int i = 0; i < 800 && swim._newPosition.x < 0; ++i) {
    world.step(kDt, kDt);
    // Asked again after the step, because that very step may have touched the left wall and turned
    // the swimmer.
    if (swim._newPosition.x < 0) {
      EXPECT_FLOAT_EQ(o.euler.y, 180.0f);
    }
  }
  EXPECT_FLOAT_EQ(swim._newPosition.x, 10.0f);
  EXPECT_FLOAT_EQ(o.euler.y, 0.0f);
  EXPECT_FALSE(o.get<engine::Sprite>()->flipX);
}

TEST(GameplayEffects, TimedLifeSwitchesOffOrRemoves) {
  World world;
  // A frame step that floats hold exactly, so the count is exact too.
  constexpr float dt = 1.0f / 64;
  auto tree = Object::make("Effect");
  auto& life = tree->add<TimeLife>();
  life.eType = gameplay::TYPE::Active;
  life.fTimeLife = 1.5f;
  world.spawn(tree);
  Object& o = life.object();
  // Steps until the condition holds and gives the number of frames; a life that never ends gives
  // 500 and fails the comparison.
  auto framesUntil = [&](auto done) {
    int n = 0;
    while (!done() && n < 500) {
      world.step(dt, dt);
      ++n;
    }
    return n;
  };
  // 1.5 seconds times 64 frames a second.
  EXPECT_EQ(framesUntil([&] { return !o.activeSelf(); }), 96);
  o.setActive(true);
  EXPECT_EQ(framesUntil([&] { return !o.activeSelf(); }), 96);  // a fresh count

  auto gone = Object::make("Gone");
  auto& removing = gone->add<TimeLife>();
  removing.eType = gameplay::TYPE::Destroy;
  removing.fTimeLife = 0.2f;  // 12.8 frames: gone in the 13th
  world.spawn(gone);
  EXPECT_EQ(framesUntil([&] { return world.findAll("Gone").empty(); }), 13);
}

TEST(GameplayEffects, GlidingTextSlowsFadesAndEnds) {
  World world;
  auto near = Object::make("Near");
  near->position = {0.05f, 0, 0};
  near->add<engine::Text>();
  auto& a = near->add<TextCoinEffect>();
  a._endPosition = {0, 0, 0};
  world.spawn(near);
  world.step(kDt, kDt);
  EXPECT_TRUE(world.findAll("Near").empty());  // already within 0.1: gone in its first frame

  auto far = Object::make("Far");
  far->position = {0, 0, 0};
  auto& text = far->add<engine::Text>();
  auto& glide = far->add<TextCoinEffect>();
  glide._endPosition = {0, 10, 0};
  // Chosen so that the whole way of 10 divided by _distance is a quarter turn: the sine, and with
  // it the opacity, begins at 1 and falls to 0 at the end.
  glide._distance = 10 / (3.14159265f / 2);
  world.spawn(far);
  world.step(kDt, kDt);
  Object& o = glide.object();
  EXPECT_NEAR(o.position.y, 10 * 3 * kDt, 1e-4);  // 3 × frame time of the way
  EXPECT_NEAR(text.color.a, std::sin((10 - o.position.y) / glide._distance), 1e-5);
  // After the first frame 9.4 units remain, and sin(9.4 / 6.37) is still about 0.996.
  EXPECT_GT(text.color.a, 0.9f);
  float lastStep = o.position.y;
  float lastAlpha = text.color.a;
  for (int i = 0; i < 10; ++i) {
    float before = o.position.y;
    world.step(kDt, kDt);
    // Each frame covers 6 percent of what is left, so the steps shrink: 0.6 first, then 0.564.
    EXPECT_LT(o.position.y - before, lastStep + 1e-6);  // slowing down
    EXPECT_LT(text.color.a, lastAlpha);                 // fading
    lastStep = o.position.y - before;
    lastAlpha = text.color.a;
  }
  // The text ends within 0.1 of its goal, after roughly 75 frames in all, so 500 is only a guard
  // against a text that never arrives.
  for (int i = 0; i < 500 && !world.findAll("Far").empty(); ++i) world.step(kDt, kDt);
  EXPECT_TRUE(world.findAll("Far").empty());
}

TEST(GameplayEffects, ATntBlastShakesTheViewBrieflyUnlessMotionIsReduced) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    World world;
    world.reducedMotion = reduced;
    auto holder = Object::make("MainCode_Gameplay");
    holder->add<gameplay::ScreenShake>();
    world.spawn(holder);
    // The component gets a frame to start up before the event is posted.
    world.step(kDt, kDt);
    core::ThEventManager::PostEvent_OnTntExplosion({0, -1});
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
      world.step(kDt, kDt);
      const auto p = world.camera().position;
      // The offset is turned into screen pixels and the largest one kept, since a single frame of
      // the shake may happen to lie near the centre.
      furthest = std::max(furthest, std::hypot(p.x, p.y) * world.camera().pixelsPerUnit());
    }
    if (reduced) {
      EXPECT_EQ(furthest, 0.0f);
    } else {
      EXPECT_GT(furthest, 1.0f);  // a few pixels, never more than the shake's size
      EXPECT_LE(furthest, 6.0f);
    }
    // With the ten frames above this makes 0.7 seconds. The camera must then be at exactly zero,
    // so that repeated blasts cannot leave it displaced.
    for (int i = 0; i < 25; ++i) world.step(kDt, kDt);  // past the shake: back at rest
    EXPECT_EQ(world.camera().position.x, 0.0f);
    EXPECT_EQ(world.camera().position.y, 0.0f);
    // Inside the loop, because each round's world and its listeners go away while the shared event
    // list stays.
    core::ThEventManager::ClearAll();
  }
}

TEST(GameplayEffects, SparklesFlyUnlessMotionIsReducedAndBurstsEndByThemselves) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    World world;
    world.reducedMotion = reduced;
    gameplay::spawnSparkles(world, {0, 0, 0});
    gameplay::spawnDust(world, {1, 0, 0});
    world.step(kDt, kDt);
    // Reduced motion drops the sparkles but keeps the dust, which leaves one burst instead of two.
    EXPECT_EQ(world.findAll("SpeckBurst").size(), reduced ? 1u : 2u);
    EXPECT_FALSE(world.findAll("speck").empty());
    // 60 more frames, 1.2 seconds, after which each burst has to have removed itself.
    for (int i = 0; i < 60; ++i) world.step(kDt, kDt);
    EXPECT_TRUE(world.findAll("SpeckBurst").empty());
  }
}

}  // namespace
