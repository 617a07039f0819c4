#pragma once
// Hands a link (a store page, a mailto:) to the desktop's opener. Never through a shell.

#include <string>
#include <string_view>

namespace engine {

/// `text` for a link: every byte but letters, digits, "-._~" and those in `keep` as %XX
/// (upper-case hex), so blanks, brackets and line feeds travel safely.
std::string percentEncoded(std::string_view text, std::string_view keep = {});

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Opens `url`; false if no opener could be started.
  virtual bool open(const std::string& url) = 0;
};

/// Runs xdg-open with the link as its one argument (fork/exec, no shell), without waiting.
class DesktopLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override;
};

/// Opens the link in a new browser tab (the web build), so the game's own tab stays open.
class BrowserLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override;
};

/// Opens nothing (headless runs; the game still traces the link).
class NullLinkOpener : public LinkOpener {
 public:
  bool open(const std::string&) override { return true; }
};

}  // namespace engine
