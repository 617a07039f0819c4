#pragma once
// The engine's log: levelled lines to stderr and to any extra sink (the trace listens here).

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { debug, info, warn, error };

const char* levelName(Level level);

/// Writes one line at `level`. Lines below the threshold are dropped.
void write(Level level, std::string_view text);
inline void debug(std::string_view t) {
  write(Level::debug, t);
}
inline void info(std::string_view t) {
  write(Level::info, t);
}
inline void warn(std::string_view t) {
  write(Level::warn, t);
}
inline void error(std::string_view t) {
  write(Level::error, t);
}

/// Lowest level written to stderr (default info). Quiet runs set warn.
void setThreshold(Level level);
/// An extra receiver of every line (debug included); empty to remove.
void setSink(std::function<void(Level, std::string_view)> sink);

}  // namespace engine::log
