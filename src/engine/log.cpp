/*
 * Sends each log line to stderr when its level reaches the threshold, then to the sink, if one is
 * set, whatever the level.
 */
#include "engine/log.hpp"

#include <cstdio>

namespace engine::log {
namespace {
Level gThreshold = Level::info;
std::function<void(Level, std::string_view)> gSink;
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
  // The precision argument bounds the read to the view's length, since a string_view need not end
  // in a null.
  if (level >= gThreshold)
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
  if (gSink) gSink(level, text);
}

void setThreshold(Level level) {
  gThreshold = level;
}
void setSink(std::function<void(Level, std::string_view)> sink) {
  gSink = std::move(sink);
}

}  // namespace engine::log
