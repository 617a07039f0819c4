#pragma once
// Callbacks of the local platform services, delivered the way a client library delivers them:
// on the engine's main thread, on a later frame. They wait on real time, so a paused game (time
// scale 0) still hears from its services.
//
// The calls are held by a component on a root object "ServiceCallbacks" that survives scene
// changes and is made on first use in the current world. Without a world a call is dropped with
// a log line.

#include <functional>

#include "engine/object.hpp"

namespace services {

/// Runs `fn` on the first frame at least `realSeconds` of real time from now (never in this
/// call, even for 0). Calls that fall due on the same frame run by due time, then in the order
/// they were posted.
void runLater(float realSeconds, std::function<void()> fn);

/// The component behind runLater. Calls posted while it runs its due calls wait for a later frame.
class ServiceCallbacks : public engine::Component {
 public:
  void post(float realSeconds, std::function<void()> fn);
  void onUpdate() override;
  size_t pending() const { return calls_.size(); }

 private:
  struct Call {
    double due;
    uint64_t seq;
    int postedFrame;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  uint64_t seq_ = 0;
};

}  // namespace services
