#include "app/data_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "engine/files.hpp"

namespace app {

namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  if (!fs::exists(dir_, ec) && fs::create_directories(dir_, ec))
    ::chmod(dir_.c_str(), 0700);  // progress is the player's own; a given folder keeps its own
  if (!fs::is_directory(dir_, ec)) {
    access_ = Access::not_a_folder;
    return;
  }
  if (::access(dir_.c_str(), W_OK) != 0) {
    access_ = Access::read_only;
    return;
  }
  // One copy owns the folder; the lock goes with the process, however it ends.
  lockFd_ = ::open((dir_ / ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    access_ = Access::read_only;
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    access_ = errno == EWOULDBLOCK ? Access::in_use : Access::read_only;
    return;
  }
  engine::removeStaleTempFiles(dir_);
}

DataFolder::~DataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace app
