/*
 * Picks and plays the background tracks. Creation registers the manager and finds its source; the
 * start hook then seeds the picker, applies the stored switch and begins a track. PlayHard does
 * the actual start, and Play only guards it.
 */
#include "audio/music_manager.hpp"

#include <nlohmann/json.hpp>

#include "core/managers.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace audio {

engine::Ref<MusicManager> MusicManager::Instance;

namespace {
constexpr const char* kPrefKey = "Music";
}

void MusicManager::onCreate() {
  if (!core::registerManager(Instance, *this)) return;
  m_audioSource = object().get<engine::AudioSource>();
  if (!m_audioSource) engine::log::warn("MusicManager: no sound source on its object");
}

void MusicManager::onStart() {
  if (!isRegistered()) return;
  picks_.reseed(world().random().next());
  // Comes before Play so that a muted game does not sound the start of a track. It also writes the
  // switch back to the prefs.
  Mute(world().prefs().getString(kPrefKey) == "off");
  Play();
}

void MusicManager::Play() {
  if (m_audioSource && m_audioSource->isPlaying()) return;
  PlayHard();
}

void MusicManager::PlayHard() {
  if (!m_audioSource) return;
  if (LIST_SOUND_TRACK.empty()) {
    engine::log::warn("MusicManager: no music track to play");
    return;
  }
  // The upper bound is the last index, so 3 tracks give 0 to 2. The empty check above keeps it
  // from becoming -1.
  int k = picks_.range(0, static_cast<int>(LIST_SOUND_TRACK.size()) - 1);
  m_audioSource->stop();
  m_audioSource->clip = LIST_SOUND_TRACK[static_cast<size_t>(k)];
  m_audioSource->play();
  world().trace().emit("music.play", {{"track", m_audioSource->clip.name()}});
}

void MusicManager::Stop() {
  if (m_audioSource) m_audioSource->stop();
  world().trace().emit("music.stop");
}

bool MusicManager::Mute() const {
  return m_audioSource && m_audioSource->mute();
}

void MusicManager::Mute(bool muted) {
  if (m_audioSource) m_audioSource->setMute(muted);
  bool now = Mute();
  auto& prefs = world().prefs();
  prefs.setString(kPrefKey, now ? "off" : "on");
  if (!prefs.save()) engine::log::warn("MusicManager: the music switch could not be saved");
  world().trace().emit("mute", {{"what", "music"}, {"on", now}});
}

}  // namespace audio
