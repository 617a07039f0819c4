#pragma once
// Audio sources: one-shot sounds that overlap, a looping or single music clip, mute without
// stopping. The backend's AudioDevice plays them; the headless device only keeps time.

#include <memory>
#include <string>

#include "engine/object.hpp"

namespace engine {

/// A sound by resource path ("Sounds/ui_coin"); its name is the last part of the path.
struct AudioClip {
  std::string path;
  std::string name() const;
  bool empty() const { return path.empty(); }
};

/// What a backend does with sounds. Voices are small integers; 0 means "none".
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts a voice; `loop` repeats it. Returns 0 if the clip cannot be played.
  virtual int play(const AudioClip& clip, bool loop, bool muted, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void setMuted(int voice, bool muted) = 0;
  virtual bool isPlaying(int voice) const = 0;
  /// Length of the clip in seconds, 0 if unknown or missing.
  virtual float length(const AudioClip& clip) = 0;
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;
  /// Plays `c` once over whatever this source already plays.
  void playOneShot(const AudioClip& c);
  /// Plays `clip` from the start on the source's own voice (replacing what it played).
  void play();
  void stop();
  bool isPlaying() const;
  void setMute(bool m);
  bool mute() const { return mute_; }
  void onRemove() override { stop(); }

 private:
  bool mute_ = false;
  int voice_ = 0;
  std::vector<int> shots_;
};

}  // namespace engine
