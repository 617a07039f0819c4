#pragma once
// Objects and components: the scene tree the game lives in.
//
// An Object has a name, an active flag, a parent with ordered children, a placement and
// components. A Component holds logic and receives the lifecycle calls listed below; the World
// (world.hpp) owns live objects and drives the calls. Objects are built detached (make, child,
// add) and become live when spawned into the world.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/routine.hpp"

namespace engine {

class World;
class Object;
using ObjectPtr = std::shared_ptr<Object>;

/// A template: each call makes a fresh detached copy of the same object tree.
using Template = std::function<ObjectPtr()>;

class Component {
 public:
  virtual ~Component() = default;
  Object& object() const { return *object_; }
  /// Whether the component sits on an object yet (a component made on its own does not).
  bool attached() const { return object_ != nullptr; }
  World& world() const;

  // Lifecycle, in the order the world calls them. All run on the main thread.
  /// Once, when the object is spawned (root before children).
  virtual void onCreate() {}
  /// Each time the object becomes active in the scene (also right after onCreate if active).
  virtual void onActivate() {}
  /// Once, at the start of the first frame in which the object is active.
  virtual void onStart() {}
  /// Every frame while active, in creation order.
  virtual void onUpdate() {}
  /// Each time the object stops being active in the scene (routines have been ended).
  virtual void onDeactivate() {}
  /// Once, when the object is removed from the world.
  virtual void onRemove() {}
  /// When the application quits, before everything is deactivated and removed.
  virtual void onQuit() {}
  /// When the player asks to quit (closes the window, a script's quit), on active components:
  /// false holds the quit, and the game goes on (the component asks the player something).
  virtual bool onQuitAsked() { return true; }

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  void startRoutine(Routine routine);
  /// Ends every routine this component owns.
  void stopAllRoutines();
  /// Calls `fn` after `seconds` of scaled time, unless the component is removed first.
  void invoke(float seconds, std::function<void()> fn);
  /// Drops every pending delayed call of this component.
  void cancelInvokes();
  /// Creation order among live components (0 until the object goes live); ties in drawing
  /// order are broken by it.
  uint64_t creationOrder() const { return order_; }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  uint64_t order_ = 0;      // creation order, given when the object goes live
  bool created_ = false;    // onCreate has run
  bool activated_ = false;  // told active (onActivate) and not yet told otherwise
  bool started_ = false;
};

/// A component that hears when a trigger area of its object starts to overlap one of another
/// object. Only pairs of areas where one side's object has a listener are tested at all, so a
/// field of items that never listen costs nothing beyond their own bounds.
class ContactListener : public Component {
 public:
  /// When a trigger area of this object starts to overlap one of `other`.
  virtual void onContact(Object& other) = 0;
};

/// A handle to an object or one of its components that reads as empty once the object has
/// been removed; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // T must be Object or a Component
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<Object> holder_;
  T* target_ = nullptr;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  /// Makes a detached object (not yet in the world).
  static ObjectPtr make(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }

  // Activation.
  bool activeSelf() const { return active_; }
  /// Active itself and through all its parents.
  bool activeInScene() const;
  /// Changes the own flag; a live object gets onActivate/onDeactivate calls as it changes.
  void setActive(bool active);

  // Tree.
  Object* parent() const { return parent_; }
  const std::vector<ObjectPtr>& children() const { return children_; }
  /// Makes a new child named `name` at the end of the children (spawned at once if live).
  Object& child(std::string name);
  /// Adopts a detached tree as the last child (spawned at once if this object is live).
  Object& adopt(ObjectPtr child);
  /// Moves this object to the last place among its siblings: drawn in front for UI.
  void setAsLastSibling();
  /// The first descendant with this name, or a path of names "a/b/c" from here.
  Object* find(std::string_view nameOrPath) const;
  Object& root();
  bool isLive() const { return world_ != nullptr; }
  bool isRemoved() const { return removed_; }
  /// Removed, or asked to be removed at the end of this frame.
  bool leaving() const { return removed_ || removeAsked_; }
  World* world() const { return world_; }

  // Placement. Local to the parent; angles in degrees (z turns counter-clockwise).
  Vec3 position;
  Vec3 euler;
  Vec3 scale{1, 1, 1};
  /// Rect size for UI objects, in canvas pixels.
  Vec2 size;
  // The world placement is kept from one ask to the next and made afresh only when this
  // object's or an ancestor's placement has changed since (or the tree has).
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  float worldRotation() const;
  Vec2 worldScale() const;
  /// Maps a point in this object's local frame to the world.
  Vec3 toWorld(Vec3 local) const;

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Whether a component of this object hears trigger contacts.
  bool listensForContacts() const { return contactListeners_ > 0; }

  /// Asks for removal at the end of the frame, with all children. Repeated asks are harmless.
  void remove();
  /// Keeps this root object when the scene changes.
  void keepAcrossScenes() { survives_ = true; }

 private:
  friend class World;
  explicit Object(std::string name);
  void attach(std::unique_ptr<Component> c);
  /// A number that changes whenever the world placement of this object may have: the cached
  /// placement below is checked against the own fields and the parent's number, then made anew.
  uint64_t placementVersion() const;
  /// Turns `p` by this object's own angle, reusing the sine and cosine while the angle stays.
  Vec3 applyLocal(Vec3 p) const;
  /// Where an object hangs or whether it is active has changed somewhere: cached activity is
  /// worked out again.
  static void treeChanged();

  // The own placement fields the cache was made from, compared bit for bit.
  struct LocalPlacement {
    float px, py, pz, angle, sx, sy;
  };
  struct PlacementCache {
    LocalPlacement local{};
    const Object* parent = nullptr;
    uint64_t parentVersion = 0;
    uint64_t version = 0;  // 0: never made
    Vec3 position;
    float rotation = 0;
    Vec2 scale;
  };
  mutable PlacementCache placement_;
  mutable uint32_t trigAngleBits_ = 0;  // the angle (as bits) sin_ and cos_ belong to
  mutable float cos_ = 1, sin_ = 0;
  mutable uint64_t activeEpoch_ = 0;  // the tree state activeInScene_ was worked out in
  mutable bool activeInScene_ = false;

  std::string name_;
  uint64_t id_;
  bool active_ = true;
  bool survives_ = false;
  bool removed_ = false;
  bool removeAsked_ = false;
  bool created_ = false;
  bool wasActive_ = false;  // last activeInScene the components were told about
  int contactListeners_ = 0;
  Object* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<ObjectPtr> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Ref<T>::Ref(T* target) : target_(target) {
  if (!target) return;
  if constexpr (std::is_same_v<T, Object>)
    holder_ = target->weak_from_this();
  else
    holder_ = target->object().weak_from_this();
}

template <class T>
T* Ref<T>::get() const {
  if (!target_) return nullptr;
  auto h = holder_.lock();
  return (h && !h->isRemoved()) ? target_ : nullptr;
}

}  // namespace engine
