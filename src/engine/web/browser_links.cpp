#include <emscripten.h>

#include "engine/links.hpp"
#include "engine/log.hpp"

namespace engine {

namespace {

// A blocked pop-up gives no window. The opened page gets no handle on the game's tab.
EM_JS(int, openInNewTab, (const char* url), {
  var tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

bool BrowserLinkOpener::open(const std::string& url) {
  if (openInNewTab(url.c_str())) return true;
  log::warn("links: the browser did not open a new tab (pop-ups blocked?)");
  return false;
}

}  // namespace engine
