// Reading and writing the game's own files: only regular files under the size limit are read;
// an atomic write never follows a link planted at its temporary name; temporary files of
// stopped copies are removed, those of a running one are not.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/room_reserve.hpp"

namespace {

namespace fs = std::filesystem;

class EngineFileSafety : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("tarnwick-files-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void put(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  std::string get(const fs::path& file) {
    std::string out;
    EXPECT_TRUE(engine::readFile(file, out)) << file;
    return out;
  }

  fs::path dir_;
  std::vector<std::string> logs_;
  engine::log::Listener logListener_{
      [this](engine::log::Level, std::string_view text) { logs_.emplace_back(text); }};
};

TEST_F(EngineFileSafety, OnlyRegularFilesUnderTheLimitAreRead) {
  put(dir_ / "small", "12345");
  std::string out = "unchanged";
  EXPECT_TRUE(engine::readFile(dir_ / "small", out, 5));
  EXPECT_EQ(out, "12345");
  out = "unchanged";
  EXPECT_FALSE(engine::readFile(dir_ / "small", out, 4)) << "one byte over";
  EXPECT_EQ(out, "unchanged");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const fs::path notRegular[] = {dir_, dir_ / "fifo", "/dev/zero"};
  for (const auto& p : notRegular) EXPECT_FALSE(engine::readFile(p, out)) << p;
  EXPECT_FALSE(engine::readFile(dir_ / "missing", out));
  // Each refusal names the file and why; a missing file is the caller's to report.
  ASSERT_EQ(logs_.size(), 4u);
  EXPECT_NE(logs_[0].find("over the limit of 4 bytes"), std::string::npos) << logs_[0];
  EXPECT_NE(logs_[2].find("fifo is not a regular file"), std::string::npos) << logs_[2];
}

TEST_F(EngineFileSafety, AnAtomicWriteReplacesTheFileAndNeverWritesThroughALink) {
  const fs::path file = dir_ / "PlayerData.xml";
  const fs::path outside = dir_ / "outside";
  put(outside, "not yours");
  put(file, "old");
  // A link planted at the temporary name this process would use.
  fs::create_symlink(outside, file.string() + ".tmp" + std::to_string(::getpid()));
  ASSERT_TRUE(engine::writeFileAtomic(file, "new"));
  EXPECT_EQ(get(file), "new");
  EXPECT_EQ(get(outside), "not yours");
  EXPECT_FALSE(fs::is_symlink(file));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A folder that is gone: false, errno says why, and nothing is left behind.
  errno = 0;
  EXPECT_FALSE(engine::writeFileAtomic(dir_ / "gone" / "x", "y"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  // A folder where the file goes: the rename fails, and errno is the rename's, not the clean-up's.
  fs::create_directories(dir_ / "taken" / "inside");
  errno = 0;
  EXPECT_FALSE(engine::writeFileAtomic(dir_ / "taken", "y"));
  EXPECT_TRUE(errno == EISDIR || errno == ENOTEMPTY) << errno;
}

TEST_F(EngineFileSafety, TheRoomReserveHoldsItsSizeUntilGivenUpAndCanBeMadeAgain) {
  const fs::path file = dir_ / ".reserve";
  engine::RoomReserve reserve(file, 64 << 10);
  EXPECT_FALSE(reserve.held());
  EXPECT_FALSE(reserve.release()) << "nothing to give up yet";
  ASSERT_TRUE(reserve.make());
  EXPECT_TRUE(reserve.held());
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 64 << 10);
  EXPECT_GE(st.st_blocks * 512, 64 << 10) << "the room is taken on the disk, not a sparse file";
  EXPECT_TRUE(reserve.make()) << "held already";
  EXPECT_TRUE(reserve.release());
  EXPECT_FALSE(fs::exists(file));
  // Made again (the disk has room once more), and one left by an earlier run is taken over.
  ASSERT_TRUE(reserve.make());
  engine::RoomReserve later(file, 64 << 10);
  EXPECT_TRUE(later.make());
  EXPECT_EQ(fs::file_size(file), 64u << 10);
  // Where it cannot be made, nothing is left half made.
  engine::RoomReserve nowhere(dir_ / "gone" / ".reserve", 64 << 10);
  EXPECT_FALSE(nowhere.make());
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(nowhere.held());
}

TEST_F(EngineFileSafety, StaleTemporaryFilesOfStoppedCopiesAreRemoved) {
  // pid 1 is always running; a pid past the kernel's largest never is.
  const std::string kept[] = {"PlayerData.xml.tmp1", "PlayerData.xml", "notes.tmp", "a.tmpx1"};
  for (const auto& name : kept) put(dir_ / name, "x");
  put(dir_ / "PlayerData.xml.tmp999999999", "x");
  put(dir_ / "prefs.json.tmp999999998", "x");
  engine::removeStaleTempFiles(dir_);
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_FALSE(fs::exists(dir_ / "PlayerData.xml.tmp999999999"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp999999998"));
}

}  // namespace
