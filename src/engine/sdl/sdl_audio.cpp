/*
 * Plays clips through SDL_mixer and hands out integer voice ids. The clip's path decides whether
 * play() uses the single music stream or a mixer channel. voices_ leads from an id to its channel
 * and volume, while channelVoice_ and musicVoice_ lead back, so whatever takes over a channel or
 * the stream retires the old id. Files are loaded on first use and kept until the destructor. Id 0
 * stands for nothing played, and the calls that take a voice ignore an id they do not know.
 */
#include "engine/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::sdl {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 128;

// Success leaves the audio subsystem initialised, for the destructor to quit. Failure quits it
// here, so a second try can start with another driver.
bool openDevice(bool real) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // A driver that lists no output device at all would only fail to open (ALSA then floods
  // stderr); -1 means the driver cannot tell, so it is tried.
  bool worthTrying = !real || SDL_GetNumAudioDevices(0) != 0;
  if (worthTrying && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
}  // namespace

SdlAudio::SdlAudio(Resources& resources) : resources_(resources) {
  Mix_Init(MIX_INIT_OGG);
  open_ = openDevice(true);
  if (!open_) {
    // No sound card: the silent driver keeps voices and their lengths working.
    log::info("audio: no sound device; playing silently");
    // SDL reads this variable when the audio subsystem starts, so it is set before the second try.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = openDevice(false);
    if (!open_)
      log::warn(fmt::format("audio: cannot open even a silent device: {}", Mix_GetError()));
  }
  subsystem_ = open_;
  if (!open_) return;
  Uint16 format = 0;
  // The device may run at another rate or channel count than requested, and length() needs the
  // actual figures.
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

// Playback stops before the clips are freed, and the clips are freed before the mixer closes.
SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  for (auto& [path, m] : musics_)
    if (m) Mix_FreeMusic(m);
  if (open_) Mix_CloseAudio();
  Mix_Quit();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::isMusic(const AudioClip& clip) const {
  return clip.path.rfind("Music/", 0) == 0;
}

// A failed load is stored as null too, so a bad path is searched for and logged once, not at each
// play.
Mix_Chunk* SdlAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (auto file = resources_.find(path, {".wav", ".ogg"})) {
    c = Mix_LoadWAV(file->c_str());  // reads either kind
    if (!c) log::warn(fmt::format("audio: cannot read {}: {}", file->string(), Mix_GetError()));
  } else {
    resources_.reportMissing(path, "sound");
  }
  chunks_[path] = c;
  return c;
}

Mix_Music* SdlAudio::music(const std::string& path) {
  auto it = musics_.find(path);
  if (it != musics_.end()) return it->second;
  Mix_Music* m = nullptr;
  if (auto file = resources_.find(path, {".ogg", ".wav"})) {
    m = Mix_LoadMUS(file->c_str());
    if (!m) log::warn(fmt::format("audio: cannot read {}: {}", file->string(), Mix_GetError()));
  } else {
    resources_.reportMissing(path, "music");
  }
  musics_[path] = m;
  return m;
}

// Out-of-range volumes are clamped first: 0.5 gives 64 of SDL_mixer's 128, and 1.7 gives 128.
int SdlAudio::volumeOf(float volume, bool muted) const {
  if (muted) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlAudio::playChannel(Mix_Chunk* c, bool loop) {
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // The channel count doubles from 32 to 64 to 128. With all 128 busy the result stays -1 and
  // play() returns 0.
  if (ch < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
    // Every channel busy: open more rather than cut a sound short.
    int n =
        Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2));
    channelVoice_.resize(static_cast<size_t>(n), 0);
    ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  return ch;
}

int SdlAudio::play(const AudioClip& clip, bool loop, bool muted, float volume) {
  if (!open_ || clip.empty()) return 0;
  int id = next_++;
  if (isMusic(clip)) {
    Mix_Music* m = music(clip.path);
    if (!m) return 0;
    Mix_VolumeMusic(volumeOf(volume, muted));
    // Here 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0 for that.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) return 0;
    if (musicVoice_) voices_.erase(musicVoice_);
    musicVoice_ = id;
    voices_[id] = {-1, volume};
    return id;
  }
  Mix_Chunk* c = chunk(clip.path);
  if (!c) return 0;
  int ch = playChannel(c, loop);
  if (ch < 0) return 0;
  Mix_Volume(ch, volumeOf(volume, muted));
  // A finished sound keeps its record until its channel is reused, so voices_ holds at most one
  // entry per channel plus the music.
  if (int old = channelVoice_[static_cast<size_t>(ch)]) voices_.erase(old);
  channelVoice_[static_cast<size_t>(ch)] = id;
  voices_[id] = {ch, volume};
  return id;
}

void SdlAudio::stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (it->second.channel < 0) {
    Mix_HaltMusic();
    musicVoice_ = 0;
  } else {
    Mix_HaltChannel(it->second.channel);
    channelVoice_[static_cast<size_t>(it->second.channel)] = 0;
  }
  voices_.erase(it);
}

// Works from the volume remembered at play(), so unmuting restores it.
void SdlAudio::setMuted(int voice, bool muted) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  int v = volumeOf(it->second.volume, muted);
  if (it->second.channel < 0)
    Mix_VolumeMusic(v);
  else
    Mix_Volume(it->second.channel, v);
}

bool SdlAudio::isPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (it->second.channel < 0) return musicVoice_ == voice && Mix_PlayingMusic();
  return Mix_Playing(it->second.channel) != 0;
}

// Loads the clip if it is not cached yet, so a first call may read the file.
float SdlAudio::length(const AudioClip& clip) {
  if (!open_ || clip.empty()) return 0;
  if (isMusic(clip)) {
    Mix_Music* m = music(clip.path);
    double d = m ? Mix_MusicDuration(m) : 0;
    return d > 0 ? static_cast<float>(d) : 0;
  }
  Mix_Chunk* c = chunk(clip.path);
  if (!c || frequency_ <= 0 || channels_ <= 0 || bytesPerSample_ <= 0) return 0;
  // alen counts bytes already converted to the device's format: at 44100 Hz, stereo, 2 bytes a
  // sample, 352800 bytes last 2 seconds.
  return static_cast<float>(c->alen) / static_cast<float>(frequency_ * channels_ * bytesPerSample_);
}

}  // namespace engine::sdl
