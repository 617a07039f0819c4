#include "engine/files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

constexpr std::string_view kTempMark = ".tmp";

/// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

/// Flushes a folder's entries (a rename is durable only once its folder is).
void syncFolder(const std::filesystem::path& folder) {
  Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

/// The pid of a temporary file's name ("PlayerData.xml.tmp1234"), or 0.
pid_t tempOwner(const std::string& name) {
  auto at = name.rfind(kTempMark);
  if (at == std::string::npos || at == 0) return 0;
  std::string digits = name.substr(at + kTempMark.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

}  // namespace

bool readFile(const std::filesystem::path& file, std::string& out, size_t limit) {
  Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) return false;
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    log::error(fmt::format("{} is not a regular file; it is not read", file.string()));
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    log::error(fmt::format("{} is {} bytes, over the limit of {} bytes; it is not read",
                           file.string(), static_cast<long long>(st.st_size), limit));
    return false;
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  // Read to the end even if the file grew since fstat, but never past the limit.
  for (;;) {
    if (done == text.size()) {
      if (text.size() >= limit + 1) break;
      text.resize(std::min(limit + 1, text.size() + 4096));
    }
    ssize_t n = ::read(in.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > limit) {
    log::error(
        fmt::format("{} is over the limit of {} bytes; it is not read", file.string(), limit));
    return false;
  }
  text.resize(done);
  out = std::move(text);
  return true;
}

bool writeFileAtomic(const std::filesystem::path& file, const std::string& bytes) {
  auto tmp = file;
  tmp += fmt::format("{}{}", kTempMark, static_cast<long>(::getpid()));
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, 0600);
  if (fd < 0 && errno == EEXIST) {
    // Left by a killed copy that had our pid, or planted: never written through, only removed
    // (unlink removes a link itself, not what it points to).
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), flags, 0600);
  }
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int why = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = why;  // the caller reads why the write failed, not how the clean-up went
    return false;
  }
  syncFolder(file.parent_path());
#ifdef __EMSCRIPTEN__
  // In a browser the folder is held in memory: the page stores it in IndexedDB now.
  EM_ASM(if (Module.persistData) Module.persistData(););
#endif
  return true;
}

std::string writeFailure(int error) {
  switch (error) {
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "the data folder may not be written";
    case EIO:
      return "the disk reported an error";
    default:
      return fmt::format("the disk refused it ({})", std::strerror(error));
  }
}

bool isOutOfRoom(int error) {
  return error == ENOSPC || error == EDQUOT;
}

void removeStaleTempFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    pid_t owner = tempOwner(name);
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
    if (::unlink(entry.path().c_str()) == 0)
      log::info(fmt::format("removed {}, left by a copy of the game that was stopped mid-save",
                            entry.path().string()));
  }
}

}  // namespace engine
