#pragma once
// What the desktop says about where things are, and how to tell a player something when there is
// no terminal to read (a game started from the application menu). SDL does the platform work.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {

/// The folder of the running executable, or nothing if the system cannot say.
std::optional<std::filesystem::path> executableFolder();

/// The player's own data folder for the application `app` ($XDG_DATA_HOME/app, by default
/// ~/.local/share/app), created if missing; nothing without a home folder. An empty or relative
/// XDG_DATA_HOME is ignored; an empty or relative HOME gives way to the account's home from the
/// user database, said in one log line.
std::optional<std::filesystem::path> userDataFolder(const std::string& app);

/// Where the data folder of `app` goes by the XDG rules, from the values of XDG_DATA_HOME and
/// HOME and the account's home in the user database (each null or empty when there is none):
/// $XDG_DATA_HOME/app, else $HOME/.local/share/app, else <account home>/.local/share/app; a value
/// that is not a path from the root counts as none. Nothing when none is left.
std::optional<std::filesystem::path> xdgDataFolder(const char* xdgDataHome, const char* home,
                                                   const char* accountHome, const std::string& app);

/// A message box with an error for the player, its text wrapped to lines a small screen shows
/// whole; false when none could be shown (no display).
bool showError(const std::string& title, const std::string& text);

/// `text` broken into lines of at most `width` characters: at blanks, else after a '/' of a
/// long path, else anywhere. Line breaks already in the text stay.
std::string wrapped(const std::string& text, size_t width);

/// Without a Wayland session (no WAYLAND_DISPLAY, no usable XDG_RUNTIME_DIR) SDL's probe of
/// Wayland only makes its library print an error line: asks SDL for X11 alone then. A driver
/// named in SDL_VIDEODRIVER still wins. Call before the video subsystem starts.
void skipAbsentWayland();

}  // namespace engine::platform
