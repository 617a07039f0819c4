#pragma once
// ThEventManager: the game's static event bus. Nine named events, each with its own ordered list
// of handlers, let one part of the game announce something without knowing who reacts. The lists
// exist once for the whole program and survive every scene change; ClearAll() empties them (tests).
//
// A handler is one object and one of its member functions. Two handlers are the same handler when
// both the object and the member function are the same, so a handler made anew for the same pair
// unsubscribes the earlier one:
//
//   using GameEvent = ThEventManager::GameEvent;
//   void MainCode_Gameplay::onActivate() {
//     ThEventManager::OnShowPopup += GameEvent(this, &MainCode_Gameplay::HandleShowPopup);
//   }
//   void MainCode_Gameplay::onDeactivate() {
//     ThEventManager::OnShowPopup -= GameEvent(this, &MainCode_Gameplay::HandleShowPopup);
//   }
//   ThEventManager::PostEvent_OnShowPopup();
//
// (`GameEvent::bind<&MainCode_Gameplay::HandleShowPopup>(this)` makes the same handler.)
//
// Rules of use: subscribe when the subscriber becomes active and unsubscribe the same handler when
// it becomes inactive. As a safety net, a handler of an engine component is never called once
// its object is being removed (the removal pass that deactivates it has begun), and a handler
// whose object is gone without unsubscribing is dropped with a log line, so a forgotten
// unsubscribe can never call into a destroyed object.
//
// Everything runs on the engine's main thread. A post reaches the handlers that were in the list
// when it began, so a handler that subscribes or unsubscribes anything while a post runs changes
// only later posts. Handlers may post other events.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace core {

/// A callback bound to one object and one of its member functions `void (C::*)(Args...)`.
template <class... Args>
class BusHandler {
 public:
  /// An empty handler: calling it does nothing; equal only to other empty handlers.
  BusHandler() = default;

  /// Binds `object` and `method`; `object` may be of a class derived from the method's class.
  template <class T, class C>
  BusHandler(T* object, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the object's class");
    static_assert(sizeof(method) <= sizeof(method_), "member pointer too large");
    C* self = object;
    object_ = self;
    std::memcpy(method_, &method, sizeof(method));
    call_ = &callAs<C>;
    same_ = &sameAs<C>;
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      if (object && object->attached()) {
        life_ = object->object().weak_from_this();
        tracked_ = true;
      }
    }
  }

  /// The same as BusHandler(object, Method), with the member function named at compile time.
  template <auto Method, class T>
  static BusHandler bind(T* object) {
    return BusHandler(object, Method);
  }

  /// Calls the member function on the object (nothing for an empty handler).
  void operator()(Args... args) const {
    if (call_) call_(object_, method_, args...);
  }

  enum class Life { live, going, gone };
  /// For a component: `going` while its object is being removed (it has not had its
  /// onDeactivate yet, where it unsubscribes), `gone` once the object no longer exists.
  /// Every other handler is always `live`.
  Life life() const {
    if (!tracked_) return Life::live;
    auto o = life_.lock();
    if (!o) return Life::gone;
    return o->isRemoved() ? Life::going : Life::live;
  }
  /// The bound object (as its method's class), for identity only.
  const void* target() const { return object_; }
  bool empty() const { return call_ == nullptr; }

  friend bool operator==(const BusHandler& a, const BusHandler& b) {
    if (a.object_ != b.object_ || a.same_ != b.same_) return false;
    return a.same_ == nullptr || a.same_(a.method_, b.method_);
  }

 private:
  // Large enough for a member function pointer on the supported ABIs (two words).
  using Storage = unsigned char[2 * sizeof(void*)];

  template <class C>
  static void callAs(void* object, const unsigned char* stored, Args... args) {
    void (C::*method)(Args...);
    std::memcpy(&method, stored, sizeof(method));
    (static_cast<C*>(object)->*method)(args...);
  }
  template <class C>
  static bool sameAs(const unsigned char* a, const unsigned char* b) {
    void (C::*ma)(Args...);
    void (C::*mb)(Args...);
    std::memcpy(&ma, a, sizeof(ma));
    std::memcpy(&mb, b, sizeof(mb));
    return ma == mb;
  }

  void* object_ = nullptr;
  alignas(void*) Storage method_{};
  void (*call_)(void*, const unsigned char*, Args...) = nullptr;
  bool (*same_)(const unsigned char*, const unsigned char*) = nullptr;
  std::weak_ptr<engine::Object> life_;
  bool tracked_ = false;
};

/// One event: an ordered list of handlers that may hold the same handler more than once.
///
/// The list is changed in place, never copied. An entry that leaves keeps its place, marked with
/// a stamp from a rising counter, until no post is running; a post reaches the entries that were
/// in the list when it began (those before its end then, not yet left then), so changes made
/// while posts run take effect for later posts only.
template <class Handler>
class BusEvent {
 public:
  constexpr explicit BusEvent(const char* name) : name_(name) {}
  BusEvent(const BusEvent&) = delete;
  BusEvent& operator=(const BusEvent&) = delete;

  /// Appends `handler` to the end of the list, even when it is there already.
  void subscribe(const Handler& handler) { list_.push_back({handler, kNever}); }
  /// Removes the last occurrence of the same handler; nothing happens if it is not in the list.
  void unsubscribe(const Handler& handler) {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
      if (it->left == kNever && it->handler == handler) {
        leave(*it);
        sweep();
        return;
      }
    }
  }
  BusEvent& operator+=(const Handler& handler) {
    subscribe(handler);
    return *this;
  }
  BusEvent& operator-=(const Handler& handler) {
    unsubscribe(handler);
    return *this;
  }

  /// Number of handlers in the list (a handler subscribed twice counts twice).
  size_t size() const { return list_.size() - gone_; }
  /// How many times `handler` is in the list.
  size_t count(const Handler& handler) const {
    size_t n = 0;
    for (auto& e : list_) n += (e.left == kNever && e.handler == handler);
    return n;
  }
  /// Empties the list.
  void clear() {
    for (auto& e : list_)
      if (e.left == kNever) leave(e);
    sweep();
  }
  std::string_view name() const { return name_; }

  /// Calls every handler of the list as it is now, in list order, with `args`.
  template <class... Args>
  void post(Args... args) {
    const uint64_t begun = stamp_;
    const size_t n = list_.size();  // entries added from here on joined later
    ++posting_;
    for (size_t i = 0; i < n; ++i) {
      const Entry& e = list_[i];
      if (e.left <= begun) continue;
      switch (e.handler.life()) {
        case Handler::Life::live:
          e.handler(args...);  // may add entries: `e` is not used after the call
          break;
        case Handler::Life::going:
          break;  // removed in this very pass: never call it again
        case Handler::Life::gone:
          dropDead(Handler(e.handler));
          break;
      }
    }
    --posting_;
    sweep();
  }

 private:
  static constexpr uint64_t kNever = ~uint64_t{0};
  struct Entry {
    Handler handler;
    uint64_t left;  // kNever while in the list
  };
  void leave(Entry& e) {
    e.left = ++stamp_;
    ++gone_;
  }
  /// Clears out the entries that left, unless a post is running over the list.
  void sweep() {
    if (posting_ || gone_ == 0) return;
    std::erase_if(list_, [](const Entry& e) { return e.left != kNever; });
    gone_ = 0;
  }
  void dropDead(const Handler& h);

  const char* name_;
  std::vector<Entry> list_;
  uint64_t stamp_ = 0;
  size_t gone_ = 0;  // entries in list_ that left
  int posting_ = 0;  // posts running over the list (handlers may post again)
};

/// Logs that a handler of a removed object was skipped (defined with the bus).
void reportDeadHandler(std::string_view event);

template <class Handler>
void BusEvent<Handler>::dropDead(const Handler& dead) {
  reportDeadHandler(name_);
  for (auto& e : list_)
    if (e.left == kNever && e.handler == dead) leave(e);
  sweep();
}

class ThEventManager {
 public:
  ThEventManager() = delete;

  /// A handler without arguments.
  using GameEvent = BusHandler<>;
  /// A handler of the score gained by one item brought home (`_score`).
  using ScoreEvent = BusHandler<int>;
  /// A handler of a position in world units (`_pos`).
  using SupportEvent = BusHandler<engine::Vec2>;

  // The events, in declaration order. Subscribe with `+=` or subscribe(), unsubscribe with `-=`.
  /// A thrown bomb has reached the hook.
  static inline BusEvent<GameEvent> OnPlayerBombExplosion{"OnPlayerBombExplosion"};
  /// The gem count may have changed; gem boards redraw.
  static inline BusEvent<GameEvent> OnUpdateBoardCoin{"OnUpdateBoardCoin"};
  /// An item has been brought home and scored; the payload is the score it gained.
  static inline BusEvent<ScoreEvent> OnUpdateScore{"OnUpdateScore"};
  /// A popup other than the fade overlay has been shown.
  static inline BusEvent<GameEvent> OnShowPopup{"OnShowPopup"};
  /// A popup other than the fade overlay has been hidden.
  static inline BusEvent<GameEvent> OnHidePopup{"OnHidePopup"};
  /// The level is won.
  static inline BusEvent<GameEvent> OnWin{"OnWin"};
  /// The level is lost.
  static inline BusEvent<GameEvent> OnGameover{"OnGameover"};
  /// A level starts.
  static inline BusEvent<GameEvent> OnStartLevel{"OnStartLevel"};
  /// A TNT item has exploded; the payload is its position.
  static inline BusEvent<SupportEvent> OnTntExplosion{"OnTntExplosion"};

  // Posts: each calls the event's handlers in list order and writes a `bus` trace line.
  static void PostEvent_OnPlayerBombExplosion();
  static void PostEvent_OnUpdateBoardCoin();
  static void PostEvent_OnUpdateScore(int _score);
  static void PostEvent_OnShowPopup();
  static void PostEvent_OnHidePopup();
  static void PostEvent_OnWin();
  static void PostEvent_OnGameover();
  static void PostEvent_OnStartLevel();
  static void PostEvent_OnTntExplosion(engine::Vec2 _pos);

  /// Empties every event's list (tests; the game itself never needs it).
  static void ClearAll();
};

}  // namespace core
