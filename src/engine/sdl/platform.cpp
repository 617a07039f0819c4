#include "engine/platform.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>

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
  return adopt(SDL_GetPrefPath("", app.c_str()));
}

bool showError(const std::string& title, const std::string& text) {
  // Without a display the box cannot be seen, and its helper program would only add complaints
  // to the one line the player was told.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool shown =
      driver != "offscreen" && driver != "dummy" &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

}  // namespace engine::platform
