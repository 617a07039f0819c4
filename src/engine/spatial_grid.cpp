#include "engine/spatial_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box over more cells than this is kept aside and offered to every query (walls, borders).
constexpr double kMostCellsPerBox = 16;
// Up to this many boxes a query simply tests them all: cheaper than making the grid.
constexpr size_t kFewBoxes = 48;

}  // namespace

double SpatialGrid::cellCount(const CellRange& r) {
  return (static_cast<double>(r.x1 - r.x0) + 1) * (static_cast<double>(r.y1 - r.y0) + 1);
}

SpatialGrid::CellRange SpatialGrid::cellsOf(const Bounds& b) const {
  // Clamped, so a box far out (or not a number) still maps to some cell.
  auto cell = [&](float v) {
    float c = std::floor(v * inverseCell_);
    return static_cast<int64_t>(c > -1e12f ? (c < 1e12f ? c : 1e12f) : -1e12f);
  };
  return {cell(b.minX), cell(b.minY), cell(b.maxX), cell(b.maxY)};
}

uint32_t SpatialGrid::slot(int64_t cx, int64_t cy) const {
  uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<uint32_t>(h >> 32) & mask_;
}

void SpatialGrid::build(const std::vector<Bounds>& boxes) {
  boxes_ = &boxes;
  large_.clear();
  seenAt_.assign(boxes.size(), 0);
  queryStamp_ = 0;
  if (boxes.size() <= kFewBoxes) return;
  // Cells about twice the size of a typical box: most boxes cover one to four cells.
  double extent = 0;
  for (const Bounds& b : boxes) extent += std::max(b.maxX - b.minX, b.maxY - b.minY);
  float cell = boxes.empty() ? 1.0f : static_cast<float>(2 * extent / boxes.size());
  if (!(cell > 1e-4f) || !std::isfinite(cell)) cell = 1.0f;
  inverseCell_ = 1.0f / cell;
  uint32_t slots = 16;
  while (slots < 2 * boxes.size()) slots *= 2;
  mask_ = slots - 1;

  // Counting sort of (slot, box) into entries_: one pass to count, one to place.
  ranges_.resize(boxes.size());
  start_.assign(slots + 1, 0);
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    CellRange& r = ranges_[i];
    r = cellsOf(boxes[i]);
    if (cellCount(r) > kMostCellsPerBox) {
      large_.push_back(i);
      r.x1 = r.x0 - 1;  // placed in no cell
      continue;
    }
    for (int64_t y = r.y0; y <= r.y1; ++y)
      for (int64_t x = r.x0; x <= r.x1; ++x) ++start_[slot(x, y) + 1];
  }
  for (uint32_t s = 0; s < slots; ++s) start_[s + 1] += start_[s];
  entries_.resize(start_[slots]);
  fill_.assign(start_.begin(), start_.end() - 1);
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const CellRange& r = ranges_[i];
    for (int64_t y = r.y0; y <= r.y1; ++y)
      for (int64_t x = r.x0; x <= r.x1; ++x) entries_[fill_[slot(x, y)]++] = i;
  }
}

void SpatialGrid::collect(const Bounds& area) const {
  found_.clear();
  if (!boxes_) return;
  const auto& boxes = *boxes_;
  if (++queryStamp_ == 0) {  // the stamps wrapped: start them afresh
    std::fill(seenAt_.begin(), seenAt_.end(), 0);
    queryStamp_ = 1;
  }
  auto offer = [&](uint32_t i) {
    if (seenAt_[i] == queryStamp_) return;
    seenAt_[i] = queryStamp_;
    if (boxes[i].touches(area)) found_.push_back(i);
  };
  for (uint32_t i : large_) offer(i);
  if (boxes.size() <= kFewBoxes) {
    for (uint32_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].touches(area)) found_.push_back(i);
    return;  // in rising order already
  }
  CellRange r = cellsOf(area);
  if (cellCount(r) > 2.0 * boxes.size() + 16) {
    // An area larger than the whole index: every box is a candidate.
    for (uint32_t i = 0; i < boxes.size(); ++i) offer(i);
  } else {
    for (int64_t y = r.y0; y <= r.y1; ++y)
      for (int64_t x = r.x0; x <= r.x1; ++x) {
        uint32_t s = slot(x, y);
        for (uint32_t k = start_[s]; k < start_[s + 1]; ++k) offer(entries_[k]);
      }
  }
  std::sort(found_.begin(), found_.end());
}

}  // namespace engine
