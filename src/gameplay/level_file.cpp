/*
 * Reads item definitions and level layouts from JSON, checks each field, and turns a checked
 * layout into a detached object tree. Loading from a resource and parsing from text meet in one
 * readLayout, so both obey the same checks. That function resolves the definition an entry names
 * before its optional keys, because the definition supplies their defaults. A definition cache
 * lives for one public call and is passed down, so a definition named by many items is read once.
 * buildLevel works from the finished layout alone and needs no resources.
 */
#include "gameplay/level_file.hpp"

#include <fmt/format.h>

#include <map>

#include "core/rules.hpp"
#include "engine/areas.hpp"
#include "engine/data_file.hpp"
#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/the_item.hpp"

namespace gameplay {
namespace {

using engine::Accept;
using engine::DataReader;
using DefinitionCache = std::map<std::string, ItemsDataPtr>;

// Upper limit of the count in countLevels, which tries indices 0 to 998 at the furthest.
constexpr int kMostLevels = 999;

// Looks the name up in the cache before reading anything. Items that name the same definition
// within one call share a single immutable ItemsData.
ItemsDataPtr definitionFor(const engine::Resources& resources, const std::string& name,
                           DefinitionCache& cache) {
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  ItemsDataPtr def;
  if (auto loaded = loadItemDefinition(resources, name))
    def = std::make_shared<const ItemsData>(std::move(*loaded));
  // A failed read stores a null pointer, which the lookup above returns on later requests as if it
  // were a definition; callers must test for null.
  cache[name] = def;  // a broken definition is read (and logged) once
  return def;
}

// Fills a layout field by field and returns nothing at the first one that fails, so a caller never
// receives a partly read level. `path` is only stored and not opened here; buildLevel later takes
// the root's name from it.
std::optional<LevelLayout> readLayout(const engine::Resources& resources,
                                      const std::optional<DataReader>& doc, const std::string& path,
                                      DefinitionCache& cache) {
  // An empty document means opening or parsing already failed in the caller, so there is nothing
  // left to check.
  if (!doc) return std::nullopt;

  LevelLayout layout;
  layout.path = path;
  // The first fault refuses the file: one line names it.
  auto time = doc->need<int32_t>("time", Accept::between(1, 100000));
  if (!time) return std::nullopt;
  auto randomBackground = doc->may("random_background", true);
  if (!randomBackground) return std::nullopt;
  auto background = doc->may("background", std::string());
  if (!background) return std::nullopt;
  auto items = doc->entries("items");
  if (!items) return std::nullopt;
  layout.time = *time;
  layout.randomBackground = *randomBackground;
  layout.background = *background;
  for (const DataReader& entry : *items) {
    if (!entry.isObject()) return std::nullopt;
    auto definition = entry.need<std::string>("definition");
    if (!definition) return std::nullopt;
    LevelItem item;
    item.definition = definitionFor(resources, *definition, cache);
    // A usable definition is required from here on: the defaults below and buildLevel both
    // dereference it without a test.
    if (!item.definition) {
      entry.refuse("definition",
                   fmt::format("names \"{}\", which is not a usable item definition", *definition));
      return std::nullopt;
    }
    auto x = entry.need<float>("x");
    if (!x) return std::nullopt;
    auto y = entry.need<float>("y");
    if (!y) return std::nullopt;
    // The default comes from the definition, so an entry without "name" that uses Gold_2 is called
    // "Gold_2". The sprite below falls back in the same way.
    auto name = entry.may("name", item.definition->name);
    if (!name) return std::nullopt;
    auto sprite = entry.may("sprite", item.definition->sprIcon);
    if (!sprite) return std::nullopt;
    auto swims = entry.may("swims", false);
    if (!swims) return std::nullopt;
    auto active = entry.may("active", true);
    if (!active) return std::nullopt;
    auto flip = entry.may("flip", false);
    if (!flip) return std::nullopt;
    // The range is checked whether or not the item swims, so an out-of-range speed on a still item
    // also refuses the file.
    auto swimSpeed = entry.may("swim_speed", kSwimSpeed, Accept::between(0.1, 20));
    if (!swimSpeed) return std::nullopt;
    item.x = *x;
    item.y = *y;
    item.name = *name;
    item.sprite = *sprite;
    item.swims = *swims;
    item.active = *active;
    item.flip = *flip;
    item.swimSpeed = *swimSpeed;
    layout.items.push_back(std::move(item));
  }
  return layout;
}

std::optional<LevelLayout> readLayout(const engine::Resources& resources, const std::string& path,
                                      bool quietIfMissing, DefinitionCache& cache) {
  auto doc = DataReader::open(resources, path,
                              {.error = true, .instead = "", .quietIfMissing = quietIfMissing});
  return readLayout(resources, doc, path, cache);
}

}  // namespace

// Compares definitions by name because separate loads make separate ItemsData objects, whose
// pointers would differ even for the same file. An item without a definition compares as one with
// an empty name. Positions and speeds are compared exactly, with no tolerance.
bool LevelItem::operator==(const LevelItem& o) const {
  const auto defName = [](const ItemsDataPtr& d) { return d ? d->name : std::string(); };
  return defName(definition) == defName(o.definition) && x == o.x && y == o.y && name == o.name &&
         sprite == o.sprite && swims == o.swims && active == o.active && flip == o.flip &&
         swimSpeed == o.swimSpeed;
}

// Collects the fields into locals first and fills the ItemsData only when all have passed. Speed
// and radius must be above 0, while a value of 0 is accepted, for an item that is worth nothing.
std::optional<ItemsData> loadItemDefinition(const engine::Resources& resources,
                                            const std::string& name) {
  auto doc = DataReader::open(resources, "4_Items/" + name, {});
  if (!doc) return std::nullopt;
  auto kind = doc->need<std::string>("item");
  if (!kind) return std::nullopt;
  // Turns the text into an enum value by its name; text that matches no kind refuses the
  // definition rather than falling back to the struct's default kind.
  auto eItem = core::fromName<core::TheEnumManager::ITEMS>(*kind);
  if (!eItem) {
    doc->refuse("item", fmt::format("names \"{}\", which is no kind of item", *kind));
    return std::nullopt;
  }
  auto sprite = doc->need<std::string>("sprite");
  if (!sprite) return std::nullopt;
  auto speed = doc->need<float>("speed", Accept::above(0));
  if (!speed) return std::nullopt;
  auto value = doc->need<int32_t>("value", Accept::between(0, 1000000));
  if (!value) return std::nullopt;
  auto radius = doc->need<float>("radius", Accept::above(0));
  if (!radius) return std::nullopt;
  ItemsData def;
  // The name is the one asked for, not a field of the file. It is what LevelItem's equality
  // compares and what the layout writer puts under "definition".
  def.name = name;
  def.eItem = *eItem;
  def.sprIcon = *sprite;
  def.fSpeed = *speed;
  def.iValue = *value;
  def.fRadius = *radius;
  return def;
}

std::optional<LevelLayout> loadLevelLayout(const engine::Resources& resources,
                                           const std::string& path, bool quietIfMissing) {
  // The cache starts empty on each call, so a later load reads the definitions again instead of
  // reusing this call's results.
  DefinitionCache cache;
  return readLayout(resources, path, quietIfMissing, cache);
}

// `file` also becomes the layout's path, so building this layout names its root after the last
// part of `file`.
std::optional<LevelLayout> parseLevelLayout(const engine::Resources& resources,
                                            const std::string& text, const std::string& file) {
  DefinitionCache cache;
  auto doc = DataReader::parse(text, file, {.error = true, .instead = "", .quietIfMissing = false});
  return readLayout(resources, doc, file, cache);
}

// Returns the number of unbroken leading levels: if indices 0 to 4 read and index 5 does not
// exist, the answer is 5, even if a later file is present. Each layout is read in full, so a
// counted level passed all checks. One cache serves the whole run, since levels share definitions.
int countLevels(const engine::Resources& resources) {
  DefinitionCache cache;
  for (int i = 0; i < kMostLevels; ++i) {
    const std::string path = core::levelResource(i);
    // Looks for the file first so that the ordinary end of the list stays quiet; only a file that
    // exists and fails to read is reported as an error.
    if (!resources.find(path, {".json"})) return i;
    if (!readLayout(resources, path, false, cache)) {
      engine::log::error(fmt::format("levels: {} does not read; the game has {} levels", path, i));
      return i;
    }
  }
  return kMostLevels;
}

// Expects every item to hold a definition, which layouts from the readers above guarantee; a
// layout put together by hand must do the same.
engine::ObjectPtr buildLevel(const LevelLayout& layout) {
  // Keeps only what follows the last slash: in "5_Levels/Level_3" the slash is at index 8, and the
  // text from index 9 is "Level_3".
  auto slash = layout.path.rfind('/');
  auto root = engine::Object::make(slash == std::string::npos ? layout.path
                                                              : layout.path.substr(slash + 1));
  auto& config = root->add<LevelConfig>();
  // These are set while the tree is still detached, because LevelConfig::onCreate reads the
  // background settings to choose the picture.
  config._time = layout.time;
  config._isRandomBackground = layout.randomBackground;
  config._spriteBg = layout.background;
  for (const LevelItem& item : layout.items) {
    auto& o = root->child(item.name);
    o.position = {item.x, item.y, 0};
    auto& sprite = o.add<engine::Sprite>();
    sprite.picture = item.sprite;
    sprite.order = kItemOrder;
    sprite.flipX = item.flip;
    sprite.rim = true;
    o.add<engine::CircleArea>(item.definition->fRadius);
    o.add<TheItem>().DATA = item.definition;
    if (item.swims) o.add<Module_FishingMove>()._speed = item.swimSpeed;
    // An inactive item is still built and kept in the tree, only switched off.
    o.setActive(item.active);
  }
  return root;
}

}  // namespace gameplay
