#pragma once
// Trigger areas: when two start to overlap, both objects get onContact with the other.
// No physics bodies; areas follow their object's world placement (scale included).

#include "engine/object.hpp"
#include "engine/spatial_grid.hpp"

namespace engine {

class Area : public Component {
 public:
  Vec2 offset;  // local to the object
  /// Does this area overlap `other` now? (both in world space)
  bool overlaps(const Area& other) const;
  /// World-space bounding box, for the broad phase.
  Bounds bounds() const;

 protected:
  enum class Shape { circle, box };
  explicit Area(Shape s) : shape_(s) {}
  Shape shape_;
  uint64_t contactId_ = 0;  // given by the world when the area goes live
  uint32_t indexSlot_ = 0;  // its place in the world's area index when last indexed
  friend class World;
};

class CircleArea : public Area {
 public:
  explicit CircleArea(float r = 0.5f) : Area(Shape::circle), radius(r) {}
  float radius;
  Vec2 worldCenter() const;
  float worldRadius() const;
};

/// A box, turned with its object's rotation.
class BoxArea : public Area {
 public:
  explicit BoxArea(Vec2 s = {1, 1}) : Area(Shape::box), boxSize(s) {}
  Vec2 boxSize;
};

}  // namespace engine
