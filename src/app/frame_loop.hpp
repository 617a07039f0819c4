#pragma once
// Who drives the frames: on the desktop a plain loop; in a browser the page calls one frame per
// animation frame, since a page that never returns to the browser shows nothing.

#include <functional>

namespace app {

/// Calls `frame` until it returns false, then returns `finish()`. In a browser it returns to the
/// page at once instead, and `finish` runs after the last frame; the caller's locals stay alive.
int runFrames(std::function<bool()> frame, std::function<int()> finish);

}  // namespace app
