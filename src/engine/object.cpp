/*
 * Builds the object tree and answers questions about activity and world placement from lazily
 * refreshed caches. Activity is cached against one global epoch, so a single activation or parent
 * change makes every object's cached answer stale. Placement is cached against the object's own
 * fields and its parent's version number, so plain writes to the public fields are noticed at the
 * next read. Routines, delayed calls, going live and removal are passed on to the world.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <cstring>

#include "engine/world.hpp"

namespace engine {
namespace {

/// The float's bits, to tell a value from another bit for bit (-0 from 0). std::bit_cast would
/// do, but the browser build's library lacks it.
uint32_t floatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
uint64_t gNextObjectId = 1;
uint64_t gNextPlacementVersion = 1;
// Starts above the 0 in a new object's activeEpoch_, so its first activity check is always
// computed.
uint64_t gTreeEpoch = 1;  // changes with any activation or parent change

}  // namespace

void Object::treeChanged() {
  ++gTreeEpoch;
}

World& Component::world() const {
  // A component that is unattached, or whose object is not live, falls back to the current world.
  return object_ && object_->world() ? *object_->world() : World::current();
}

void Component::startRoutine(Routine routine) {
  world().addRoutine(*this, std::move(routine));
}
void Component::stopAllRoutines() {
  world().stopRoutines(*this);
}
void Component::invoke(float seconds, std::function<void()> fn) {
  world().addDelayedCall(*this, seconds, std::move(fn));
}
void Component::cancelInvokes() {
  world().cancelDelayedCalls(*this);
}

Object::Object(std::string name) : name_(std::move(name)), id_(gNextObjectId++) {}
Object::~Object() = default;

ObjectPtr Object::make(std::string name) {
  return ObjectPtr(new Object(std::move(name)));
}

bool Object::activeInScene() const {
  if (activeEpoch_ == gTreeEpoch) return activeInScene_;
  activeInScene_ = active_ && (!parent_ || parent_->activeInScene());
  activeEpoch_ = gTreeEpoch;
  return activeInScene_;
}

void Object::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // The epoch moves before the world is told, so activity read during the refresh is not the old
  // cached answer.
  treeChanged();
  if (world_ && created_) world_->refreshActivation(*this);
}

Object& Object::child(std::string name) {
  return adopt(make(std::move(name)));
}

Object& Object::adopt(ObjectPtr child) {
  // Taken before the pointer is moved into children_; the object itself stays where it is, so the
  // reference remains valid.
  Object& ref = *child;
  child->parent_ = this;
  treeChanged();
  children_.push_back(std::move(child));
  if (world_) world_->attachLive(ref);
  return ref;
}

void Object::setAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  if (it == sib.end()) return;
  // The other siblings keep their order: moving b in a, b, c, d gives a, c, d, b.
  std::rotate(it, it + 1, sib.end());
}

Object* Object::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  std::string_view head = nameOrPath.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->name_ == head) {
      if (slash == std::string_view::npos) return ch.get();
      // A failed path goes on to the next child of the same name, so "a/b" can succeed through a
      // second "a". A lone name tries all direct children before going deeper.
      if (Object* deeper = ch->find(nameOrPath.substr(slash + 1))) return deeper;
    }
  }
  if (slash == std::string_view::npos) {
    for (auto& ch : children_)
      if (Object* deeper = ch->find(nameOrPath)) return deeper;
  }
  return nullptr;
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Vec3 Object::applyLocal(Vec3 p) const {
  // The initial bits, 0, match the initial cosine 1 and sine 0, so an unturned object needs no
  // trigonometry. Scale comes before the turn, and the offset last.
  uint32_t bits = floatBits(euler.z);
  if (bits != trigAngleBits_) {
    float a = euler.z * kDegToRad;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    trigAngleBits_ = bits;
  }
  p.x *= scale.x;
  p.y *= scale.y;
  return {p.x * cos_ - p.y * sin_ + position.x, p.x * sin_ + p.y * cos_ + position.y,
          p.z + position.z};
}

uint64_t Object::placementVersion() const {
  // Asking the parent first refreshes the whole chain above, so a change in any ancestor arrives
  // here as a new parent version. A root uses 0, which no computed placement has.
  uint64_t parentVersion = parent_ ? parent_->placementVersion() : 0;
  LocalPlacement now{position.x, position.y, position.z, euler.z, scale.x, scale.y};
  PlacementCache& c = placement_;
  if (c.version != 0 && c.parent == parent_ && c.parentVersion == parentVersion &&
      std::memcmp(&c.local, &now, sizeof now) == 0)
    return c.version;
  c.local = now;
  c.parent = parent_;
  c.parentVersion = parentVersion;
  c.position = {0, 0, 0};
  c.rotation = 0;
  c.scale = {1, 1};
  // Carries the local origin outward, one parent at a time. A child at (2, 0) under a root at (10,
  // 0) turned 90 degrees ends at (10, 2).
  for (const Object* o = this; o; o = o->parent_) {
    c.position = o->applyLocal(c.position);
    c.rotation += o->euler.z;
    c.scale.x *= o->scale.x;
    c.scale.y *= o->scale.y;
  }
  c.version = gNextPlacementVersion++;
  return c.version;
}

Vec3 Object::toWorld(Vec3 local) const {
  // The own origin (positive zeros) is the cached world position.
  if (floatBits(local.x) == 0 && floatBits(local.y) == 0 && floatBits(local.z) == 0)
    return worldPosition();
  Vec3 p = local;
  for (const Object* o = this; o; o = o->parent_) p = o->applyLocal(p);
  return p;
}

Vec3 Object::worldPosition() const {
  placementVersion();
  return placement_.position;
}

void Object::setWorldPosition(Vec3 p) {
  if (!parent_) {
    position = p;
    return;
  }
  // Invert the parent's placement chain.
  Vec3 origin = parent_->worldPosition();
  // Undoes the steps in reverse: offset, turn, then scale. With that same root, (10, 2) gives d =
  // (0, 2) and a local position of (2, 0). An axis of zero scale is divided by 1 to avoid dividing
  // by zero.
  Vec3 d = p - origin;
  float a = -parent_->worldRotation() * kDegToRad;
  float c = std::cos(a), s = std::sin(a);
  Vec2 sc = parent_->worldScale();
  position = {(d.x * c - d.y * s) / (sc.x == 0 ? 1 : sc.x),
              (d.x * s + d.y * c) / (sc.y == 0 ? 1 : sc.y), d.z};
}

float Object::worldRotation() const {
  placementVersion();
  return placement_.rotation;
}

Vec2 Object::worldScale() const {
  placementVersion();
  return placement_.scale;
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  if (dynamic_cast<ContactListener*>(c.get())) ++contactListeners_;
  components_.push_back(std::move(c));
  if (world_ && created_) world_->attachLive(*this);  // registers only the new component
}

void Object::remove() {
  if (world_) world_->askRemove(*this);
}

}  // namespace engine
