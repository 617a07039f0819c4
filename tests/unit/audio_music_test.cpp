// The music manager: a random track before the first frame, Play / PlayHard / Stop, and the mute
// switch that leaves the track running silently.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/music_manager.hpp"
#include "engine/audio.hpp"
#include "managers_harness.hpp"

namespace {

using audio::MusicManager;
using testing_managers::FakeAudio;
using testing_managers::GameRun;

// Spawns a manager with a looping source and `tracks` numbered clips. The list is filled before
// spawn() so that it is complete when the manager starts; 0 leaves it empty. The returned
// reference is good only while `run` lives.
MusicManager& spawnMusic(GameRun& run, int tracks = 3) {
  auto o = engine::Object::make("MusicManager");
  o->add<engine::AudioSource>().loop = true;
  auto& music = o->add<MusicManager>();
  for (int n = 1; n <= tracks; ++n)
    music.LIST_SOUND_TRACK.push_back({"Music/track_" + std::to_string(n)});
  run.world.spawn(o);
  return music;
}

/// The voices still playing.
std::vector<FakeAudio::Voice> playing(const FakeAudio& audio) {
  // The voices are copied, so a result shows one moment only; tests call this again after each
  // change.
  std::vector<FakeAudio::Voice> out;
  for (auto& [id, v] : audio.voices)
    if (v.playing) out.push_back(v);
  return out;
}

TEST(AudioMusic, StartsOneLoopingTrackBeforeTheFirstFrameAndStoresOn) {
  GameRun run(testing_managers::freshDataDir());
  auto& music = spawnMusic(run);
  // Spawning alone plays nothing; the track begins within the first step().
  EXPECT_TRUE(playing(run.audio).empty());
  run.step();
  auto now = playing(run.audio);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_TRUE(now[0].loop);
  // The draw is random, so only the start of the path can be checked: rfind with position 0
  // matches at the front or not at all.
  EXPECT_EQ(now[0].path.rfind("Music/track_", 0), 0u);
  EXPECT_FALSE(music.Mute());
  EXPECT_EQ(run.world.prefs().getString("Music"), "on");
}

TEST(AudioMusic, PlayWhilePlayingChangesNothingStopThenPlayDrawsAgain) {
  GameRun run(testing_managers::freshDataDir());
  auto& music = spawnMusic(run);
  run.step();
  music.Play();
  // `order` gains an entry for each voice started and keeps it after the voice stops. Still 1 here
  // means Play() started nothing, and 2 after Stop() and Play() means a new voice.
  EXPECT_EQ(run.audio.order.size(), 1u);
  music.Stop();
  EXPECT_TRUE(playing(run.audio).empty());
  music.Play();
  EXPECT_EQ(run.audio.order.size(), 2u);
  EXPECT_EQ(playing(run.audio).size(), 1u);
}

TEST(AudioMusic, PlayHardAlwaysRestartsAndDrawsEveryTrack) {
  GameRun run(testing_managers::freshDataDir());
  auto& music = spawnMusic(run);
  run.step();
  std::set<std::string> drawn;
  // With three tracks drawn evenly, the chance that 60 draws miss one is about 3 * (2/3)^60, less
  // than one in a billion, so the check for all three does not fail by bad luck.
  for (int i = 0; i < 60; ++i) {
    music.PlayHard();
    // Exactly one voice after each call shows that PlayHard ends the old track as it starts the
    // new one.
    ASSERT_EQ(playing(run.audio).size(), 1u);
    drawn.insert(playing(run.audio)[0].path);
  }
  // One start from the first step plus 60 from the loop.
  EXPECT_EQ(run.audio.order.size(), 61u);
  EXPECT_EQ(drawn.size(), 3u);
}

TEST(AudioMusic, MutingLeavesTheTrackRunningAndUnmutingDoesNotRestartIt) {
  GameRun run(testing_managers::freshDataDir());
  auto& music = spawnMusic(run);
  run.step();
  // The voice's id is kept so that the checks below follow this same voice and would notice a
  // replacement.
  int voice = run.audio.order.back();
  music.Mute(true);
  EXPECT_TRUE(run.audio.voices[voice].playing);
  EXPECT_TRUE(run.audio.voices[voice].muted);
  EXPECT_EQ(run.world.prefs().getString("Music"), "off");
  music.Play();  // still playing, silently: nothing new
  music.Mute(false);
  EXPECT_EQ(run.audio.order.size(), 1u);
  EXPECT_TRUE(run.audio.voices[voice].playing);
  EXPECT_FALSE(run.audio.voices[voice].muted);
}

TEST(AudioMusic, AMutedMusicStartsSilentlyAfterARestart) {
  auto dir = testing_managers::freshDataDir();
  {
    // The inner scope ends the first run before the second opens the same folder, so the muted
    // state can only arrive through what was stored there.
    GameRun run(dir);
    spawnMusic(run);
    run.step();
    MusicManager::Instance->Mute(true);
  }
  GameRun run(dir);
  auto& music = spawnMusic(run);
  run.step();
  EXPECT_TRUE(music.Mute());
  auto now = playing(run.audio);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_TRUE(now[0].muted);
}

TEST(AudioMusic, NoTracksMeansNoMusicAndNoCrash) {
  GameRun run(testing_managers::freshDataDir());
  auto& music = spawnMusic(run, 0);
  run.step();
  music.PlayHard();
  // Neither the automatic start nor PlayHard may draw from an empty list, so no voice is ever
  // started.
  EXPECT_TRUE(run.audio.order.empty());
}

}  // namespace
