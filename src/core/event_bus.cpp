/*
 * Announces game events: each post first writes a trace line and then calls the event's handlers
 * in order. That order puts an event's line ahead of anything its handlers trace or post in turn.
 * Events without a payload share postTraced, while the score and the explosion position are added
 * to the trace by their own posts.
 */
#include "core/event_bus.hpp"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace core {
namespace {

// Positions in the trace keep four decimals, so a trace reads the same on every machine.
double traced(float v) {
  // For example, 1.23456 becomes 12345.6, rounds to 12346 and is kept as 1.2346.
  return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

void trace(std::string_view event, nlohmann::json fields = nlohmann::json::object()) {
  engine::World* world = engine::World::tryCurrent();
  // Without a current world only the trace line is dropped; the handlers are still called.
  if (!world) return;
  fields["event"] = std::string(event);
  world->trace().emit("bus", fields);
}

template <class Event, class... Args>
void postTraced(Event& event, Args... args) {
  trace(event.name());
  event.post(args...);
}

}  // namespace

void reportDeadHandler(std::string_view event) {
  engine::log::warn(fmt::format(
      "bus: {} skipped a handler whose object was removed without unsubscribing", event));
}

void ThEventManager::PostEvent_OnPlayerBombExplosion() {
  postTraced(OnPlayerBombExplosion);
}
void ThEventManager::PostEvent_OnUpdateBoardCoin() {
  postTraced(OnUpdateBoardCoin);
}

void ThEventManager::PostEvent_OnUpdateScore(int _score) {
  trace(OnUpdateScore.name(), {{"score", _score}});
  OnUpdateScore.post(_score);
}

void ThEventManager::PostEvent_OnShowPopup() {
  postTraced(OnShowPopup);
}
void ThEventManager::PostEvent_OnHidePopup() {
  postTraced(OnHidePopup);
}
void ThEventManager::PostEvent_OnWin() {
  postTraced(OnWin);
}
void ThEventManager::PostEvent_OnGameover() {
  postTraced(OnGameover);
}
void ThEventManager::PostEvent_OnStartLevel() {
  postTraced(OnStartLevel);
}

void ThEventManager::PostEvent_OnTntExplosion(engine::Vec2 _pos) {
  trace(OnTntExplosion.name(), {{"x", traced(_pos.x)}, {"y", traced(_pos.y)}});
  OnTntExplosion.post(_pos);
}

// A new event must be added here too. Called from inside a handler, this only marks entries as
// left, so the post under way still reaches its remaining handlers.
void ThEventManager::ClearAll() {
  OnPlayerBombExplosion.clear();
  OnUpdateBoardCoin.clear();
  OnUpdateScore.clear();
  OnShowPopup.clear();
  OnHidePopup.clear();
  OnWin.clear();
  OnGameover.clear();
  OnStartLevel.clear();
  OnTntExplosion.clear();
}

}  // namespace core
