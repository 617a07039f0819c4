/*
 * Builds the shop's table from the "shop" resource, falling back to the shipped rows when nothing
 * usable is found. Each accepted row starts as a copy of its kind's default and is then
 * overwritten field by field, so a bad field costs only itself and not the row.
 */
#include "player/support_items.hpp"

#include <fmt/format.h>
#include <set>
#include <string>

#include "engine/data_file.hpp"

namespace player {
namespace {

std::string_view lastingName(Lasting lasts) {
  return lasts == Lasting::kept ? "kept" : "level";
}

}  // namespace

std::vector<SupportItem> defaultSupportItems() {
  // Bombs and clocks are kept until used, so a stock of them is worth having; the five
  // one-level items only matter while their counter is above 0, so one of each is the cap.
  const auto kept = Lasting::kept, level = Lasting::oneLevel;
  // Callers index this list by the kind's numeric value, so each row must stand at its kind's
  // place in ITEMS_SUPPORT; a row moved here would hand one item another's price, cap and
  // lifetime.
  return {
      {ITEMS_SUPPORT::bomb, 15, 9, kept},    {ITEMS_SUPPORT::clock, 10, 9, kept},
      {ITEMS_SUPPORT::gold, 25, 1, level},   {ITEMS_SUPPORT::diamond, 30, 1, level},
      {ITEMS_SUPPORT::zipper, 20, 1, level}, {ITEMS_SUPPORT::book, 5, 1, level},
      {ITEMS_SUPPORT::lucky, 15, 1, level},
  };
}

std::vector<SupportItem> loadSupportItems(const engine::Resources& resources) {
  const auto defaults = defaultSupportItems();
  const std::string instead = "the shop sells its default rows";
  auto doc = engine::DataReader::open(resources, "shop", {.error = false, .instead = instead});
  if (!doc) return defaults;
  auto list = doc->entries("rows", "the row is left out");
  if (!list) return defaults;
  std::vector<SupportItem> items;
  std::set<ITEMS_SUPPORT> seen;
  for (const engine::DataReader& r : *list) {
    if (!r.isObject()) continue;
    auto name = r.need<std::string>("item");
    if (!name) continue;
    auto kind = core::fromName<ITEMS_SUPPORT>(*name);
    if (!kind) {
      r.refuse("item", fmt::format("names \"{}\", which is no support item", *name));
      continue;
    }
    // The kind is marked as seen before its fields are read, so the first row wins even when its
    // own price or cap had to fall back.
    if (!seen.insert(*kind).second) {
      r.refuse("item", fmt::format("names \"{}\", which an earlier row already sells", *name));
      continue;
    }
    // For example, a bomb row giving only a price of 12 ends as price 12, cap 9, kept.
    SupportItem item = defaults[static_cast<size_t>(*kind)];
    const auto positive = engine::Accept::from(1);
    item._Price = r.wanted("price", item._Price, positive,
                           fmt::format("the {} row costs {}", *name, item._Price));
    item.iMaxNumberOfItem =
        r.wanted("max", item.iMaxNumberOfItem, positive,
                 fmt::format("the {} row stops at {}", *name, item.iMaxNumberOfItem));
    const std::string keeps = fmt::format("the {} row's items are {}", *name,
                                          item.lasts == Lasting::kept ? "kept" : "for one level");
    // A missing value comes back as the default's own name, which passes the test below; only a
    // text that is neither word reaches fallBack, and item.lasts then keeps the default copied
    // above.
    const std::string lasts = r.orDefault<std::string>(
        "lasts", std::string(lastingName(item.lasts)), engine::Accept{}, keeps);
    if (lasts == "kept" || lasts == "level")
      item.lasts = lasts == "kept" ? Lasting::kept : Lasting::oneLevel;
    else
      r.fallBack("lasts", fmt::format("is \"{}\", neither \"kept\" nor \"level\"", lasts), keeps);
    items.push_back(item);
  }
  // Rows left out one by one can leave nothing, and an empty list would give the shop nothing to
  // sell.
  if (items.empty()) {
    doc->fileFallBack("no usable row", instead);
    return defaults;
  }
  return items;
}

Lasting LastingOf(ITEMS_SUPPORT item, const std::vector<SupportItem>& items) {
  for (const SupportItem& row : items)
    if (row.eItem == item) return row.lasts;
  return defaultSupportItems()[static_cast<size_t>(item)].lasts;
}

}  // namespace player
