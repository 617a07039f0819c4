#pragma once
// The full backend without a window or sound card: presented frames a fixed time apart (the
// game's steps follow from them as in a window), sounds that only keep time, and offscreen
// screenshots.

#include <map>
#include <memory>

#include "engine/backend.hpp"

namespace engine {

class Resources;
class Renderer;

/// Plays nothing; a voice "plays" for the length of its WAV file on the frame clock.
class HeadlessAudio : public AudioDevice {
 public:
  explicit HeadlessAudio(Resources& resources, const double* clock)
      : resources_(resources), clock_(clock) {}
  int play(const AudioClip& clip, bool loop, bool muted, float volume) override;
  void stop(int voice) override { voices_.erase(voice); }
  void setMuted(int, bool) override {}
  bool isPlaying(int voice) const override;
  float length(const AudioClip& clip) override;

 private:
  struct Voice {
    double end;
    bool loop;
  };
  Resources& resources_;
  const double* clock_;
  std::map<int, Voice> voices_;
  std::map<std::string, float> lengths_;
  int next_ = 1;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(World& world, float fps);
  ~HeadlessBackend() override;
  bool pollEvents(World&) override { return true; }
  double realSeconds() override { return frame_; }
  void present(World&) override {}
  bool screenshot(World& world, const std::filesystem::path& file) override;
  AudioDevice& audio() override { return audio_; }
  LinkOpener& links() override { return links_; }

 private:
  double frame_;
  HeadlessAudio audio_;
  NullLinkOpener links_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
