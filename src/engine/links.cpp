#include "engine/links.hpp"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/log.hpp"

extern char** environ;

namespace engine {

std::string percentEncoded(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || keep.find(c) != keep.npos;
    if (plain)
      out += c;
    else
      out += fmt::format("%{:02X}", u);
  }
  return out;
}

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
