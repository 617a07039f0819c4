// The unit tests' entry point. Each process gets a temporary folder of its own (TMPDIR), so the
// tests that CTest runs one to a process beside the shuffled whole never meet in a folder they
// name alike; the folder goes when the process ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string folder = (std::filesystem::temp_directory_path() / "tarnwick-unit-XXXXXX").string();
  const bool own = mkdtemp(folder.data()) != nullptr;
  if (own) setenv("TMPDIR", folder.c_str(), 1);
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  if (own) std::filesystem::remove_all(folder, ignored);
  return status;
}
