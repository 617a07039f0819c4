/*
 * Stands in for sound and screen in a run without either. A voice is just an end time on the
 * world's real-time clock, set from the clip's length when it starts. The renderer is made only
 * when a screenshot is first asked for, then kept.
 */
#include "engine/headless/headless_backend.hpp"

#include <cstring>
#include <fstream>

#include "engine/sdl/renderer.hpp"
#include "engine/world.hpp"

namespace engine {

int HeadlessAudio::play(const AudioClip& clip, bool loop, bool, float) {
  float len = length(clip);
  if (len <= 0) return 0;
  int id = next_++;
  voices_[id] = {*clock_ + len, loop};
  return id;
}

// A 2 s clip begun at 10 has ended once the clock reads 12; a looping one plays until stop erases
// it.
bool HeadlessAudio::isPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && (it->second.loop || *clock_ < it->second.end);
}

float HeadlessAudio::length(const AudioClip& clip) {
  auto cached = lengths_.find(clip.path);
  if (cached != lengths_.end()) return cached->second;
  float len = 0;
  if (auto file = resources_.find(clip.path, {".wav"})) {
    // Reads the byte rate and data size of a RIFF/WAVE file.
    std::ifstream in(*file, std::ios::binary);
    char hdr[12];
    uint32_t byteRate = 0;
    if (in.read(hdr, 12) && std::memcmp(hdr, "RIFF", 4) == 0 &&
        std::memcmp(hdr + 8, "WAVE", 4) == 0) {
      char id[4];
      uint32_t size = 0;
      while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
        if (std::memcmp(id, "fmt ", 4) == 0) {
          char fmtChunk[16];
          in.read(fmtChunk, 16);
          std::memcpy(&byteRate, fmtChunk + 8, 4);
          in.seekg(size - 16, std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
          // 176400 bytes at 88200 a second last 2 s. The rate comes from the fmt chunk, so data
          // ahead of it gives 0.
          if (byteRate) len = static_cast<float>(size) / static_cast<float>(byteRate);
          break;
        } else {
          // Chunks are padded to even lengths: one of 5 bytes takes 6.
          in.seekg(size + (size & 1), std::ios::cur);
        }
      }
    }
  } else if (resources_.find(clip.path, {".ogg"})) {
    len = 30;  // music: long enough; the headless run never decodes it
  } else {
    resources_.reportMissing(clip.path, "sound");
  }
  // A missing sound is cached as 0 too, so it is reported only once here.
  lengths_[clip.path] = len;
  return len;
}

// audio_ keeps a pointer to the world's clock, so the world must outlive this backend.
HeadlessBackend::HeadlessBackend(World& world, float fps)
    : frame_(1.0 / static_cast<double>(fps)), audio_(world.resources(), &world.time().realTime) {}

// Defined here because unique_ptr needs the complete Renderer type to delete it.
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::screenshot(World& world, const std::filesystem::path& file) {
  if (!renderer_) renderer_ = Renderer::offscreen(world.resources());
  return renderer_ && renderer_->screenshot(world, file);
}

}  // namespace engine
