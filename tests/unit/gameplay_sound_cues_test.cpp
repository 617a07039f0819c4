// Visual cues for the sounds: nothing unless asked for; then a flash at a TNT blast, the
// countdown beating once a second through its last ten seconds (held large under reduced
// motion), and a star over a rich catch.

#include <gtest/gtest.h>

#include "core/event_bus.hpp"
#include "gameplay/sound_cues.hpp"
#include "gameplay_harness.hpp"

namespace {

using testing_gameplay::GameplayRun;

TEST(SoundCues, ABlastFlashesOnlyWhenCuesAreOn) {
  for (bool cues : {false, true}) {
    SCOPED_TRACE(cues);
    GameplayRun run;
    run.world.soundCues = cues;
    run.startLevel(1);
    run.beginPlay();
    core::ThEventManager::PostEvent_OnTntExplosion(engine::Vec2{0, -2});
    run.step();
    EXPECT_EQ(run.count("CueMark"), cues ? 1u : 0u);
    run.run(1.0f);
    EXPECT_EQ(run.count("CueMark"), 0u);  // gone again
  }
}

TEST(SoundCues, TheCountdownBeatsThroughItsLastTenSeconds) {
  struct Case {
    bool cues, reduced;
    float left;
    float scale;  // of the timer text, at that moment
  } cases[] = {
      {true, false, 12.0f, 1.0f},  // not yet
      {true, false, 5.0f, 1.25f},  // on the beat
      {true, false, 5.5f, 1.0f},   // between beats
      {true, true, 5.5f, 1.25f},   // held large, not beating
      {false, false, 5.0f, 1.0f},  // cues off
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cues << " " << c.reduced << " " << c.left);
    GameplayRun run;
    run.world.soundCues = c.cues;
    run.world.reducedMotion = c.reduced;
    run.startLevel(1);
    run.beginPlay();
    auto& g = run.game();
    g.fCurrentTime = c.left + GameplayRun::kDt;  // one frame counts it down to `left`
    run.step();
    EXPECT_NEAR(g.m_SliderOfTime.txtTime->object().scale.x, c.scale, 0.02f);
  }
}

}  // namespace
