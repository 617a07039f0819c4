#pragma once
// A world for tests of the long-lived managers: a fresh data folder, the game's resources, a
// fake sound device that remembers every voice, a fake link opener, and frame stepping.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace testing_managers {

/// Remembers every voice: what it plays, when it started (scaled time), whether it is muted.
class FakeAudio : public engine::AudioDevice {
 public:
  struct Voice {
    std::string path;
    bool loop = false;
    bool muted = false;
    bool playing = true;
    double startedAt = 0;
  };
  explicit FakeAudio(const engine::Time& time) : time_(time) {}
  int play(const engine::AudioClip& clip, bool loop, bool muted, float) override {
    if (clip.empty()) return 0;
    voices[++last_] = {clip.path, loop, muted, true, time_.time};
    order.push_back(last_);
    return last_;
  }
  void stop(int voice) override {
    if (auto it = voices.find(voice); it != voices.end()) it->second.playing = false;
  }
  void setMuted(int voice, bool muted) override {
    if (auto it = voices.find(voice); it != voices.end()) it->second.muted = muted;
  }
  bool isPlaying(int voice) const override {
    auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
  }
  float length(const engine::AudioClip&) override { return 0.3f; }

  /// Start times of every voice that played `path`, in order.
  std::vector<double> startsOf(const std::string& path) const {
    std::vector<double> out;
    for (int v : order)
      if (voices.at(v).path == path) out.push_back(voices.at(v).startedAt);
    return out;
  }
  std::map<int, Voice> voices;
  std::vector<int> order;

 private:
  const engine::Time& time_;
  int last_ = 0;
};

class FakeLinks : public engine::LinkOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

/// Every line of a JSON Lines file (a trace, analytics.jsonl), parsed; blank lines skipped.
inline std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

/// A fresh, empty data folder for one test, removed afterwards. Its name holds the process, so
/// the same test run at once by another process (CTest runs each test alone and all of them
/// shuffled, side by side) never shares it: a save failing under it would be told in a note.
inline std::filesystem::path freshDataDir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("tarnwick_managers_") + info->test_suite_name() + "_" + info->name() +
              "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// One run of the game on `dataDir`: several runs on the same folder act as restarts.
struct GameRun {
  explicit GameRun(const std::filesystem::path& dataDir) : audio(world.time()) {
    world.setDataDir(dataDir);
    world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
    world.prefs().open(dataDir / "prefs.json");
    world.setAudio(&audio);
    world.setLinks(&links);
  }
  ~GameRun() {
    world.shutdown();  // while the fake devices still exist
    core::ThEventManager::ClearAll();
  }
  static constexpr float kDt = 1.0f / 60.0f;
  /// Steps as the front ends do: 1/60 s of game time, the real time it stands for at the
  /// clock's pace.
  void step(int frames = 1) {
    const auto realDt = static_cast<float>(world.clock().realSecondsPerStep());
    for (int i = 0; i < frames; ++i) world.step(kDt, realDt);
  }
  /// Presents frames 1/60 s of real time apart until `done` holds (at most `limit` real
  /// seconds), each running the steps the world's clock allows; the real seconds presented.
  template <class Pred>
  double presentUntil(Pred done, double limit = 10) {
    constexpr double frame = 1.0 / 60;
    int frames = 0;
    for (; frames < static_cast<int>(limit / frame) && !done(); ++frames)
      step(world.clock().advance(frame));
    return frames * frame;
  }
  /// Steps frames until `seconds` of unscaled time have passed.
  void run(float seconds) { step(static_cast<int>(seconds / kDt + 0.5f)); }
  /// Steps until `done` holds (at most `limit` seconds); the scaled time it then reads.
  template <class Pred>
  double runUntil(Pred done, float limit = 10) {
    for (int i = 0; i < static_cast<int>(limit / kDt) && !done(); ++i) step();
    return world.time().time;
  }

  engine::World world;
  FakeAudio audio;
  FakeLinks links;
};

/// Counts the popup events of the bus.
struct PopupListener {
  int shown = 0, hidden = 0;
  void onShow() { ++shown; }
  void onHide() { ++hidden; }
  void reset() { shown = hidden = 0; }
  void subscribe() {
    core::ThEventManager::OnShowPopup +=
        core::ThEventManager::GameEvent(this, &PopupListener::onShow);
    core::ThEventManager::OnHidePopup +=
        core::ThEventManager::GameEvent(this, &PopupListener::onHide);
  }
};

}  // namespace testing_managers
