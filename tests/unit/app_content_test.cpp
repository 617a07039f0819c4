// Finding the game's content: beside the executable, in an installed prefix wherever it was
// moved, or where TARNWICK_RESOURCES says; and when it is nowhere, one line that says where the
// game looked.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/content.hpp"

namespace {

namespace fs = std::filesystem;

/// Where an install keeps the content, seen from its bin/ folder.
const fs::path kInstalled = "../share/tarnwick";

class AppContent : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           fmt::format("tarnwick-content-{}-{}",
                       ::testing::UnitTest::GetInstance()->current_test_info()->name(), getpid());
    fs::remove_all(root);
    bin = root / "prefix" / "bin";
    fs::create_directories(bin);
  }
  void TearDown() override { fs::remove_all(root); }

  /// A content folder: its settings and its levels.
  fs::path content(const fs::path& folder) {
    fs::create_directories(folder / "5_Levels");
    std::ofstream(folder / "settings.json") << "{}";
    return folder;
  }

  fs::path root;
  fs::path bin;  // the executable's folder
};

TEST_F(AppContent, FoundBesideTheExecutableThenInTheInstalledPrefix) {
  const fs::path share = content(root / "prefix" / "share" / "tarnwick");
  auto search = app::findContent(nullptr, bin, kInstalled);
  ASSERT_TRUE(search.found);
  EXPECT_EQ(*search.found, share);  // bin/../share/tarnwick, spelt without the ".."

  // A folder beside the executable (a build tree, an unpacked copy) comes first.
  const fs::path beside = content(bin / "resources");
  EXPECT_EQ(app::findContent("", bin, kInstalled).found, beside);

  // A moved prefix is found from where it is now.
  fs::rename(root / "prefix", root / "moved");
  EXPECT_EQ(app::findContent(nullptr, root / "moved" / "bin", kInstalled).found,
            root / "moved" / "bin" / "resources");
}

TEST_F(AppContent, TheVariableNamesTheOnlyFolderTried) {
  content(bin / "resources");
  const fs::path elsewhere = content(root / "elsewhere");
  EXPECT_EQ(app::findContent(elsewhere.c_str(), bin, kInstalled).found, elsewhere);

  // A mistyped folder is said, not passed over for the built-in content.
  const std::string typo = (root / "elsewher").string();
  auto search = app::findContent(typo.c_str(), bin, kInstalled);
  EXPECT_FALSE(search.found);
  EXPECT_EQ(search.problem(),
            "TARNWICK_RESOURCES names " + typo + ", which holds no game content (no such folder)");
}

TEST_F(AppContent, MissingContentIsOneLineNamingWhereTheGameLooked) {
  // Half a content folder is no content.
  fs::create_directories(bin / "resources");
  std::ofstream(bin / "resources" / "settings.json") << "{}";
  fs::create_directories(root / "prefix" / "share" / "tarnwick" / "5_Levels");

  auto search = app::findContent(nullptr, bin, kInstalled);
  EXPECT_FALSE(search.found);
  const std::string line = search.problem();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // Each place with what it lacks.
  EXPECT_NE(line.find((bin / "resources").string() + " (no 5_Levels folder)"), std::string::npos)
      << line;
  EXPECT_NE(line.find((root / "prefix" / "share" / "tarnwick").string() + " (no settings.json)"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("TARNWICK_RESOURCES"), std::string::npos) << line;

  EXPECT_NE(app::findContent(nullptr, std::nullopt, kInstalled).problem().find("unknown"),
            std::string::npos);

  const fs::path empty = root / "empty";
  fs::create_directories(empty);
  EXPECT_EQ(app::findContent(empty.c_str(), bin, kInstalled).problem(),
            "TARNWICK_RESOURCES names " + empty.string() +
                ", which holds no game content (no settings.json and no 5_Levels folder)");
}

}  // namespace
