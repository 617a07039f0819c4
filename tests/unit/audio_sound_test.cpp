// The sound effects manager: its table, one-shot and delayed sounds, the push-sound loop, Stop,
// and the mute switch with its stored key across restarts.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "audio/the_sound_manager.hpp"
#include "engine/audio.hpp"
#include "managers_harness.hpp"

namespace {

using audio::TheSoundManager;
using core::SOUND;
using testing_managers::GameRun;

// The clip the push loop repeats; the loop tests count and time its starts.
constexpr const char* kPush = "Sounds/sfx_push";

// Spawns a manager without stepping the world. The sound table and the stored mute state are ready
// when this returns, and some tests read them before any frame has run.
TheSoundManager& spawnSoundManager(GameRun& run) {
  auto o = engine::Object::make("TheSoundManager");
  o->add<engine::AudioSource>();
  auto& manager = o->add<TheSoundManager>();
  run.world.spawn(o);
  return manager;
}

// Gives each test its own data folder and a manager that has been through its first frame.
class AudioSound : public testing::Test {
 protected:
  void SetUp() override {
    dir = testing_managers::freshDataDir();
    run = std::make_unique<GameRun>(dir);
    sound = &spawnSoundManager(*run);
    run->step();
  }
  std::filesystem::path dir;
  // Held by pointer so that a test can end the run and start another on the same folder.
  std::unique_ptr<GameRun> run;
  // Points into the current run, so it must not be used after run.reset(); a restarted run needs a
  // manager of its own.
  TheSoundManager* sound = nullptr;
};

TEST_F(AudioSound, TableHoldsEverySoundInValueOrderFromTheSoundsFolder) {
  // ASSERT rather than EXPECT, because the loop below indexes the list by enum value and would
  // read past the end of a shorter one.
  ASSERT_EQ(sound->LIST_SOUND.size(), static_cast<size_t>(core::enumCount<SOUND>()));
  for (int k = 0; k < core::enumCount<SOUND>(); ++k) {
    auto value = static_cast<SOUND>(k);
    EXPECT_EQ(sound->LIST_SOUND[static_cast<size_t>(k)].eSound, value);
    EXPECT_EQ(sound->LIST_SOUND[static_cast<size_t>(k)].auAudioClip.path,
              "Sounds/" + std::string(core::nameOf(value)));
  }
}

TEST(AudioSoundTable, AMissingRecordingLeavesAnEmptyEntryAndPlayingItIsHarmless) {
  auto dir = testing_managers::freshDataDir();
  auto content = dir / "content";
  std::filesystem::create_directories(content / "Sounds");
  // Four bytes are no playable recording, but the table only needs the file to be there. Its entry
  // holds the path without the extension.
  std::ofstream(content / "Sounds" / "ui_coin.wav") << "RIFF";
  GameRun run(dir);
  // The content root has to be set before the manager is spawned, since the table is built from it
  // at that point.
  run.world.resources().setRoots(content, std::nullopt);
  auto& sound = spawnSoundManager(run);
  ASSERT_EQ(sound.LIST_SOUND.size(), 16u);
  EXPECT_EQ(sound.LIST_SOUND[static_cast<size_t>(SOUND::ui_coin)].auAudioClip.path,
            "Sounds/ui_coin");
  EXPECT_TRUE(sound.LIST_SOUND[static_cast<size_t>(SOUND::ui_win)].auAudioClip.empty());
  sound.PlaySound(SOUND::ui_win);
  sound.PlaySound(SOUND::ui_coin);
  // Two calls but one start: the empty ui_win entry never reaches the audio device.
  EXPECT_EQ(run.audio.order.size(), 1u);
}

TEST_F(AudioSound, OneShotsOverlapAndLeaveTheSourcesOwnClipAlone) {
  sound->m_audioSource->clip = {"Sounds/ui_win"};
  sound->PlaySound(SOUND::ui_coin);
  sound->PlaySound(SOUND::ui_coin);
  auto starts = run->audio.startsOf("Sounds/ui_coin");
  ASSERT_EQ(starts.size(), 2u);
  for (auto& [id, v] : run->audio.voices) EXPECT_TRUE(v.playing) << v.path;
  // CheckPlayingSound answers from the source's own clip. ui_win is reported although nothing here
  // starts it, while the two coins sounding as one-shots are not.
  EXPECT_TRUE(sound->CheckPlayingSound(SOUND::ui_win));
  EXPECT_FALSE(sound->CheckPlayingSound(SOUND::ui_coin));
}

TEST_F(AudioSound, CheckPlayingSoundIsFalseWithoutAClip) {
  for (int k = 0; k < core::enumCount<SOUND>(); ++k)
    EXPECT_FALSE(sound->CheckPlayingSound(static_cast<SOUND>(k)));
}

TEST(AudioSoundRegistration, SoundsBeforeAManagerAreSkippedAndASecondCopyRemovesItself) {
  GameRun run(testing_managers::freshDataDir());
  TheSoundManager::Play(SOUND::ui_coin);  // no manager yet
  EXPECT_TRUE(run.audio.order.empty());
  auto& first = spawnSoundManager(run);
  // A Ref turns false when its object is removed, so it can be tested after the step, where a
  // plain reference would dangle.
  engine::Ref<TheSoundManager> second = &spawnSoundManager(run);
  run.step();
  EXPECT_EQ(TheSoundManager::Instance.get(), &first);
  EXPECT_FALSE(second);  // removed at the end of its first frame
  TheSoundManager::Play(SOUND::ui_coin);
  EXPECT_EQ(run.audio.startsOf("Sounds/ui_coin").size(), 1u);
}

TEST_F(AudioSound, PushLoopPlaysEveryHalfSecondWhileTheHookReels) {
  double t0 = run->world.time().time;
  sound->PlaySfxPull(true);
  // In 1.2 s the loop sounds at 0, 0.5 and 1.0; the next would be due at 1.5, after the loop is
  // turned off. The 2 s that follow show that it does not come.
  run->run(1.2f);
  sound->PlaySfxPull(false);
  run->run(2.0f);
  auto starts = run->audio.startsOf(kPush);
  ASSERT_EQ(starts.size(), 3u);
  const double expected[] = {0.0, 0.5, 1.0};
  // Sounds start on frame boundaries, so each may be off by up to a frame and a half.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(starts[i] - t0, expected[i], 1.5 * GameRun::kDt);
  EXPECT_FALSE(sound->bPlaying);
}

TEST_F(AudioSound, PushLoopHaltsWhilePausedAndStopsAfterAHundredSounds) {
  sound->PlaySfxPull(true);
  // The first sound plays at once, but the wait for the next one runs on scaled time, so 3 s at
  // scale 0 add nothing.
  run->world.time().timeScale = 0;
  run->run(3.0f);
  EXPECT_EQ(run->audio.startsOf(kPush).size(), 1u);
  run->world.time().timeScale = 1;
  // A hundred sounds half a second apart take about 50 s, so 60 s is enough to reach the limit and
  // show that the loop goes no further. The sound from before the pause counts towards it.
  run->run(60.0f);
  EXPECT_EQ(run->audio.startsOf(kPush).size(),
            static_cast<size_t>(TheSoundManager::kMaxPushSounds));
  EXPECT_TRUE(sound->bPlaying);  // wanted, but the loop has run out
}

TEST_F(AudioSound, StartingTheLoopAgainReplacesTheOneRunning) {
  sound->PlaySfxPull(true);
  run->run(0.25f);
  sound->PlaySfxPull(true);
  // Had the first loop lived on, its sounds at 0.5 and 1.0 would have made six in all.
  run->run(1.1f);
  sound->PlaySfxPull(false);
  // One sound at 0, then the second loop's at 0.25, 0.75, 1.25: never two at once.
  EXPECT_EQ(run->audio.startsOf(kPush).size(), 4u);
}

TEST_F(AudioSound, StopEndsThePushLoopAndDelayedSoundsButKeepsTheWish) {
  sound->PlaySfxPull(true);
  sound->PlaySound(SOUND::ui_win, 0.5f);
  // Stop comes at 0.2 s, before both the delayed ui_win and the loop's second sound, each due at
  // 0.5 s. Neither may turn up in the 2 s after it.
  run->run(0.2f);
  sound->Stop();
  run->run(2.0f);
  EXPECT_EQ(run->audio.startsOf(kPush).size(), 1u);
  EXPECT_TRUE(run->audio.startsOf("Sounds/ui_win").empty());
  EXPECT_TRUE(sound->bPlaying);
  for (auto& [id, v] : run->audio.voices) EXPECT_FALSE(v.playing) << v.path;
  // The loop can start again for the next catch.
  sound->PlaySfxPull(true);
  // No frame has run since the call, so the new loop's first sound starts inside PlaySfxPull
  // itself.
  EXPECT_EQ(run->audio.startsOf(kPush).size(), 2u);
}

TEST_F(AudioSound, DelayedSoundWaitsRealTimeEvenWhilePaused) {
  run->world.time().timeScale = 0;
  sound->PlaySound(SOUND::ui_fail, 0.5f);
  // The checks at 0.4 s and 0.6 s stand on either side of the 0.5 s delay. Unlike the push loop,
  // this wait ignores timeScale.
  run->run(0.4f);
  EXPECT_TRUE(run->audio.startsOf("Sounds/ui_fail").empty());
  run->run(0.2f);
  EXPECT_EQ(run->audio.startsOf("Sounds/ui_fail").size(), 1u);
}

TEST_F(AudioSound, FirstStartStoresOnAndMutedSoundsPlaySilently) {
  EXPECT_FALSE(sound->Mute());
  EXPECT_EQ(run->world.prefs().getString("Sound"), "on");
  sound->Mute(true);
  sound->PlaySound(SOUND::ui_coin);
  // A muted sound is still started, as a muted voice. The single entry also means that
  // voices.begin() below is that sound.
  ASSERT_EQ(run->audio.order.size(), 1u);
  EXPECT_TRUE(run->audio.voices.begin()->second.muted);
}

TEST_F(AudioSound, MuteIsStoredAtOnceAndSurvivesARestart) {
  sound->Mute(true);
  {
    // A second Prefs reads the file while the run is still alive, so "off" was written by Mute
    // itself and not when the run closed.
    engine::Prefs onDisk;
    onDisk.open(dir / "prefs.json");
    EXPECT_EQ(onDisk.getString("Sound"), "off");
  }
  // The old run must end before the next is built: assigning alone would construct the second
  // GameRun while the first still existed. From here `sound` is stale, hence `again`.
  run.reset();
  run = std::make_unique<GameRun>(dir);
  auto& again = spawnSoundManager(*run);
  EXPECT_TRUE(again.Mute());
  again.Mute(false);
  run.reset();
  run = std::make_unique<GameRun>(dir);
  EXPECT_FALSE(spawnSoundManager(*run).Mute());
}

TEST(AudioSoundPrefs, OnlyExactlyOffMutes) {
  const std::pair<const char*, bool> cases[] = {
      {"off", true}, {"on", false}, {"OFF", false}, {"", false}, {"off ", false}};
  for (auto [stored, muted] : cases) {
    auto dir = testing_managers::freshDataDir();
    {
      engine::Prefs prefs;
      prefs.open(dir / "prefs.json");
      prefs.setString("Sound", stored);
      // The value has to be on disk before GameRun is built on the same folder.
      prefs.save();
    }
    GameRun run(dir);
    EXPECT_EQ(spawnSoundManager(run).Mute(), muted) << '"' << stored << '"';
    // Spawning also rewrites the stored value in its exact form: "OFF" does not mute and is
    // replaced by "on".
    EXPECT_EQ(run.world.prefs().getString("Sound"), muted ? "off" : "on");
  }
}

}  // namespace
