/*
 * Sends a line to stderr if its level reaches the threshold, and to the registered listeners
 * whatever its level. Threshold and listener list are globals shared by the whole process.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine::log {
namespace {
Level gThreshold = Level::info;
std::vector<Listener*> gListeners;  // alive, in the order made
}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::debug:
      return "debug";
    case Level::info:
      return "info";
    case Level::warn:
      return "warn";
    case Level::error:
      return "error";
  }
  return "info";
}

void write(Level level, std::string_view text) {
  // A string_view need not end in a null, so its length goes along as the precision.
  if (level >= gThreshold)
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
  for (Listener* listener : gListeners) listener->hear_(level, text);
}

void setThreshold(Level level) {
  gThreshold = level;
}
Listener::Listener(Hear hear) : hear_(std::move(hear)) {
  gListeners.push_back(this);
}

void Listener::stop() {
  // Makes a repeated call harmless, such as the destructor's after an explicit stop.
  if (!listening_) return;
  listening_ = false;
  std::erase(gListeners, this);
}

}  // namespace engine::log
