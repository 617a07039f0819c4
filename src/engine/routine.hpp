#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the world between frames.
//
//   engine::Routine Foo::blink() { co_await engine::waitSeconds(1.5f); ... }
//   startRoutine(blink());
//
// A routine waits scaled seconds (halted at time scale 0), real seconds, or one frame. It ends
// with its owner: when the owner's object is deactivated or removed, or on stopAllRoutines().
// Prefer member-function coroutines: a lambda coroutine's captures die with the temporary lambda.

#include <coroutine>
#include <utility>

namespace engine {

enum class WaitKind { none, scaled, real, frame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::none;
    double wakeAt = 0;  // on the scaled or real clock, by `wait`
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void resume() { handle_.resume(); }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

/// Awaitable that records what the routine waits for; the world resumes it when that is over.
struct Wait {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled game time (does not advance while the time scale is 0).
inline Wait waitSeconds(float s) {
  return {WaitKind::scaled, s};
}
/// Waits `s` seconds of real time, whatever the time scale.
inline Wait waitRealSeconds(float s) {
  return {WaitKind::real, s};
}
/// Waits until the next frame's routine step.
inline Wait nextFrame() {
  return {WaitKind::frame, 0};
}

}  // namespace engine
