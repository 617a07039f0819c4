/*
 * Keeps one run's log in a size-capped file. Opening comes first, as writing without an open file
 * does nothing.
 */
#include "engine/log_file.hpp"

#include <fmt/format.h>

#include <ctime>

namespace engine {

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

bool LogFile::open(const std::filesystem::path& folder) {
  path_ = folder / kName;
  std::error_code ec;
  auto previous = path_;
  previous += ".1";
  // The rename replaces an older ".1", and its failure lands in `ec` instead of throwing.
  if (std::filesystem::exists(path_, ec)) std::filesystem::rename(path_, previous, ec);
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) return false;
  // The wall-clock start, for the reader of a report (the trace keeps to game time).
  std::time_t now = std::time(nullptr);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", std::localtime(&now));
  std::fprintf(file_, "tarnwick log, started %s\n", when);
  return true;
}

void LogFile::write(log::Level level, std::string_view text, double seconds) {
  if (!file_ || written_ >= kMaxBytes) return;
  std::string line = fmt::format("{:9.3f} [{}] {}\n", seconds, log::levelName(level), text);
  written_ += static_cast<long>(line.size());
  // The line that reaches the cap is still written whole; the check at the top drops later ones,
  // so this notice appears once.
  if (written_ >= kMaxBytes) line += "... the log is full; later lines go to stderr only\n";
  std::fputs(line.c_str(), file_);
  std::fflush(file_);
}

}  // namespace engine
