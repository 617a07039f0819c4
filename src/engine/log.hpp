#pragma once
// The engine's log: levelled lines to stderr and to every listener alive (the trace listens here,
// and tests that read what was logged).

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
/// Hears every line written (debug included) from its making until it is stopped or goes, so
/// nothing is left listening after its owner: each listener alive hears, in the order made.
class Listener {
 public:
  using Hear = std::function<void(Level, std::string_view)>;
  explicit Listener(Hear hear);
  ~Listener() { stop(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  /// Hears no more, before the listener goes (where its end would come too late, or never).
  void stop();

 private:
  friend void write(Level level, std::string_view text);
  Hear hear_;
  bool listening_ = true;
};

}  // namespace engine::log
