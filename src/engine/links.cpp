#include "engine/links.hpp"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/log.hpp"

extern char** environ;

namespace engine {

bool DesktopLinkOpener::open(const std::string& url) {
  // posix_spawnp runs the opener directly with the link as one argument: no shell parses it.
  char opener[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    log::warn("links: no desktop opener (xdg-open) could be started");
    return false;
  }
  // Reap it without blocking the frame.
  std::thread([pid] {
    int st = 0;
    waitpid(pid, &st, 0);
  }).detach();
  return true;
}

}  // namespace engine
