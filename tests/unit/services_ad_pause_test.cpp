// An ad card holds game time still while it covers the game, as a phone pauses the game under an
// ad, and lets it run again when it closes or goes away; the back key closes it once it can be
// closed.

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

TEST(AdCardPause, TheBackKeyClosesACardOnlyWhenItCanBeClosed) {
  struct Case {
    services::AdCard::Kind kind;
    bool countdownOver;
    bool closes;
  };
  using K = services::AdCard::Kind;
  for (Case c : {Case{K::fullscreen, false, false}, Case{K::fullscreen, true, true},
                 Case{K::rewarded, false, true}}) {
    engine::World world;
    auto card = engine::Object::make("card");
    auto& close = card->child("buCloseAd");
    auto& button = close.add<engine::Button>();
    auto& ad = card->add<services::AdCard>();
    ad.eKind = c.kind;
    ad.fSeconds = 1;
    ad.buCloseAd = &button;
    world.spawn(card);
    for (int i = 0; i < (c.countdownOver ? 20 : 2); ++i) world.step(0.1f, 0.1f);
    bool closedWith = false, closedCalled = false;
    ad.onClosed = [&](bool completed) {
      closedCalled = true;
      closedWith = completed;
    };
    ad.Back();
    EXPECT_EQ(closedCalled, c.closes) << static_cast<int>(c.kind) << " " << c.countdownOver;
    if (closedCalled) {
      EXPECT_EQ(closedWith, c.countdownOver);
    }
  }
}

}  // namespace
