#pragma once
// MusicManager: the background music, one track at a time, drawn at random from
// LIST_SOUND_TRACK. A long-lived manager on an object that survives scene changes; it applies
// its stored switch and starts a track before its first frame.
//
// The mute switch lives in the prefs store under "Music" ("off" = muted). Muting leaves the track
// running silently, so unmuting brings it back where it is.
//
// Trace: `music.play` {track} when a track starts, `music.stop` when stopped, `mute`
// {what: "music", on} when the switch is written.

#include <vector>

#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"

namespace audio {

class MusicManager : public engine::Component {
 public:
  /// The one manager; empty before start-up and once its object is removed.
  static engine::Ref<MusicManager> Instance;

  /// The sound source on the manager's own object (found on creation).
  engine::Ref<engine::AudioSource> m_audioSource;
  /// The music tracks; set by the scene builder; must not be empty to play.
  std::vector<engine::AudioClip> LIST_SOUND_TRACK;

  /// Starts a random track unless music is already playing.
  void Play();
  /// Starts a freshly drawn random track even if one is playing (possibly the same one).
  void PlayHard();
  /// Stops the music.
  void Stop();
  /// The music's mute switch, like TheSoundManager's, under the key "Music".
  bool Mute() const;
  void Mute(bool muted);

  void onCreate() override;
  void onStart() override;

 private:
  bool isRegistered() const { return Instance.get() == this; }
  /// Picks the tracks. Not the game's random source: when a track ends depends on the machine
  /// (its real length in a window), and a replay must not depend on that.
  engine::Random picks_;
};

}  // namespace audio
