// The shipped content: the item definitions and every level layout. Each layout must read with
// the game's own loader, keep its items inside the field, clear of the hook's rest point and of
// each other, and be winnable: a fair player must be able to bring home three tenths of the
// level's total value well within its time at the items' reel speeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/resources.hpp"
#include "gameplay/level_file.hpp"

namespace {

namespace fs = std::filesystem;
using ITEMS = core::TheEnumManager::ITEMS;

// The field as the gameplay scene lays it out (world units).
constexpr float kRestX = 0.0f, kRestY = 3.2f;  // the hook's rest point
constexpr float kSwingLimit = 70.0f;           // degrees either side of straight down
constexpr float kSideWall = 2.8f;
constexpr float kFieldTop = 1.6f, kFieldBottom = -4.6f;
constexpr float kWallMargin = 0.3f;  // between an item's edge and a side wall or the bottom
constexpr float kItemGap = 0.05f;    // between two items' circles

// The claw as the gameplay scene makes it: its contact circle hangs this far from the rest point
// along the rope, and is this big.
constexpr float kClawReach = 0.36f;
constexpr float kClawRadius = 0.18f;

// How a fair player plays: the hook's speed going out (the scene's 5 units a second), the time to
// wait for the swing (65 degrees a second over 140) to point the right way, and the width of
// swing in which a throw has to leave to hit an item past the others (a human's aim).
constexpr float kHookSpeed = 5.0f;
constexpr float kAimSeconds = 1.5f;
constexpr float kAimWindow = 2.0f;  // degrees
/// A fair player needs at most this share of the level's time to reach the winning score.
constexpr float kFairShare = 0.6f;
/// A random bag is planned at its least worth.
constexpr int kBagLeast = 10;

engine::Resources shippedResources() {
  engine::Resources r;
  r.setRoots(TARNWICK_RESOURCES, std::nullopt);
  return r;
}

/// Whether `file` is named Level_<n>.json, n a number from 1 without leading zeros.
bool isLayoutName(const std::string& file) {
  const std::string prefix = "Level_", suffix = ".json";
  if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) ||
      !file.ends_with(suffix))
    return false;
  const std::string digits =
      file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  return digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string::npos;
}

/// The number of layout files shipped, Level_<n>.json.
int layoutFiles() {
  int n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(TARNWICK_RESOURCES) / "5_Levels"))
    n += isLayoutName(e.path().filename().string());
  return n;
}

/// A PNG's width and height, read from its header.
std::pair<int, int> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

// --- A planner: how long a fair player needs to reach a score -----------------------------------

struct FieldItem {
  std::string name;
  float x, y, r, speed;
  int value;  // what the plan may count on
  bool tnt, fish;
};

using Field = std::vector<int>;  // indexes of the items still in the field

class Planner {
 public:
  explicit Planner(std::vector<FieldItem> items) : items_(std::move(items)) {}

  /// Seconds to bring home at least `score`, or nothing if the plan cannot get there.
  std::optional<float> secondsFor(int score) const {
    auto direct = plan(score, 0), cleared = plan(score, 4);
    if (!direct) return cleared;
    if (!cleared) return direct;
    return std::min(*direct, *cleared);
  }

  /// The share of the swing in which a throw, aimed at nothing, meets a prize (worth 100 or
  /// more) before anything else.
  float unaimedShare() const {
    Field field(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) field[i] = static_cast<int>(i);
    int throws = 0, prizes = 0;
    for (float a = -kSwingLimit; a <= kSwingLimit; a += 0.5f, ++throws) {
      auto hit = firstHit(field, a);
      prizes += hit && items_[hit->first].value >= 100;
    }
    return static_cast<float>(prizes) / static_cast<float>(throws);
  }

 private:
  static float toRad(float deg) { return deg * 3.14159265f / 180.0f; }
  static float toDeg(float rad) { return rad * 180.0f / 3.14159265f; }

  /// The first item a throw at `angle` touches, with the distance the claw travels to it.
  std::optional<std::pair<int, float>> firstHit(const Field& field, float angle) const {
    const float dx = std::sin(toRad(angle)), dy = -std::cos(toRad(angle));
    std::optional<std::pair<int, float>> best;
    for (int i : field) {
      const FieldItem& it = items_[i];
      if (it.fish)
        continue;  // fish swim through the plan: they are neither aimed at nor in the way
      const float rr = it.r + kClawRadius, ox = it.x - kRestX, oy = it.y - kRestY;
      const float b = ox * dx + oy * dy, c = ox * ox + oy * oy - rr * rr, disc = b * b - c;
      if (disc < 0) continue;
      // The claw's circle leads the rest point by kClawReach along the throw.
      const float t = std::max(0.0f, b - std::sqrt(disc) - kClawReach);
      if (b > 0 && (!best || t < best->second)) best = {{i, t}};
    }
    return best;
  }

  float direction(int i) const {
    return toDeg(std::atan2(items_[i].x - kRestX, -(items_[i].y - kRestY)));
  }
  float halfWidth(int i) const {
    const float d = std::hypot(items_[i].x - kRestX, items_[i].y - kRestY);
    return toDeg(std::asin(std::min(1.0f, (items_[i].r + kClawRadius) / d)));
  }

  /// How far the claw travels to `i` when a throw can hit it first over a window of aim.
  std::optional<float> reach(const Field& field, int i) const {
    const float c = direction(i), half = halfWidth(i), step = 0.25f;
    int run = 0;
    std::optional<float> best;
    for (float a = c - half; a <= c + half; a += step) {
      auto hit = std::abs(a) <= kSwingLimit ? firstHit(field, a) : std::nullopt;
      if (hit && hit->first == i) {
        if (++run * step >= kAimWindow) best = std::min(best.value_or(hit->second), hit->second);
      } else {
        run = 0;
      }
    }
    return best;
  }

  std::optional<float> fetchSeconds(const Field& field, int i) const {
    auto d = reach(field, i);
    if (!d) return std::nullopt;
    return kAimSeconds + *d / kHookSpeed + *d / items_[i].speed;
  }

  /// The field after the TNT `tnt` goes off: every item nearer than 2.0 leaves, and blasts
  /// chain from TNT to TNT.
  Field blast(const Field& field, int tnt) const {
    std::vector<int> gone{tnt};
    for (size_t k = 0; k < gone.size(); ++k) {
      const FieldItem& b = items_[gone[k]];
      if (!b.tnt) continue;
      for (int i : field)
        if (std::find(gone.begin(), gone.end(), i) == gone.end() &&
            std::hypot(items_[i].x - b.x, items_[i].y - b.y) < 2.0f)
          gone.push_back(i);
    }
    Field rest;
    for (int i : field)
      if (std::find(gone.begin(), gone.end(), i) == gone.end()) rest.push_back(i);
    return rest;
  }

  struct Chain {
    float seconds = 0;
    int value = 0;
    Field after;
  };

  /// Brings `target` home, first clearing at most `depth` items in front of it: each the
  /// cheapest to clear (grabbed, or a TNT set off whose blast spares the target).
  std::optional<Chain> chain(const Field& field, int target, int depth) const {
    Chain c{0, 0, field};
    for (int step = 0; step <= depth; ++step) {
      if (auto t = fetchSeconds(c.after, target)) {
        c.seconds += *t;
        c.value += items_[target].value;
        std::erase(c.after, target);
        return c;
      }
      const float dir = direction(target), span = halfWidth(target) + kAimWindow;
      std::optional<std::pair<float, int>> cheapest;  // seconds, blocker
      Field cheapestAfter;
      for (int k = -8; k <= 8; ++k) {
        auto hit = firstHit(c.after, dir + span * k / 8.0f);
        if (!hit || hit->first == target) continue;
        const int b = hit->first;
        auto d = reach(c.after, b);
        if (!d) continue;
        Field after;
        float cost;
        if (items_[b].tnt) {
          after = blast(c.after, b);
          if (std::find(after.begin(), after.end(), target) == after.end()) continue;
          cost = kAimSeconds + 2 * *d / kHookSpeed;
        } else {
          after = c.after;
          std::erase(after, b);
          cost = kAimSeconds + *d / kHookSpeed + *d / items_[b].speed;
        }
        if (!cheapest || cost < cheapest->first) {
          cheapest = {{cost, b}};
          cheapestAfter = std::move(after);
        }
      }
      if (!cheapest) return std::nullopt;
      c.seconds += cheapest->first;
      if (!items_[cheapest->second].tnt) c.value += items_[cheapest->second].value;
      c.after = std::move(cheapestAfter);
    }
    return std::nullopt;
  }

  /// Greedy: again and again, the chain that brings home the most value a second.
  std::optional<float> plan(int score, int depth) const {
    Field field(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) field[i] = static_cast<int>(i);
    int got = 0;
    float seconds = 0;
    while (got < score) {
      std::optional<Chain> best;
      for (int i : field) {
        if (items_[i].tnt || items_[i].fish) continue;
        auto c = chain(field, i, depth);
        if (c && c->value > 0 && (!best || c->value / c->seconds > best->value / best->seconds))
          best = std::move(c);
      }
      if (!best) return std::nullopt;
      got += best->value;
      seconds += best->seconds;
      field = std::move(best->after);
    }
    return seconds;
  }

  std::vector<FieldItem> items_;
};

std::vector<FieldItem> fieldOf(const gameplay::LevelLayout& layout) {
  std::vector<FieldItem> out;
  for (const auto& it : layout.items) {
    if (!it.active) continue;
    const auto& d = *it.definition;
    const bool bag = d.eItem == ITEMS::random_bag;
    out.push_back({it.name, it.x, it.y, d.fRadius, d.fSpeed, bag ? kBagLeast : d.iValue,
                   d.eItem == ITEMS::tnt, d.eItem == ITEMS::fish});
  }
  return out;
}

/// The level's total value as the items count it: the base values of those worth at least 1.
int totalValue(const gameplay::LevelLayout& layout) {
  int total = 0;
  for (const auto& it : layout.items)
    if (it.active && it.definition->iValue >= 1) total += it.definition->iValue;
  return total;
}

/// The winning score of the game's own rule: total × 0.3 in single precision.
int winningScore(int total) {
  return static_cast<int>(std::ceil(static_cast<float>(total) * 0.3f));
}

// --- Item definitions ----------------------------------------------------------------------------

TEST(LevelsContent, EveryKindHasOneDefinitionThatReadsAndMatchesItsPicture) {
  auto resources = shippedResources();
  const char* names[] = {"Bao",    "Bone",   "Diamond_1", "Diamond_2", "Diamond_3", "Diamond_4",
                         "Fish",   "Gold_1", "Gold_2",    "Gold_3",    "Rock_1",    "Rock_2",
                         "Rock_3", "Rock_4", "Skull",     "Tnt"};
  std::set<ITEMS> kinds;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto d = gameplay::loadItemDefinition(resources, name);
    ASSERT_TRUE(d.has_value());
    kinds.insert(d->eItem);
    EXPECT_GT(d->fSpeed, 0);
    // The picture is the kind's own, and the contact circle is about the picture's size.
    EXPECT_EQ(d->sprIcon, "1_Sprites/Items/" + std::string(core::nameOf(d->eItem)));
    auto [w, h] = pngSize(fs::path(TARNWICK_RESOURCES) / (d->sprIcon + ".png"));
    const float span = std::max(w, h) / 128.0f;
    EXPECT_GE(2 * d->fRadius, 0.6f * span) << w << "x" << h;
    EXPECT_LE(2 * d->fRadius, 1.0f * span) << w << "x" << h;
  }
  EXPECT_EQ(kinds.size(), static_cast<size_t>(core::enumCount<ITEMS>()));
}

TEST(LevelsContent, DiamondsAreWorthTheMostHeavyThingsReelSlowlyAndOnlyTntIsWorthless) {
  auto resources = shippedResources();
  auto def = [&](const char* name) { return *gameplay::loadItemDefinition(resources, name); };
  const char* others[] = {"Bao",    "Bone",   "Fish",   "Gold_1", "Gold_2", "Gold_3",
                          "Rock_1", "Rock_2", "Rock_3", "Rock_4", "Skull"};
  for (const char* diamond : {"Diamond_1", "Diamond_2", "Diamond_3", "Diamond_4"})
    for (const char* other : others) {
      SCOPED_TRACE(std::string(diamond) + " against " + other);
      EXPECT_GT(def(diamond).iValue, def(other).iValue);
      EXPECT_GT(def(diamond).fSpeed, def(other).fSpeed);
    }
  // Bigger of a kind: slower and (gold) worth more.
  for (auto row : {std::vector<const char*>{"Gold_1", "Gold_2", "Gold_3"},
                   std::vector<const char*>{"Rock_1", "Rock_2", "Rock_3", "Rock_4"}})
    for (size_t i = 1; i < row.size(); ++i) {
      SCOPED_TRACE(row[i]);
      EXPECT_LT(def(row[i]).fSpeed, def(row[i - 1]).fSpeed);
      EXPECT_GT(def(row[i]).fRadius, def(row[i - 1]).fRadius);
      EXPECT_GE(def(row[i]).iValue, def(row[i - 1]).iValue);
    }
  // The biggest rock is the slowest thing in the field, and worth less than the smallest gold.
  for (const char* other : others) {
    if (std::string(other) != "Rock_4") {
      EXPECT_LT(def("Rock_4").fSpeed, def(other).fSpeed) << other;
    }
  }
  EXPECT_LT(def("Rock_4").iValue, def("Gold_1").iValue);
  // Everything counts toward the level but TNT, so a level also ends when the last item worth
  // something has been caught, whatever TNT is left.
  for (const char* other : others) EXPECT_GE(def(other).iValue, 1) << other;
  EXPECT_EQ(def("Tnt").iValue, 0);
}

// --- Level layouts -------------------------------------------------------------------------------

TEST(LevelsContent, AtLeastFortyLevelsAreCountedAndEveryFileIsCounted) {
  auto resources = shippedResources();
  const int counted = gameplay::countLevels(resources);
  EXPECT_GE(counted, 40);
  // No gap and no broken file: the count stops at neither.
  EXPECT_EQ(counted, layoutFiles());
}

class EveryLevel : public testing::TestWithParam<int> {
 protected:
  gameplay::LevelLayout load() {
    auto resources = shippedResources();
    auto layout =
        gameplay::loadLevelLayout(resources, "5_Levels/Level_" + std::to_string(GetParam()));
    if (!layout) ADD_FAILURE() << "level " << GetParam() << " does not read";
    return layout.value_or(gameplay::LevelLayout{});
  }
};

TEST_P(EveryLevel, ReadsAndKeepsEveryItemInsideTheFieldClearOfTheHookAndOfEachOther) {
  auto layout = load();
  ASSERT_FALSE(layout.items.empty());
  EXPECT_GE(layout.time, 30);
  EXPECT_LE(layout.time, 90);
  EXPECT_GE(totalValue(layout), 1);
  const auto& items = layout.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    const float r = it.definition->fRadius;
    SCOPED_TRACE(it.name + " at " + std::to_string(it.x) + ", " + std::to_string(it.y));
    EXPECT_TRUE(it.active);
    EXPECT_EQ(it.swims, it.definition->eItem == ITEMS::fish);
    EXPECT_LE(std::abs(it.x) + r, kSideWall - kWallMargin);
    EXPECT_GE(it.y, kFieldBottom);
    EXPECT_LE(it.y, kFieldTop);
    EXPECT_GE(it.y - r, kFieldBottom - kWallMargin + 0.2f);
    // Clear of the resting claw at any angle of its swing.
    EXPECT_GT(std::hypot(it.x - kRestX, it.y - kRestY), kClawReach + kClawRadius + r);
    // Within the swing: a throw can point at it.
    EXPECT_LE(std::abs(std::atan2(it.x - kRestX, kRestY - it.y)) * 180 / 3.14159265f, kSwingLimit);
    for (size_t j = 0; j < i; ++j) {
      const auto& o = items[j];
      EXPECT_GE(std::hypot(it.x - o.x, it.y - o.y), r + o.definition->fRadius + kItemGap)
          << "overlaps " << o.name << " at " << o.x << ", " << o.y;
    }
  }
}

TEST_P(EveryLevel, IsWinnableByAFairPlayerWithinItsTime) {
  auto layout = load();
  const int need = winningScore(totalValue(layout));
  auto seconds = Planner(fieldOf(layout)).secondsFor(need);
  ASSERT_TRUE(seconds.has_value()) << "no plan reaches " << need;
  EXPECT_LE(*seconds, kFairShare * layout.time)
      << "needs " << *seconds << " s of " << layout.time << " s to reach " << need;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, testing::Range(1, layoutFiles() + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level_" + std::to_string(info.param);
                         });

TEST(LevelsContent, LevelsGrowHarderFromTheFirstToTheLast) {
  auto resources = shippedResources();
  const int n = layoutFiles();
  ASSERT_GE(n, 12);
  struct Mix {
    float tnt = 0, topThree = 0, fish = 0, time = 0, unaimed = 0;
  };
  // Per third of the levels: the average mix. Later levels set more traps, spread their worth
  // over more catches, bring fish, run on a shorter clock, and hide their prizes from a throw
  // that does not aim.
  std::vector<Mix> thirds(3);
  std::vector<int> perThird(3);
  for (int level = 1; level <= n; ++level) {
    auto layout = gameplay::loadLevelLayout(resources, "5_Levels/Level_" + std::to_string(level));
    ASSERT_TRUE(layout.has_value()) << level;
    Mix m;
    std::vector<int> values;
    for (const auto& it : layout->items) {
      const auto kind = it.definition->eItem;
      m.tnt += kind == ITEMS::tnt;
      m.fish += kind == ITEMS::fish;
      if (it.active && it.definition->iValue >= 1) values.push_back(it.definition->iValue);
    }
    std::sort(values.rbegin(), values.rend());
    const int top =
        std::accumulate(values.begin(), values.begin() + std::min<size_t>(3, values.size()), 0);
    m.topThree = static_cast<float>(top) / static_cast<float>(totalValue(*layout));
    m.time = static_cast<float>(layout->time);
    m.unaimed = Planner(fieldOf(*layout)).unaimedShare();
    if (level <= 10) {
      EXPECT_EQ(m.fish, 0) << "fish come from the middle levels on: " << level;
    }
    int t = std::min(2, (level - 1) * 3 / n);
    ++perThird[t];
    thirds[t].tnt += m.tnt;
    thirds[t].topThree += m.topThree;
    thirds[t].fish += m.fish;
    thirds[t].time += m.time;
    thirds[t].unaimed += m.unaimed;
  }
  auto avg = [&](float Mix::*f, int k) { return thirds[k].*f / perThird[k]; };
  for (int t = 1; t < 3; ++t) {
    SCOPED_TRACE(t);
    EXPECT_GT(avg(&Mix::tnt, t), avg(&Mix::tnt, t - 1));
    EXPECT_LE(avg(&Mix::topThree, t), avg(&Mix::topThree, t - 1));
    EXPECT_GE(avg(&Mix::fish, t), avg(&Mix::fish, t - 1));
    // The clock is fitted to what the best play needs, which grows with the worth: shorter
    // than the first levels', not always than the middle's.
    EXPECT_LT(avg(&Mix::time, t), avg(&Mix::time, 0));
    EXPECT_LT(avg(&Mix::unaimed, t), avg(&Mix::unaimed, t - 1));
  }
}

}  // namespace
