// An ad card holds game time still while it covers the game, as a phone pauses the game under an
// ad, and lets it run again when it closes or goes away.

#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "services/overlay_cards.hpp"

namespace {

TEST(AdCardPause, HoldsGameTimeUntilClosed) {
  engine::World world;
  auto card = engine::Object::make("card");
  auto& ad = card->add<services::AdCard>();
  ad.fSeconds = 1;
  world.spawn(card);
  world.step(0.1f, 0.1f);
  EXPECT_EQ(world.time().timeScale, 0);
  double frozen = world.time().time;
  world.time().timeScale = 1;  // a scene change asks for normal time meanwhile
  world.step(0.1f, 0.1f);
  world.step(0.1f, 0.1f);
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_NEAR(world.time().time, frozen + 0.1, 1e-6);  // one frame slipped through, no more
  ad.Close();
  EXPECT_EQ(world.time().timeScale, 1);
  world.step(0.1f, 0.1f);
  EXPECT_EQ(world.time().timeScale, 1);
}

TEST(AdCardPause, ACardRemovedWithoutClosingLetsTimeRun) {
  engine::World world;
  auto card = engine::Object::make("card");
  card->add<services::AdCard>();
  engine::Object& live = world.spawn(card);
  world.step(0.1f, 0.1f);
  live.remove();
  world.step(0.1f, 0.1f);
  EXPECT_EQ(world.time().timeScale, 1);
}

}  // namespace
