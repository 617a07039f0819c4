/*
 * Plays sounds through the world's audio device, keeping one main voice for the source's clip and
 * a list of voices for overlapping one-shots. The mute flag is stored as well as forwarded, so
 * voices started later begin muted too.
 */
#include "engine/audio.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace engine {

std::string AudioClip::name() const {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AudioSource::playOneShot(const AudioClip& c) {
  auto& dev = world().audio();
  // Finished voices are dropped before each new shot, otherwise the list would grow with every
  // sound played.
  std::erase_if(shots_, [&](int v) { return !dev.isPlaying(v); });
  if (int v = dev.play(c, false, mute_, volume)) shots_.push_back(v);
}

void AudioSource::play() {
  auto& dev = world().audio();
  if (voice_) dev.stop(voice_);
  voice_ = dev.play(clip, loop, mute_, volume);
}

void AudioSource::stop() {
  auto& dev = world().audio();
  if (voice_) dev.stop(voice_);
  voice_ = 0;
  for (int v : shots_) dev.stop(v);
  shots_.clear();
}

bool AudioSource::isPlaying() const {
  auto& dev = world().audio();
  if (voice_ && dev.isPlaying(voice_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](int v) { return dev.isPlaying(v); });
}

void AudioSource::setMute(bool m) {
  mute_ = m;
  auto& dev = world().audio();
  if (voice_) dev.setMuted(voice_, m);
  for (int v : shots_) dev.setMuted(v, m);
}

}  // namespace engine
