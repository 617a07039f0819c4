// The data folder of a run: made private only when the game makes it, a relative XDG_DATA_HOME
// ignored, and owned by one copy of the game at a time.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/data_folder.hpp"
#include "engine/platform.hpp"

namespace {

namespace fs = std::filesystem;
using app::DataFolder;

class AppDataFolder : public testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("tarnwick-folder-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  fs::path root_;
};

TEST_F(AppDataFolder, OnlyAFolderTheGameMakesIsMadePrivate) {
  {
    DataFolder made(root_ / "a" / "tarnwick");
    EXPECT_EQ(made.access(), DataFolder::Access::writable);
    EXPECT_EQ(mode(root_ / "a" / "tarnwick"), 0700u);
  }
  // A folder the player gives (a shared one, say) keeps its permissions.
  const fs::path shared = root_ / "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  {
    DataFolder given(shared);
    EXPECT_EQ(given.access(), DataFolder::Access::writable);
  }
  EXPECT_EQ(mode(shared), 01777u);
  // A file where the folder should be: not writable as a folder, and left as it is.
  const fs::path file = root_ / "file";
  std::ofstream(file) << "x";
  ::chmod(file.c_str(), 0644);
  DataFolder notAFolder(file);
  EXPECT_EQ(notAFolder.access(), DataFolder::Access::not_a_folder);
  EXPECT_EQ(mode(file), 0644u);
}

TEST_F(AppDataFolder, OneCopyOwnsTheFolderUntilItEnds) {
  auto first = std::make_unique<DataFolder>(root_);
  EXPECT_EQ(first->access(), DataFolder::Access::writable);
  DataFolder second(root_);
  EXPECT_EQ(second.access(), DataFolder::Access::in_use);
  first.reset();
  DataFolder third(root_);
  EXPECT_EQ(third.access(), DataFolder::Access::writable);
}

TEST_F(AppDataFolder, ARelativeXdgDataHomeIsIgnored) {
  // Relative to wherever the game was started is no place for progress: the default is used.
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  ::setenv("HOME", root_.c_str(), 1);
  ::setenv("XDG_DATA_HOME", "relative/share", 1);
  EXPECT_EQ(engine::platform::userDataFolder("tarnwick-test"),
            root_ / ".local/share/tarnwick-test");
  ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(engine::platform::userDataFolder("tarnwick-test"), root_ / "xdg/tarnwick-test");
  for (auto [name, value] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"HOME", home}}) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
}

}  // namespace
