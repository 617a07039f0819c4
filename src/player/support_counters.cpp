/*
 * Finds an item's row in kSupportCounters and applies its member pointer to the record passed in,
 * so the same lookup serves every counter.
 */
#include "player/support_counters.hpp"

namespace player {
namespace {

const SupportCounter& counterRow(ITEMS_SUPPORT item) {
  for (const SupportCounter& c : kSupportCounters)
    if (c.eItem == item) return c;
  return kSupportCounters[0];  // every kind has its row; not reached
}

}  // namespace

int32_t& CounterOf(Player& record, ITEMS_SUPPORT item) {
  return record.*counterRow(item).counter;
}

int32_t CounterOf(const Player& record, ITEMS_SUPPORT item) {
  return record.*counterRow(item).counter;
}

void ClearOneLevelItems(Player& record, const std::vector<SupportItem>& items) {
  // An item without a row in `items` is cleared too if its shipped default lasts one level.
  for (const SupportCounter& c : kSupportCounters)
    if (LastingOf(c.eItem, items) == Lasting::oneLevel) record.*c.counter = 0;
}

}  // namespace player
