/*
 * Plays sound effects by looking up a clip in a table indexed by the enum value and handing it to
 * one shared source. Creation registers the manager, finds the source, fills the table and applies
 * the stored switch. Delayed sounds and the repeating push sound are routines that end up in the
 * same immediate PlaySound, so its checks and trace line apply to them too.
 */
#include "audio/the_sound_manager.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/managers.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace audio {

engine::Ref<TheSoundManager> TheSoundManager::Instance;

namespace {
constexpr const char* kPrefKey = "Sound";
}

void TheSoundManager::onCreate() {
  if (!core::registerManager(Instance, *this)) return;
  m_audioSource = object().get<engine::AudioSource>();
  if (!m_audioSource) engine::log::warn("TheSoundManager: no sound source on its object");
  AutoUpdateSoundToList();
  Mute(world().prefs().getString(kPrefKey) == "off");
}

void TheSoundManager::AutoUpdateSoundToList() {
  LIST_SOUND.clear();
  for (int k = 0; k < core::enumCount<SOUND>(); ++k) {
    auto value = static_cast<SOUND>(k);
    std::string path = fmt::format("Sounds/{}", core::nameOf(value));
    SOUND_CONFIG entry{value, {}};
    if (world().resources().find(path, {".wav", ".ogg"}))
      entry.auAudioClip.path = path;
    else
      world().resources().reportMissing(path, "sound");
    // Added even without a recording, because PlaySound uses the enum value as the index and a
    // skipped row would shift all later sounds.
    LIST_SOUND.push_back(entry);
  }
}

void TheSoundManager::PlaySound(SOUND _sound) {
  if (!Instance) return;
  auto k = static_cast<size_t>(_sound);
  if (k >= LIST_SOUND.size()) return;
  // Traced before the clip is checked, so a sound whose recording is missing still leaves its
  // line.
  world().trace().emit("sound", {{"sound", std::string(core::nameOf(_sound))}});
  const auto& clip = LIST_SOUND[k].auAudioClip;
  if (m_audioSource && !clip.empty()) m_audioSource->playOneShot(clip);
}

void TheSoundManager::PlaySound(SOUND _sound, float _timeDelay) {
  startRoutine(IePlaySound(_sound, _timeDelay));
}

engine::Routine TheSoundManager::IePlaySound(SOUND _sound, float _timeDelay) {
  co_await engine::waitRealSeconds(_timeDelay);
  PlaySound(_sound);
}

void TheSoundManager::Play(SOUND _sound) {
  if (auto* manager = Instance.get()) manager->PlaySound(_sound);
}

void TheSoundManager::Stop() {
  if (m_audioSource) m_audioSource->stop();
  stopAllRoutines();
  world().trace().emit("sound.stop");
}

bool TheSoundManager::Mute() const {
  return m_audioSource && m_audioSource->mute();
}

void TheSoundManager::Mute(bool muted) {
  if (m_audioSource) m_audioSource->setMute(muted);
  // Read back from the source, so the prefs and the trace hold the state in effect.
  bool now = Mute();
  auto& prefs = world().prefs();
  prefs.setString(kPrefKey, now ? "off" : "on");
  if (!prefs.save()) engine::log::warn("TheSoundManager: the sound switch could not be saved");
  world().trace().emit("mute", {{"what", "sound"}, {"on", now}});
}

void TheSoundManager::PlaySfxPull(bool _play) {
  // Each start gets its own id; the loop ends as soon as the wanted id is no longer its own, so
  // ending (or restarting) takes effect before the next push sound.
  ++pullLoop_;
  bPlaying = _play;
  if (_play) startRoutine(IeSfxPull(pullLoop_));
}

engine::Routine TheSoundManager::IeSfxPull(unsigned loop) {
  for (int i = 0; i < kMaxPushSounds; ++i) {
    // Checked after each wait. If loop 1 is asleep when PlaySfxPull(false) raises pullLoop_ to 2,
    // it wakes, finds 1 != 2 and ends silently.
    if (loop != pullLoop_) co_return;
    PlaySound(SOUND::sfx_push);
    // Clearing bPlaying directly, without a new id, lets a waiting loop play one more push before
    // it ends here.
    if (!bPlaying) co_return;
    co_await engine::waitSeconds(_wait);
  }
}

bool TheSoundManager::CheckPlayingSound(SOUND _sound) const {
  if (!m_audioSource) return false;
  const auto& clip = m_audioSource->clip;
  return !clip.empty() && clip.name() == core::nameOf(_sound);
}

}  // namespace audio
