/*
 * Works out in world space whether two trigger areas touch, and a bounding box for each. Shapes
 * are rebuilt from the object's current placement on every query, so nothing here can go stale
 * when an object moves. Area::overlaps picks a test from the two shape tags, which also decide the
 * casts: centre distance, circle against box in the box's own frame, or separating axes for two
 * boxes. Touching edges count as overlap in all three.
 */
#include "engine/areas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Box {
  Vec2 center, half;
  float angle;  // radians
};

// The absolute values matter for mirrored objects: a negative scale would give negative half
// sizes, and std::clamp in circleBox needs its low bound at or below its high one.
Box worldBox(const BoxArea& b) {
  const Object& o = b.object();
  Vec2 sc = o.worldScale();
  Vec3 c = o.toWorld({b.offset.x, b.offset.y, 0});
  return {{c.x, c.y},
          {std::abs(b.boxSize.x * sc.x) / 2, std::abs(b.boxSize.y * sc.y) / 2},
          o.worldRotation() * kDegToRad};
}

Vec2 toBoxLocal(const Box& b, Vec2 p) {
  Vec2 d = p - b.center;
  float c = std::cos(-b.angle), s = std::sin(-b.angle);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Clamping the centre finds the box's nearest point; a centre inside clamps to itself, at distance
// 0. With half sizes 1 and a local centre (2, 0), that point is (1, 0), so radius 1 just touches.
bool circleBox(Vec2 center, float r, const Box& b) {
  Vec2 l = toBoxLocal(b, center);
  float cx = std::clamp(l.x, -b.half.x, b.half.x);
  float cy = std::clamp(l.y, -b.half.y, b.half.y);
  float dx = l.x - cx, dy = l.y - cy;
  return dx * dx + dy * dy <= r * r;
}

// Separating axis test over the four edge normals.
bool boxBox(const Box& a, const Box& b) {
  auto corners = [](const Box& x, Vec2 out[4]) {
    float c = std::cos(x.angle), s = std::sin(x.angle);
    Vec2 ax{c * x.half.x, s * x.half.x}, ay{-s * x.half.y, c * x.half.y};
    out[0] = x.center + ax + ay;
    out[1] = x.center + ax - ay;
    out[2] = x.center - ax - ay;
    out[3] = x.center - ax + ay;
  };
  Vec2 ca[4], cb[4];
  corners(a, ca);
  corners(b, cb);
  for (const Box* x : {&a, &b}) {
    float c = std::cos(x->angle), s = std::sin(x->angle);
    for (Vec2 axis : {Vec2{c, s}, Vec2{-s, c}}) {
      float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
      for (int i = 0; i < 4; ++i) {
        float pa = ca[i].x * axis.x + ca[i].y * axis.y;
        float pb = cb[i].x * axis.x + cb[i].y * axis.y;
        amin = std::min(amin, pa), amax = std::max(amax, pa);
        bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
      }
      if (amax < bmin || bmax < amin) return false;
    }
  }
  return true;
}

}  // namespace

Vec2 CircleArea::worldCenter() const {
  Vec3 c = object().toWorld({offset.x, offset.y, 0});
  return {c.x, c.y};
}

// Uneven scale keeps the circle round by taking the larger factor: radius 0.5 under scale (2, -3)
// becomes 1.5.
float CircleArea::worldRadius() const {
  Vec2 s = object().worldScale();
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

Bounds Area::bounds() const {
  if (shape_ == Shape::circle) {
    auto& c = static_cast<const CircleArea&>(*this);
    Vec2 p = c.worldCenter();
    float r = c.worldRadius();
    return {p.x - r, p.y - r, p.x + r, p.y + r};
  }
  Box b = worldBox(static_cast<const BoxArea&>(*this));
  // Half the diagonal covers the box at any angle: half sizes 3 and 4 give 5.
  float ext = std::sqrt(b.half.x * b.half.x + b.half.y * b.half.y);
  return {b.center.x - ext, b.center.y - ext, b.center.x + ext, b.center.y + ext};
}

bool Area::overlaps(const Area& other) const {
  if (shape_ == Shape::circle && other.shape_ == Shape::circle) {
    auto& a = static_cast<const CircleArea&>(*this);
    auto& b = static_cast<const CircleArea&>(other);
    float r = a.worldRadius() + b.worldRadius();
    Vec2 d = a.worldCenter() - b.worldCenter();
    return d.x * d.x + d.y * d.y <= r * r;
  }
  if (shape_ == Shape::circle) {
    auto& a = static_cast<const CircleArea&>(*this);
    return circleBox(a.worldCenter(), a.worldRadius(),
                     worldBox(static_cast<const BoxArea&>(other)));
  }
  // Swapped, the call lands in the branch above, so it recurses only once.
  if (other.shape_ == Shape::circle) return other.overlaps(*this);
  return boxBox(worldBox(static_cast<const BoxArea&>(*this)),
                worldBox(static_cast<const BoxArea&>(other)));
}

}  // namespace engine
