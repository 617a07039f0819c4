#pragma once
// TheSoundManager: the game's short sound effects. One long-lived manager on an object that
// survives scene changes plays every effect as a one-shot on its own source, so effects overlap
// freely, and runs the push sound that repeats while the hook reels an item in.
//
// Everyone reaches it through TheSoundManager::Instance (or TheSoundManager::Play, which skips
// the sound when no manager exists yet). The mute switch lives in the prefs store under "Sound"
// ("off" = muted; anything else, a missing key included, = on) and is written on every change.
//
// Trace: `sound` {sound} for each effect played (muted ones too: they play silently),
// `sound.stop` when the manager stops, `mute` {what: "sound", on} when the switch is written.

#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace audio {

class TheSoundManager : public engine::Component {
 public:
  using SOUND = core::SOUND;

  /// One row of the sound table.
  struct SOUND_CONFIG {
    SOUND eSound = SOUND::ui_click_back;
    /// Its recording; empty when the recording was missing.
    engine::AudioClip auAudioClip;
  };

  /// The one manager; empty before start-up and once its object is removed.
  static engine::Ref<TheSoundManager> Instance;

  /// The sound source on the manager's own object (found on creation).
  engine::Ref<engine::AudioSource> m_audioSource;
  /// The sound table: entry k is the sound of value k (16 entries), filled on creation.
  std::vector<SOUND_CONFIG> LIST_SOUND;
  /// Seconds of scaled time between two push sounds.
  float _wait = 0.5f;
  /// The push-sound loop is wanted.
  bool bPlaying = false;
  /// Most push sounds one loop plays (then it ends even if still wanted).
  static constexpr int kMaxPushSounds = 100;

  /// Plays `_sound` once, at once, over whatever already plays. Nothing without a registered
  /// manager or without a recording for that position.
  void PlaySound(SOUND _sound);
  /// Plays `_sound` after `_timeDelay` seconds of real time (the time scale does not matter).
  /// Stop() cancels it.
  void PlaySound(SOUND _sound, float _timeDelay);
  /// Ends every sound under way and every routine of the manager (push loop, delayed sounds).
  /// bPlaying keeps its value.
  void Stop();
  /// The effects' mute switch: reading gives the source's mute flag; writing sets it, stores
  /// "off"/"on" under "Sound" and saves the prefs store at once.
  bool Mute() const;
  void Mute(bool muted);
  /// Starts (true) or ends (false) the push-sound loop: `sfx_push` at once, then every _wait
  /// seconds of scaled time while wanted, at most kMaxPushSounds times. Ending is immediate: no
  /// push sound follows. Starting again replaces a loop still running.
  void PlaySfxPull(bool _play);
  /// Whether the source's own clip is the recording of `_sound` (by name).
  bool CheckPlayingSound(SOUND _sound) const;
  /// Rebuilds LIST_SOUND from "Sounds/<name>" for every value in order; a missing recording
  /// gives an entry without a clip (and a log line).
  void AutoUpdateSoundToList();

  /// Plays `_sound` through the registered manager; nothing if there is none yet.
  static void Play(SOUND _sound);

  void onCreate() override;

 private:
  engine::Routine IePlaySound(SOUND _sound, float _timeDelay);
  engine::Routine IeSfxPull(unsigned loop);

  unsigned pullLoop_ = 0;  // identifies the push loop that is wanted; a newer one ends older ones
};

}  // namespace audio
