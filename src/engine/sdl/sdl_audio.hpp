#pragma once
// Sound through SDL_mixer: one-shot effects on mixer channels that overlap, one streamed music
// voice, mute that keeps a voice playing at volume 0. Inside the SDL backend only.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Resources;

namespace sdl {

class SdlAudio : public AudioDevice {
 public:
  /// Opens the default sound device; without one, plays silently (said once in the log).
  explicit SdlAudio(Resources& resources);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int play(const AudioClip& clip, bool loop, bool muted, float volume) override;
  void stop(int voice) override;
  void setMuted(int voice, bool muted) override;
  bool isPlaying(int voice) const override;
  float length(const AudioClip& clip) override;
  /// Whether a device (real or silent) is open.
  bool isOpen() const { return open_; }

 private:
  struct Voice {
    int channel;  // -1: the music voice
    float volume;
  };
  /// A clip under Music/ is streamed as music; any other is a sound effect, loaded whole from
  /// its WAV or, where it has none (the browser's packed content), its Ogg Vorbis file.
  bool isMusic(const AudioClip& clip) const;
  Mix_Chunk* chunk(const std::string& path);
  Mix_Music* music(const std::string& path);
  int playChannel(Mix_Chunk* c, bool loop);
  int volumeOf(float volume, bool muted) const;

  Resources& resources_;
  bool open_ = false;
  bool subsystem_ = false;
  int frequency_ = 0, channels_ = 0, bytesPerSample_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
  std::unordered_map<std::string, Mix_Music*> musics_;
  std::vector<int> channelVoice_;  // the voice each mixer channel plays
  std::unordered_map<int, Voice> voices_;
  int musicVoice_ = 0;
  int next_ = 1;
};

}  // namespace sdl
}  // namespace engine
