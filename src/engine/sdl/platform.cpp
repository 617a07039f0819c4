#include "engine/platform.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/log.hpp"

namespace engine::platform {
namespace {

/// Takes an SDL-allocated path ending in a separator.
std::optional<std::filesystem::path> adopt(char* sdlPath) {
  if (!sdlPath) return {};
  std::filesystem::path path(sdlPath);
  SDL_free(sdlPath);
  return path.parent_path();  // drops the trailing separator
}

}  // namespace

std::optional<std::filesystem::path> executableFolder() {
  return adopt(SDL_GetBasePath());
}

std::optional<std::filesystem::path> userDataFolder(const std::string& app) {
  // An empty or relative XDG_DATA_HOME is to be ignored (the XDG rules), but SDL would take
  // it for the root folder or a folder under wherever the game was started.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/')
    unsetenv("XDG_DATA_HOME");
  // The same holds for HOME, which SDL falls back on: a home that is not a path from the root
  // is none, and the account's home from the user database serves instead.
  const char* home = std::getenv("HOME");
  if (home && home[0] != '/' && !std::getenv("XDG_DATA_HOME")) {
    const struct passwd* account = ::getpwuid(::getuid());
    auto folder = xdgDataFolder(nullptr, home, account ? account->pw_dir : nullptr, app);
    log::warn(fmt::format("HOME is '{}', not a folder from the root; {}", home,
                          folder ? "the data folder is " + folder->string() +
                                       ", under the "
                                       "account's home"
                                 : std::string("the account has no home folder either")));
    std::error_code ec;
    if (folder && !std::filesystem::exists(*folder, ec) &&
        std::filesystem::create_directories(*folder, ec))
      std::filesystem::permissions(*folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, ec);
    return folder;
  }
  return adopt(SDL_GetPrefPath("", app.c_str()));
}

std::string wrapped(const std::string& text, size_t width) {
  std::string out;
  size_t lineStart = 0;  // in out
  for (char c : text) {
    out += c;
    if (c == '\n') {
      lineStart = out.size();
      continue;
    }
    if (out.size() - lineStart <= width) continue;
    // Too long: break at the last blank of the line, else after its last '/', else here.
    size_t cut = out.find_last_of(' ', out.size() - 1);
    if (cut != std::string::npos && cut > lineStart) {
      out[cut] = '\n';
      lineStart = cut + 1;
      continue;
    }
    cut = out.find_last_of('/', out.size() - 2);
    if (cut == std::string::npos || cut < lineStart) cut = out.size() - 2;
    out.insert(cut + 1, 1, '\n');
    lineStart = cut + 2;
  }
  return out;
}

void skipAbsentWayland() {
#ifndef __EMSCRIPTEN__
  if (std::getenv("WAYLAND_DISPLAY")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && *runtime && std::filesystem::is_directory(runtime, ec)) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
}

bool showError(const std::string& title, const std::string& text) {
  // Without a display the box cannot be seen, and its helper program would only add complaints
  // to the one line the player was told.
  skipAbsentWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL's own box does not wrap: one long line (a path) would be wider than the screen.
  const std::string lines = wrapped(text, 60);
  bool shown =
      driver != "offscreen" && driver != "dummy" &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

}  // namespace engine::platform
