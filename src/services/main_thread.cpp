/*
 * Queues callbacks on a single host component and runs them from its onUpdate. runLater finds or
 * makes the host; post stamps each call with a due time, a sequence number and the current frame,
 * which onUpdate uses to choose and order what runs.
 */
#include "services/main_thread.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace services {
namespace {

engine::Ref<ServiceCallbacks> gHost;

ServiceCallbacks* host() {
  if (auto* h = gHost.get()) return h;
  auto* world = engine::World::tryCurrent();
  if (!world) return nullptr;
  auto root = engine::Object::make("ServiceCallbacks");
  auto& callbacks = root->add<ServiceCallbacks>();
  root->keepAcrossScenes();
  world->spawn(root);
  gHost = &callbacks;
  return &callbacks;
}

}  // namespace

void runLater(float realSeconds, std::function<void()> fn) {
  if (auto* h = host())
    h->post(realSeconds, std::move(fn));
  else
    engine::log::warn("services: a callback was dropped (no engine world)");
}

void ServiceCallbacks::post(float realSeconds, std::function<void()> fn) {
  const auto& t = world().time();
  calls_.push_back({t.realTime + std::max(0.0f, realSeconds), seq_++, t.frame, std::move(fn)});
}

void ServiceCallbacks::onUpdate() {
  const auto& t = world().time();
  // Take the due calls out first: a call may post more, which wait for a later frame.
  std::vector<Call> due;
  // Calls still waiting move to the front and due ones to the back. A call posted with 0 seconds
  // on frame 10 is due at once by time, but the frame test holds it until frame 11. The 1e-9
  // absorbs rounding in the time comparison.
  auto it = std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !(c.postedFrame < t.frame && t.realTime + 1e-9 >= c.due);
  });
  std::move(it, calls_.end(), std::back_inserter(due));
  calls_.erase(it, calls_.end());
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& c : due) c.fn();
}

}  // namespace services
