#include "engine/object.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace engine {
namespace {
uint64_t gNextObjectId = 1;
}

World& Component::world() const {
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
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (world_ && created_) world_->refreshActivation(*this);
}

Object& Object::child(std::string name) {
  return adopt(make(std::move(name)));
}

Object& Object::adopt(ObjectPtr child) {
  Object& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  if (world_) world_->attachLive(ref);
  return ref;
}

void Object::setAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  if (it == sib.end()) return;
  std::rotate(it, it + 1, sib.end());
}

Object* Object::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  std::string_view head = nameOrPath.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->name_ == head) {
      if (slash == std::string_view::npos) return ch.get();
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

Vec3 Object::toWorld(Vec3 local) const {
  Vec3 p = local;
  for (const Object* o = this; o; o = o->parent_) {
    p.x *= o->scale.x;
    p.y *= o->scale.y;
    float a = o->euler.z * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    p = {p.x * c - p.y * s + o->position.x, p.x * s + p.y * c + o->position.y, p.z + o->position.z};
  }
  return p;
}

Vec3 Object::worldPosition() const {
  return toWorld({0, 0, 0});
}

void Object::setWorldPosition(Vec3 p) {
  if (!parent_) {
    position = p;
    return;
  }
  // Invert the parent's placement chain.
  Vec3 origin = parent_->worldPosition();
  Vec3 d = p - origin;
  float a = -parent_->worldRotation() * kDegToRad;
  float c = std::cos(a), s = std::sin(a);
  Vec2 sc = parent_->worldScale();
  position = {(d.x * c - d.y * s) / (sc.x == 0 ? 1 : sc.x),
              (d.x * s + d.y * c) / (sc.y == 0 ? 1 : sc.y), d.z};
}

float Object::worldRotation() const {
  float a = 0;
  for (const Object* o = this; o; o = o->parent_) a += o->euler.z;
  return a;
}

Vec2 Object::worldScale() const {
  Vec2 s{1, 1};
  for (const Object* o = this; o; o = o->parent_) {
    s.x *= o->scale.x;
    s.y *= o->scale.y;
  }
  return s;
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
