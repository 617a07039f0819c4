#include "engine/room_reserve.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <string>

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {

/// Gives `fd` blocks for its first `bytes` bytes: allocated where the file system can, else
/// written (a sparse file would hold no room).
bool fill(int fd, size_t bytes) {
  int err = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes));
  if (err == 0) return true;
  if (err != EOPNOTSUPP && err != EINVAL) {
    errno = err;
    return false;
  }
  const std::string block(4096, '\xA5');  // not zeros, which a compressing disk would not store
  for (size_t done = 0; done < bytes;) {
    ssize_t n =
        ::pwrite(fd, block.data(), std::min(block.size(), bytes - done), static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace
#endif

bool RoomReserve::make() {
  if (held_) return true;
#ifdef __EMSCRIPTEN__
  // The browser's storage is not a disk other programs fill; its quota is the page's business.
  errno = EOPNOTSUPP;
  return false;
#else
  if (file_.empty() || bytes_ == 0) {
    errno = EINVAL;
    return false;
  }
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // No flush: the blocks are the disk's from the allocation on, and a reserve cut short by a
  // power cut is only taken over and filled again at the next start.
  bool ok = fill(fd, bytes_);
  int why = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(file_.c_str());  // a part of a reserve only takes room from the save
    errno = why;
    return false;
  }
  held_ = true;
  return true;
#endif
}

bool RoomReserve::release() {
  if (!held_) return false;
  held_ = false;
  return ::unlink(file_.c_str()) == 0;
}

}  // namespace engine
