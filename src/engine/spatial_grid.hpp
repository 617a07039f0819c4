#pragma once
// A uniform grid over axis-aligned boxes, rebuilt whole when the boxes change: finds the boxes
// that may touch a given box without testing every one. Cells are hashed into a table twice the
// size of the box count, so building and asking both stay close to linear in the boxes.

#include <cstdint>
#include <vector>

namespace engine {

struct Bounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool touches(const Bounds& o) const {
    // Without branches: a query tests many boxes and most answers are no.
    return !((maxX < o.minX) | (o.maxX < minX) | (maxY < o.minY) | (o.maxY < minY));
  }
};

class SpatialGrid {
 public:
  /// Indexes `boxes` (kept by reference until the next build).
  void build(const std::vector<Bounds>& boxes);
  /// Calls `visit(index)` once for every box whose bounds touch `area`, in rising index order.
  template <class Visit>
  void query(const Bounds& area, Visit&& visit) const {
    collect(area);
    for (uint32_t i : found_) visit(i);
  }

 private:
  struct CellRange {
    int64_t x0, y0, x1, y1;
  };
  CellRange cellsOf(const Bounds& b) const;
  static double cellCount(const CellRange& r);
  uint32_t slot(int64_t cx, int64_t cy) const;
  void collect(const Bounds& area) const;

  const std::vector<Bounds>* boxes_ = nullptr;
  float inverseCell_ = 1;
  uint32_t mask_ = 0;
  std::vector<uint32_t> start_;           // per slot: first entry in entries_ (slot count + 1)
  std::vector<uint32_t> entries_;         // box indexes, grouped by slot
  std::vector<uint32_t> large_;           // boxes over too many cells: always candidates
  std::vector<CellRange> ranges_;         // per box, while building
  std::vector<uint32_t> fill_;            // per slot, while building
  mutable std::vector<uint32_t> seenAt_;  // per box: the query that last reached it
  mutable uint32_t queryStamp_ = 0;
  mutable std::vector<uint32_t> found_;
};

}  // namespace engine
