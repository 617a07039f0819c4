// Routines and delayed calls: scaled and real waits, frame counts, ending with their object,
// stopAllRoutines, and routines that change their own object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"

namespace {

using engine::Object;
using engine::Routine;
using engine::World;

// Steps `world` at `fps` until `done()` or `limit` frames; returns the frames taken.
template <class Done>
int framesUntil(World& world, float fps, Done done, int limit = 10000) {
  // done() is asked only after a step, so the result counts the frame in which it first holds and
  // is at least 1, even if the condition held before the call.
  for (int n = 1; n <= limit; ++n) {
    world.step(1.0f / fps, 1.0f / fps);
    if (done()) return n;
  }
  // No expected count is negative, so a wait that never ends fails the comparison instead of
  // hanging the test.
  return -1;
}

// The tests follow a routine through `phase`: wait() goes 1 then 2, while frames() and forever()
// add one per pass and so show how often they were resumed.
struct Waiter : engine::Component {
  int phase = 0;
  float seconds = 1.5f;
  bool real = false;
  Routine wait() {
    phase = 1;
    // Both fields are read on the way to the single wait, so a test sets them before it starts the
    // routine; later changes have no effect on that run.
    if (real)
      co_await engine::waitRealSeconds(seconds);
    else
      co_await engine::waitSeconds(seconds);
    phase = 2;
  }
  Routine frames(int n) {
    // n waits cost n frames: frames(3) shows 1, 2, 3 at its waits, and the third resume leaves the
    // loop and sets 100, so 4 is never seen.
    for (int i = 0; i < n; ++i) {
      ++phase;
      co_await engine::nextFrame();
    }
    phase = 100;
  }
  // Has no end of its own, so when `phase` stops growing the engine has ended the routine.
  Routine forever() {
    for (;;) {
      ++phase;
      co_await engine::nextFrame();
    }
  }
};

class EngineRoutine : public testing::Test {
 protected:
  // The local handle goes away on return; the reference stays good because the world keeps the
  // spawned object, until that object is removed.
  Waiter& make(const std::string& name = "w") {
    auto o = Object::make(name);
    auto& w = o->add<Waiter>();
    world.spawn(o);
    return w;
  }
  World world;
};

TEST_F(EngineRoutine, WaitsTakeTheExpectedNumberOfFrames) {
  struct Case {
    float seconds, fps;
    int frames;
  };
  // A wait ends in the first frame whose clock reaches it: 1.5 s at 60 fps is 90 frames, even
  // though 90 float frame steps of 1/60 add up to a hair over or under the exact time.
  for (Case c : {Case{1.5f, 60, 90}, Case{1.0f, 50, 50}, Case{1.0f, 30, 30}, Case{0.5f, 60, 30},
                 Case{2.0f, 60, 120}, Case{0.3f, 60, 18}, Case{60.0f, 60, 3600}}) {
    for (bool real : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps << " fps, real=" << real);
      Waiter& w = make();
      w.seconds = c.seconds;
      w.real = real;
      w.startRoutine(w.wait());
      EXPECT_EQ(w.phase, 1) << "runs at once up to its first wait";
      // The expected count is seconds × fps, for example 0.3 × 60 = 18. The longest case, 3600
      // frames, stays below the limit of 10000.
      EXPECT_EQ(framesUntil(world, c.fps, [&] { return w.phase == 2; }), c.frames);
      w.object().remove();
    }
  }
}

TEST_F(EngineRoutine, ScaledWaitsHaltAtTimeScaleZeroRealWaitsDoNot) {
  Waiter& scaled = make("scaled");
  Waiter& real = make("real");
  scaled.seconds = real.seconds = 0.5f;
  real.real = true;
  scaled.startRoutine(scaled.wait());
  real.startRoutine(real.wait());
  // Set after both routines have reached their waits. The 120 frames that follow are 2 s of real
  // time, four times the 0.5 s asked for, so only the scaled wait can still be pending.
  world.time().timeScale = 0;
  for (int i = 0; i < 120; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(scaled.phase, 1);
  EXPECT_EQ(real.phase, 2);
  EXPECT_EQ(world.time().deltaTime, 0.0f);
  world.time().timeScale = 1;
  // All 30 frames (0.5 × 60) are still due, since none of the halted frames counted towards the
  // wait.
  EXPECT_EQ(framesUntil(world, 60, [&] { return scaled.phase == 2; }), 30);
}

TEST_F(EngineRoutine, NextFrameResumesOncePerFrame) {
  Waiter& w = make();
  w.startRoutine(w.frames(3));
  EXPECT_EQ(w.phase, 1);
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.phase, 2);
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.phase, 3);
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.phase, 100);
}

TEST_F(EngineRoutine, RoutineEndsWhenItsObjectIsDeactivatedAndIsNotResumedOnActivation) {
  Waiter& w = make();
  w.startRoutine(w.forever());
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.phase, 2);
  w.object().setActive(false);
  world.step(1 / 60.f, 1 / 60.f);
  w.object().setActive(true);
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.phase, 2);
  // Starting on an inactive object does nothing.
  w.object().setActive(false);
  // A body that ran even to its first wait would have raised `phase` to 3.
  w.startRoutine(w.forever());
  EXPECT_EQ(w.phase, 2);
}

TEST_F(EngineRoutine, RoutineEndsWhenAParentIsDeactivated) {
  auto parent = Object::make("parent");
  auto& w = parent->child("kid").add<Waiter>();
  Object& live = world.spawn(parent);
  w.startRoutine(w.forever());
  // Off and on again with no step between: the routine has to end at the deactivation itself. If
  // the engine only looked for inactive objects during a step, it would find this one active and
  // `phase` would reach 2.
  live.setActive(false);
  live.setActive(true);
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(w.phase, 1);
}

TEST_F(EngineRoutine, StopAllRoutinesEndsOnlyThisComponentsRoutines) {
  Waiter& a = make("a");
  Waiter& b = make("b");
  a.startRoutine(a.forever());
  a.startRoutine(a.forever());
  b.startRoutine(b.forever());
  // Both routines of `a` share one counter and each added 1 before its first wait, which gives the
  // 2 expected below; `b` must go on counting.
  a.stopAllRoutines();
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(a.phase, 2);  // both ran to their first wait, then never again
  EXPECT_EQ(b.phase, 2);
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(a.phase, 2);
  EXPECT_EQ(b.phase, 3);
}

// A routine that changes its own object while it runs: must be safe (checked under ASan).
struct SelfChanger : engine::Component {
  std::vector<std::string> log;
  // Too long for the small-string buffer of the common standard libraries, so a copy owns heap
  // memory and ASan can notice a read after the frame is destroyed.
  std::string local = "a string that lives in the coroutine frame";
  Routine deactivateSelf() {
    std::string mine = local;
    co_await engine::nextFrame();
    // onDeactivate() runs inside this call, so "deactivated" is logged before the line below.
    // `mine` is read afterwards, so the frame must outlive the call.
    object().setActive(false);
    log.push_back("after deactivate: " + mine);  // runs on to the next wait, then ends
    co_await engine::nextFrame();
    log.push_back("never");
  }
  Routine removeSelf() {
    std::vector<int> big(1000, 7);
    co_await engine::nextFrame();
    // Both `big`, in the coroutine frame, and `log`, in the component, are used after this call,
    // so neither may be freed until the routine has reached its next wait.
    object().remove();
    log.push_back("after remove " + std::to_string(big[999]));
    co_await engine::waitSeconds(0.1f);
    log.push_back("never");
  }
  Routine stopSelf() {
    co_await engine::nextFrame();
    // This covers the running routine too, which still runs on to its next wait. The child started
    // afterwards must not be caught by the same stop.
    stopAllRoutines();
    // The child runs at once up to its first wait, so "child" comes before "after stop" in the
    // log.
    startRoutine(child());  // may start another from inside
    log.push_back("after stop");
    co_await engine::nextFrame();
    log.push_back("never");
  }
  Routine child() {
    log.push_back("child");
    co_await engine::nextFrame();
    log.push_back("child again");
  }
  void onDeactivate() override { log.push_back("deactivated"); }
};

TEST_F(EngineRoutine, RoutineThatDeactivatesItsOwnObjectIsSafe) {
  auto o = Object::make("self");
  auto& s = o->add<SelfChanger>();
  world.spawn(o);
  s.startRoutine(s.deactivateSelf());
  // The first step resumes the routine and deactivates the object; the other two would bring out
  // "never" if the routine had survived.
  for (int i = 0; i < 3; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(s.log,
            (std::vector<std::string>{
                "deactivated", "after deactivate: a string that lives in the coroutine frame"}));
}

TEST_F(EngineRoutine, RoutineThatRemovesItsOwnObjectIsSafe) {
  auto o = Object::make("self");
  auto& s = o->add<SelfChanger>();
  engine::Ref<SelfChanger> ref(&s);
  world.spawn(o);
  // Drops the test's own handle, which would otherwise keep the component alive and `ref` set
  // after the removal.
  o.reset();
  s.startRoutine(s.removeSelf());
  world.step(1 / 60.f, 1 / 60.f);  // removes at the end of this frame, frees the component
  EXPECT_FALSE(ref);
  // 20 frames are about 0.33 s, past the routine's 0.1 s wait, so a routine still queued would
  // resume here on a freed component. `s` dangles by now and must not be used.
  for (int i = 0; i < 20; ++i) world.step(1 / 60.f, 1 / 60.f);
}

TEST_F(EngineRoutine, RoutineThatStopsItsOwnRoutinesAndStartsAnother) {
  auto o = Object::make("self");
  auto& s = o->add<SelfChanger>();
  world.spawn(o);
  s.startRoutine(s.stopSelf());
  for (int i = 0; i < 4; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(s.log, (std::vector<std::string>{"child", "after stop", "child again"}));
}

struct Invoker : engine::Component {
  std::vector<std::string> log;
  void note(const std::string& what) { log.push_back(what); }
};

TEST_F(EngineRoutine, DelayedCallsRunAfterScaledTimeInOrder) {
  auto o = Object::make("inv");
  auto& c = o->add<Invoker>();
  world.spawn(o);
  // The calls are added with delays 0.5, 0.2 and 0, so the log shows that due time and not the
  // order of adding decides.
  c.invoke(0.5f, [&c] { c.note("half"); });
  c.invoke(0.2f, [&c] {
    c.note("fifth");
    c.invoke(0.2f, [&c] { c.note("chained"); });  // added while calls run: a later frame
  });
  c.invoke(0.0f, [&c] { c.note("now"); });
  world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(c.log, (std::vector<std::string>{"now"}));
  // 0.2 s at 60 fps is 12 frames, and one has already been stepped.
  EXPECT_EQ(framesUntil(world, 60, [&] { return c.log.size() == 2; }), 11);  // 12 frames in all
  world.time().timeScale = 0;
  for (int i = 0; i < 100; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(c.log.size(), 2u) << "halted at time scale 0";
  world.time().timeScale = 1;
  // The chained call is due about 12 frames after frame 12 and "half" at frame 30. These steps
  // lead to scaled frame 42, past both.
  for (int i = 0; i < 30; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(c.log, (std::vector<std::string>{"now", "fifth", "chained", "half"}));
}

TEST_F(EngineRoutine, DelayedCallsDieWithTheirComponentOrOnCancel) {
  auto o = Object::make("inv");
  auto& c = o->add<Invoker>();
  Object& live = world.spawn(o);
  int ran = 0;
  // This call is dropped by cancelInvokes(), the next one by removing the object. Either of them
  // surviving would raise `ran` within the 30 steps, which last 0.5 s.
  c.invoke(0.1f, [&] { ++ran; });
  c.cancelInvokes();
  c.invoke(0.1f, [&] { ++ran; });
  live.remove();
  for (int i = 0; i < 30; ++i) world.step(1 / 60.f, 1 / 60.f);
  EXPECT_EQ(ran, 0);
}

}  // namespace
