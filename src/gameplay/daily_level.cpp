#include "gameplay/daily_level.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/log.hpp"
#include "engine/random.hpp"

namespace gameplay {
namespace {

/// The field's kinds by how often they come: common rocks and small gold, rare diamonds.
struct Kind {
  const char* definition;
  int weight;
  bool swims = false;
};
constexpr Kind kKinds[] = {{"Gold_1", 10},   {"Gold_2", 8},    {"Gold_3", 3},    {"Rock_1", 8},
                           {"Rock_2", 6},    {"Rock_3", 3},    {"Rock_4", 2},    {"Diamond_1", 3},
                           {"Diamond_2", 2}, {"Diamond_3", 1}, {"Bao", 3},       {"Bone", 2},
                           {"Skull", 2},     {"Tnt", 3},       {"Fish", 3, true}};

uint64_t seedOf(const std::string& day) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a: the same on every machine
  for (unsigned char c : day) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

}  // namespace

std::string dailyTitle(const std::string& day) {
  return "DAILY " + day.substr(day.size() >= 5 ? 5 : 0);
}

LevelLayout dailyLayout(const engine::Resources& resources, const std::string& day) {
  engine::Random random(seedOf("tarnwick daily " + day));
  LevelLayout layout;
  layout.path = "daily/" + day;
  layout.time = random.range(45, 60);
  int total = 0;
  for (const auto& k : kKinds) total += k.weight;
  const int count = random.range(16, 22);
  std::vector<std::pair<float, float>> taken;
  for (int i = 0; i < count; ++i) {
    int pick = random.range(1, total);
    const Kind* kind = &kKinds[0];
    for (const auto& k : kKinds)
      if ((pick -= k.weight) <= 0) {
        kind = &k;
        break;
      }
    auto def = loadItemDefinition(resources, kind->definition);
    if (!def) continue;  // logged by the loader; the field has one item fewer
    // A free place apart from the others, within the part of the field the levels use.
    float x = 0, y = 0;
    for (int tries = 0; tries < 40; ++tries) {
      x = random.range(-2.25f, 2.25f);
      y = random.range(-4.3f, 1.5f);
      bool free = true;
      for (auto [ox, oy] : taken) free = free && std::hypot(x - ox, y - oy) >= 0.8f;
      if (free) break;
    }
    taken.emplace_back(x, y);
    LevelItem item;
    item.definition = std::make_shared<const ItemsData>(std::move(*def));
    item.x = x;
    item.y = y;
    item.name = kind->definition;
    item.sprite = item.definition->sprIcon;
    item.swims = kind->swims;
    layout.items.push_back(std::move(item));
  }
  return layout;
}

}  // namespace gameplay
