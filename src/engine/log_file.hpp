#pragma once
// The run's log as a file a player can attach to a report: `tarnwick.log` in the data folder,
// the previous run's kept beside it as `tarnwick.log.1`. Lines are written as they come (a
// crash keeps what led to it) up to a size cap, so a long run cannot fill the disk.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/log.hpp"

namespace engine {

class LogFile {
 public:
  static constexpr const char* kName = "tarnwick.log";
  static constexpr long kMaxBytes = 4L << 20;

  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Moves the last run's log aside and starts this run's in `folder`; false if it cannot.
  bool open(const std::filesystem::path& folder);
  /// One line: seconds since the run started, the level, the text.
  void write(log::Level level, std::string_view text, double seconds);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  long written_ = 0;
};

}  // namespace engine
