// Cost of posting on the event bus: one post reaching 50 handlers, with and without a world to
// trace into, and the cost of subscribing and unsubscribing one handler on a list of 50.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/event_bus.hpp"
#include "engine/world.hpp"

namespace {

using core::ThEventManager;

struct Listener {
  int total = 0;
  void onScore(int score) { total += score; }
};

struct ListenerComponent : engine::Component {
  int total = 0;
  void onScore(int score) { total += score; }
};

void BM_PostScore50PlainHandlers(benchmark::State& state) {
  ThEventManager::ClearAll();
  std::vector<Listener> listeners(50);
  for (auto& l : listeners) ThEventManager::OnUpdateScore += {&l, &Listener::onScore};
  for (auto _ : state) ThEventManager::PostEvent_OnUpdateScore(5);
  benchmark::DoNotOptimize(listeners.front().total);
  ThEventManager::ClearAll();
}
BENCHMARK(BM_PostScore50PlainHandlers);

// Component handlers check that their object is still live before each call.
void BM_PostScore50ComponentHandlers(benchmark::State& state) {
  ThEventManager::ClearAll();
  engine::World world;
  std::vector<ListenerComponent*> listeners;
  for (int i = 0; i < 50; ++i) {
    auto o = engine::Object::make("listener");
    listeners.push_back(&o->add<ListenerComponent>());
    world.spawn(o);
  }
  for (auto* l : listeners) ThEventManager::OnUpdateScore += {l, &ListenerComponent::onScore};
  for (auto _ : state) ThEventManager::PostEvent_OnUpdateScore(5);
  benchmark::DoNotOptimize(listeners.front()->total);
  ThEventManager::ClearAll();
}
BENCHMARK(BM_PostScore50ComponentHandlers);

void BM_SubscribeUnsubscribeOn50(benchmark::State& state) {
  ThEventManager::ClearAll();
  std::vector<Listener> listeners(51);
  for (int i = 0; i < 50; ++i) ThEventManager::OnUpdateScore += {&listeners[i], &Listener::onScore};
  for (auto _ : state) {
    ThEventManager::OnUpdateScore += {&listeners[50], &Listener::onScore};
    ThEventManager::OnUpdateScore -= {&listeners[50], &Listener::onScore};
  }
  ThEventManager::ClearAll();
}
BENCHMARK(BM_SubscribeUnsubscribeOn50);

}  // namespace
