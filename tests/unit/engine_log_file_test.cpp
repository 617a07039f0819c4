// The log file in the data folder: this run's lines, the previous run's kept beside them, and a
// cap on its size.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log_file.hpp"
#include "engine/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// Opening the log moves an existing tarnwick.log to tarnwick.log.1 and begins an empty one. The
// inner blocks end each run, so its file is closed before the next is opened or the files are
// read.
TEST(EngineLogFile, EachRunKeepsThePreviousOneBesideIt) {
  fs::path dir = fs::temp_directory_path() / "tarnwick_log_file_runs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    engine::LogFile first;
    ASSERT_TRUE(first.open(dir));
    first.write(engine::log::Level::warn, "the first run", 1.5);
  }
  {
    engine::LogFile second;
    ASSERT_TRUE(second.open(dir));
    second.write(engine::log::Level::info, "the second run", 0.25);
  }
  std::string now, before;
  ASSERT_TRUE(engine::readFile(dir / "tarnwick.log", now));
  ASSERT_TRUE(engine::readFile(dir / "tarnwick.log.1", before));
  // The time is in seconds with three decimals, padded to nine characters: 0.25 becomes four
  // spaces and 0.250.
  EXPECT_NE(now.find("    0.250 [info] the second run\n"), std::string::npos) << now;
  EXPECT_EQ(now.find("first"), std::string::npos);
  EXPECT_NE(before.find("    1.500 [warn] the first run\n"), std::string::npos) << before;
  fs::remove_all(dir);
}

TEST(EngineLogFile, ALongRunStopsAtTheCapAndSaysSo) {
  fs::path dir = fs::temp_directory_path() / "tarnwick_log_file_cap";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    engine::LogFile log;
    ASSERT_TRUE(log.open(dir));
    const std::string text(1000, 'x');
    // These lines hold five million characters of text, enough to run into the cap.
    for (int i = 0; i < 5000; ++i) log.write(engine::log::Level::info, text, i);
  }
  auto size = fs::file_size(dir / "tarnwick.log");
  // The cap may be passed by a little: 2000 bytes is just under two of these lines.
  EXPECT_LE(size, static_cast<uintmax_t>(engine::LogFile::kMaxBytes + 2000));
  std::string text;
  // readFile() refuses files over its limit, so the limit is raised to leave room for what stands
  // past the cap.
  ASSERT_TRUE(engine::readFile(dir / "tarnwick.log", text, 2 * engine::LogFile::kMaxBytes));
  EXPECT_NE(text.find("the log is full"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
