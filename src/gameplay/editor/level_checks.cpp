/*
 * Checks a level layout for faults and lists them as findings that name items by their index.
 * checkLevel runs the blocking checks first, then stops if the level has no worth, since the
 * warnings are shares of the total value. The geometry treats each item as a circle round its
 * position, and inactive items are passed over when faults are sought. firstBlock and blocksSave
 * then read the finished list.
 */
#include "gameplay/editor/level_checks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math.hpp"
#include "gameplay/field_geometry.hpp"
#include "gameplay/level_totals.hpp"
#include "gameplay/the_item.hpp"

namespace gameplay::editor {
namespace {

using Kind = Finding::Kind;
namespace geo = geometry;

// An item without a definition still gets a circle, with the same 0.25 that LevelEditor::itemAt
// uses, so it can be checked for overlaps and the field's edges.
float radiusOf(const LevelItem& item) {
  return item.definition ? item.definition->fRadius : 0.25f;
}

// Depends on countsInLevel being true only for items that have a definition, as the pointer is
// used without a further test.
int32_t worthOf(const LevelItem& item) {
  return countsInLevel(item) ? item.definition->iValue : 0;
}

float distance(const LevelItem& a, const LevelItem& b) {
  return engine::Vec2{a.x - b.x, a.y - b.y}.length();
}

/// Whether the claw, swinging at most the swing limit's degrees either side of straight down from
/// the rest point, can touch the item's circle on its way out.
bool reachable(const LevelItem& item, const core::Tuning::Hook& hook) {
  const float dx = item.x, dy = item.y - hook.restY;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float touch = radiusOf(item) + hook.clawRadius;
  // This return also guards the lines below: past it d is greater than touch, so the division is
  // by a non-zero number and asin gets a value under 1.
  if (d <= touch) return true;
  // The angle is measured from straight down, 0 below the rest point and 90 level with it, with
  // both sides treated alike. An item 3 across and 4 down lies at 36.9 degrees; with a touch of
  // 0.5 at distance 5 the spread is 5.7, so a swing limit of about 31.2 reaches it. Only the angle
  // is tested, not the rope's length.
  const float angle = std::atan2(std::fabs(dx), -dy) / engine::kDegToRad;
  const float spread = std::asin(touch / d) / engine::kDegToRad;
  return angle - spread <= hook.swingLimit;
}

// The whole circle has to fit, and one that just touches the border is still inside.
bool insideField(const LevelItem& item) {
  const float r = radiusOf(item);
  return item.x - r >= geo::kFieldLeft && item.x + r <= geo::kFieldRight &&
         item.y - r >= geo::kFieldBottom && item.y + r <= geo::kFieldTop;
}

bool overlapsClaw(const LevelItem& item, const core::Tuning::Hook& hook) {
  const engine::Vec2 claw{0, hook.restY - hook.clawReach};
  return (engine::Vec2{item.x, item.y} - claw).length() < radiusOf(item) + hook.clawRadius;
}

// Rounds down, so a share just over a limit can print as the limit itself: 301 of 1000 passes 30%
// and reads "30%".
std::string share(int64_t part, int64_t total) {
  return fmt::format("{}%", total > 0 ? part * 100 / total : 0);
}

/// The items a blast of the TNT at `start` removes, the TNT it sets off blowing up in turn.
std::vector<size_t> tntChain(const std::vector<LevelItem>& items, size_t start) {
  std::vector<bool> gone(items.size(), false);
  std::vector<size_t> blasts{start}, removed;
  gone[start] = true;
  while (!blasts.empty()) {
    const size_t tnt = blasts.back();
    blasts.pop_back();
    for (size_t i = 0; i < items.size(); ++i) {
      if (gone[i] || !items[i].active || distance(items[i], items[tnt]) >= kBlastRadius) continue;
      gone[i] = true;
      removed.push_back(i);
      if (items[i].definition && items[i].definition->eItem == core::TheEnumManager::ITEMS::tnt)
        blasts.push_back(i);
    }
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace

std::vector<Finding> checkLevel(const LevelLayout& layout, const core::Tuning::Hook& hook) {
  std::vector<Finding> out;
  const auto& items = layout.items;
  auto each = [&](Kind kind, const std::function<bool(const LevelItem&)>& faulty,
                  const char* what) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].active && faulty(items[i]))
        out.push_back({kind, {i}, fmt::format("{} {}", items[i].name, what)});
  };

  each(
      Kind::overlapsClaw, [&](const LevelItem& item) { return overlapsClaw(item, hook); },
      "lies under the resting claw");
  // j starts after i, so each pair is reported once. Circles that only touch are no overlap.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[i].active && items[j].active &&
          distance(items[i], items[j]) < radiusOf(items[i]) + radiusOf(items[j]))
        out.push_back({Kind::overlapsItem,
                       {i, j},
                       fmt::format("{} lies on {}", items[i].name, items[j].name)});
  each(
      Kind::outsideField, [](const LevelItem& item) { return !insideField(item); },
      "lies outside the field");
  // Only items that count in the level are held to this; others may lie out of reach.
  each(
      Kind::unreachable,
      [&](const LevelItem& item) { return countsInLevel(item) && !reachable(item, hook); },
      "is out of the swing's reach");

  const LevelTotals totals = levelTotals(layout);
  if (totals.items == 0)
    out.push_back({Kind::cannotEnd, {}, "Nothing to catch: add an item worth points"});
  if (layout.time < kShortestTime)
    out.push_back(
        {Kind::timeTooShort,
         {},
         fmt::format("The time is {} s; a level needs at least {} s", layout.time, kShortestTime)});
  if (totals.value <= 0) return out;

  // Warnings, each against the level's total value.
  std::vector<size_t> byWorth;
  for (size_t i = 0; i < items.size(); ++i)
    if (worthOf(items[i]) > 0) byWorth.push_back(i);
  // The stable sort keeps items of equal worth in layout order, so the same layout gives the same
  // three.
  std::stable_sort(byWorth.begin(), byWorth.end(),
                   [&](size_t a, size_t b) { return worthOf(items[a]) > worthOf(items[b]); });
  byWorth.resize(std::min<size_t>(byWorth.size(), 3));
  int64_t topThree = 0;
  for (size_t i : byWorth) topThree += worthOf(items[i]);
  // With a total of 1000, a best three of 200, 60 and 50 make 310, above the 300 allowed. The
  // indices are then put back in item order for the finding.
  if (topThree > kTopThreeShare * totals.value) {
    std::sort(byWorth.begin(), byWorth.end());
    out.push_back({Kind::topThreeWin, byWorth,
                   fmt::format("The best three hold {} of the total: three catches win",
                               share(topThree, totals.value))});
  }

  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].active || !items[i].definition ||
        items[i].definition->eItem != core::TheEnumManager::ITEMS::tnt)
      continue;
    // Each active TNT is tried as the first blast, so linked TNTs can each give a finding. The
    // worth lost leaves out the starting TNT, which is put at the front of the list only after the
    // sum.
    std::vector<size_t> chain = tntChain(items, i);
    int64_t lost = 0;
    for (size_t k : chain) lost += worthOf(items[k]);
    if (lost > kTntChainShare * totals.value) {
      chain.insert(chain.begin(), i);
      out.push_back(
          {Kind::tntChain, chain,
           fmt::format("{} blows up {} of the total", items[i].name, share(lost, totals.value))});
    }
  }

  // Two winches stand at either side of the middle; an item on the line is half each side's.
  int64_t left2 = 0, right2 = 0;
  for (const LevelItem& item : items) {
    const int64_t w = worthOf(item);
    if (item.x < 0)
      left2 += 2 * w;
    else if (item.x > 0)
      right2 += 2 * w;
    else
      left2 += w, right2 += w;
  }
  const int64_t larger2 = std::max(left2, right2);
  if (larger2 > kWinchHalfShare * 2 * totals.value)
    out.push_back({Kind::oneSided,
                   {},
                   fmt::format("The {} half holds {} of the total: unfair for two players",
                               left2 >= right2 ? "left" : "right",
                               share(larger2, 2 * int64_t{totals.value}))});
  return out;
}

// The pointer leads into the given vector, so it holds only while that vector lives unchanged.
// Finding::blocks goes by the order of the Kind enum, so a new kind blocks or warns by where it is
// inserted.
const Finding* firstBlock(const std::vector<Finding>& findings) {
  auto it =
      std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.blocks(); });
  return it == findings.end() ? nullptr : &*it;
}

bool blocksSave(const std::vector<Finding>& findings) {
  return firstBlock(findings) != nullptr;
}

}  // namespace gameplay::editor
