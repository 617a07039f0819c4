#include "app/frame_loop.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void browserFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  loop->finish();
  delete loop;
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
  // Frames follow the browser's animation frames (0 fps: its own rate, paused in a hidden tab).
  // Simulating an infinite loop leaves the caller's stack as it is, so what `frame` refers to
  // there stays valid; the call does not return.
  emscripten_set_main_loop_arg(browserFrame, new Loop{std::move(frame), std::move(finish)}, 0, 1);
  return 0;
}

#else

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

#endif

}  // namespace app
