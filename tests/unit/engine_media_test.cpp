// The animation state holder and audio sources, through a world stepped by hand and a fake
// audio device that records what it is asked to do.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio.hpp"
#include "engine/graphics.hpp"
#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::World;

// The numbers in a state are its frames per second and whether it loops. At 2 frames per second a
// picture lasts 0.5 s, or 30 steps of 1/60 s, so the 31st step is clearly past the change.
TEST(EngineAnimator, ShowsTheFramesOfTheStateOfItsParameter) {
  World world;
  auto o = Object::make("winch");
  auto& sprite = o->add<engine::Sprite>();
  auto& anim = o->add<engine::Animator>();
  anim.addState(0, {{"idle_0", "idle_1"}, 2, true});
  anim.addState(1, {{"push_0", "push_1", "push_2"}, 10, false});
  world.spawn(o);
  EXPECT_EQ(sprite.picture, "idle_0") << "the state of the parameter's value 0 shows at once";
  for (int i = 0; i < 31; ++i) world.step(1 / 60.f, 1 / 60.f);  // just over half a second
  EXPECT_EQ(sprite.picture, "idle_1");
  // 61 steps in all are just over 1 s, the length of both frames, so the loop is back at its
  // first.
  for (int i = 0; i < 30; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(sprite.picture, "idle_0") << "a looping state starts over";

  // The picture changes inside setInteger(), with no step needed.
  anim.setInteger("AnimationState", 1);
  EXPECT_EQ(anim.getInteger("AnimationState"), 1);
  EXPECT_EQ(sprite.picture, "push_0") << "a new state starts from its first frame";
  // One second at 10 frames per second would be ten frames; the state has three, so it has been
  // resting on the last since 0.2 s.
  for (int i = 0; i < 60; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(sprite.picture, "push_2") << "a state that does not loop stays on its last frame";

  // Setting the same value again does not restart the state.
  anim.setInteger("AnimationState", 1);
  EXPECT_EQ(sprite.picture, "push_2");
  // A value with no state keeps the picture it has.
  anim.setInteger("AnimationState", 7);
  // The step shows that the unmatched value leaves the picture alone during updates too, not only
  // at the moment it is set.
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(sprite.picture, "push_2");
  // A parameter that was never set reads as 0.
  EXPECT_EQ(anim.getInteger("Other"), 0);
}

TEST(EngineAnimator, FramesHaltAtTimeScaleZero) {
  World world;
  auto o = Object::make("claw");
  auto& sprite = o->add<engine::Sprite>();
  auto& anim = o->add<engine::Animator>();
  anim.addState(0, {{"a", "b"}, 4, true});
  world.spawn(o);
  // Set after spawning, when the first frame is already showing.
  world.time().timeScale = 0;
  for (int i = 0; i < 120; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(sprite.picture, "a");
}

// Records voices: which clip, looping, muted, and whether stopped.
class FakeAudio : public engine::AudioDevice {
 public:
  struct Voice {
    std::string clip;
    bool loop, muted, playing = true;
  };
  int play(const engine::AudioClip& clip, bool loop, bool muted, float) override {
    // 0 stands for no voice. Real voices are numbered from 1, so the two cannot be confused.
    if (clip.empty()) return 0;
    voices[next] = {clip.path, loop, muted};
    return next++;
  }
  // The voice is only marked as stopped and stays in the map, so a test can still inspect it.
  void stop(int voice) override { voices[voice].playing = false; }
  void setMuted(int voice, bool muted) override { voices[voice].muted = muted; }
  bool isPlaying(int voice) const override {
    // Looks the voice up without operator[], which would add an entry for an unknown number and
    // cannot be used in a const method.
    auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
  }
  float length(const engine::AudioClip&) override { return 1; }
  int playing() const {
    int n = 0;
    for (auto& [id, v] : voices) n += v.playing;
    return n;
  }
  std::map<int, Voice> voices;
  int next = 1;
};

// Voices are numbered in the order they are played: 1 and 2 are the one-shots, 3 the first play()
// and 4 the second.
TEST(EngineAudioSource, OneShotsOverlapPlayReplacesAndStopEndsAll) {
  World world;
  FakeAudio audio;
  world.setAudio(&audio);
  auto o = Object::make("TheSoundManager");
  auto& src = o->add<engine::AudioSource>();
  world.spawn(o);
  EXPECT_FALSE(src.isPlaying());
  src.playOneShot({"Sounds/ui_coin"});
  src.playOneShot({"Sounds/ui_coin"});
  EXPECT_EQ(audio.playing(), 2) << "one-shots overlap";
  src.clip = {"Music/track_1"};
  src.loop = true;
  src.play();
  src.play();  // from the start: the old voice stops
  // Voices 1, 2 and 4 are left: the second play() stopped voice 3 but did not touch the one-shots.
  EXPECT_EQ(audio.playing(), 3);
  EXPECT_TRUE(audio.voices[4].loop);
  EXPECT_TRUE(src.isPlaying());
  src.stop();
  EXPECT_EQ(audio.playing(), 0);
  EXPECT_FALSE(src.isPlaying());
  src.playOneShot({""});  // an empty clip plays nothing
  EXPECT_FALSE(src.isPlaying());
  // The name is what follows the last slash, or the whole path if there is none.
  EXPECT_EQ(engine::AudioClip{"Sounds/sfx_push"}.name(), "sfx_push");
  EXPECT_EQ(engine::AudioClip{"plain"}.name(), "plain");
}

// Voice 1 is the clip, voice 2 a one-shot already running and voice 3 a one-shot begun while
// muted. The mute belongs to the source, so it reaches the first two at once and is passed on to
// the third when it starts.
TEST(EngineAudioSource, MuteReachesPlayingAndLaterVoicesAndRemovalStops) {
  World world;
  FakeAudio audio;
  world.setAudio(&audio);
  auto o = Object::make("MusicManager");
  auto& src = o->add<engine::AudioSource>();
  Object& live = world.spawn(o);
  src.clip = {"Music/track_2"};
  src.play();
  src.playOneShot({"Sounds/ui_win"});
  src.setMute(true);
  EXPECT_TRUE(src.mute());
  EXPECT_TRUE(audio.voices[1].muted);
  EXPECT_TRUE(audio.voices[2].muted);
  EXPECT_TRUE(src.isPlaying()) << "muting does not stop";
  src.playOneShot({"Sounds/ui_coin"});
  EXPECT_TRUE(audio.voices[3].muted);
  src.setMute(false);
  EXPECT_FALSE(audio.voices[1].muted);
  live.remove();
  // Removal waits for the end of the frame, so the voices stop only after this step.
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(audio.playing(), 0) << "a removed source leaves nothing playing";
}

}  // namespace
