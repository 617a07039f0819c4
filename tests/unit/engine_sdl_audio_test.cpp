// The SDL_mixer device on the silent driver: voices overlap, mute keeps them playing, lengths
// match the files, a sound effect packed as Ogg Vorbis is still an effect (not music), a missing
// sound is silence with one log line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card on test machines
    world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
    audio = std::make_unique<sdl::SdlAudio>(world.resources());
    ASSERT_TRUE(audio->isOpen());
  }
  void TearDown() override { audio.reset(); }
  World world;
  std::vector<std::string> lines;
  log::Listener listener{[this](log::Level, std::string_view text) { lines.emplace_back(text); }};
  std::unique_ptr<sdl::SdlAudio> audio;
};

TEST_F(SdlAudioTest, LengthsAgreeWithTheWaveFiles) {
  HeadlessAudio reference(world.resources(), &world.time().realTime);
  for (const char* name : {"Sounds/ui_coin", "Sounds/sfx_explosion", "Sounds/sfx_push"}) {
    SCOPED_TRACE(name);
    float want = reference.length({name});
    // Without this check two lengths of 0 would agree and the comparison would prove nothing.
    ASSERT_GT(want, 0);
    EXPECT_NEAR(audio->length({name}), want, 0.01f);
  }
}

TEST_F(SdlAudioTest, OneShotsOverlapAndStopAlone) {
  AudioClip clip{"Sounds/sfx_explosion"};
  int a = audio->play(clip, false, false, 1);
  // The same clip again must give a second voice with its own id; 0 is the answer when nothing
  // plays.
  int b = audio->play(clip, false, false, 1);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));
  audio->stop(a);
  EXPECT_FALSE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));
  audio->stop(a);  // twice is harmless
  audio->stop(12345);
  EXPECT_FALSE(audio->isPlaying(0));
}

TEST_F(SdlAudioTest, ManyVoicesAtOnceStillPlay) {
  std::vector<int> voices;
  // Far more than SDL_mixer's default of 8 channels, so the check fails if voices are refused or
  // cut off once those are used up.
  for (int i = 0; i < 40; ++i) voices.push_back(audio->play({"Sounds/ui_coin"}, true, false, 1));
  EXPECT_TRUE(
      std::all_of(voices.begin(), voices.end(), [&](int v) { return audio->isPlaying(v); }));
}

TEST_F(SdlAudioTest, MuteKeepsTheVoicePlaying) {
  int v = audio->play({"Sounds/sfx_push"}, true, true, 1);
  ASSERT_NE(v, 0);
  EXPECT_TRUE(audio->isPlaying(v));
  // Switches both ways and ends muted, so the voice has to survive each change.
  audio->setMuted(v, false);
  audio->setMuted(v, true);
  EXPECT_TRUE(audio->isPlaying(v));
  audio->stop(v);
  EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(SdlAudioTest, ASoundEffectWithOnlyAnOggFileIsAnEffectNotMusic) {
  // The browser's content has its effects as .ogg only. Taken for music, a second start would
  // cut the first (one music voice) and the length would be the stream's.
  HeadlessAudio reference(world.resources(), &world.time().realTime);
  const float wavLength = reference.length({"Sounds/sfx_explosion"});
  world.resources().setRoots(std::string(TARNWICK_FIXTURES) + "/sounds_ogg", std::nullopt);
  AudioClip clip{"Sounds/sfx_explosion"};
  int a = audio->play(clip, false, false, 1);
  int b = audio->play(clip, false, false, 1);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_TRUE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));
  EXPECT_NEAR(audio->length(clip), wavLength, 0.02f);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SdlAudioTest, MissingSoundIsSilenceWithOneLogLine) {
  for (int i = 0; i < 3; ++i) {
    // Three rounds of play() and length() make six requests for the same name, yet one line is
    // expected: both calls share the report.
    EXPECT_EQ(audio->play({"Sounds/no_such_sound"}, false, false, 1), 0);
    EXPECT_EQ(audio->length({"Sounds/no_such_sound"}), 0);
  }
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("no_such_sound") != std::string::npos; }),
            1);
  EXPECT_EQ(audio->play({""}, false, false, 1), 0);
}

}  // namespace
