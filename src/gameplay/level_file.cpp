#include "gameplay/level_file.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "core/rules.hpp"
#include "engine/areas.hpp"
#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "gameplay/field_effects.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/the_item.hpp"

namespace gameplay {
namespace {

using Json = nlohmann::json;
using DefinitionCache = std::map<std::string, ItemsDataPtr>;

constexpr int kMostLevels = 999;

/// Why a file is refused: one log line naming the file and, where there is one, the field.
struct Refusal {
  std::string file;
  void field(const std::string& name, const std::string& problem) const {
    engine::log::error(fmt::format("{}: field '{}' {}", file, name, problem));
  }
  void whole(const std::string& problem) const {
    engine::log::error(fmt::format("{}: {}", file, problem));
  }
};

/// The JSON object of resource `path`, or null (logged) when it is missing or does not parse.
Json readObject(const engine::Resources& resources, const std::string& path, Refusal& why,
                bool quietIfMissing) {
  why.file = path + ".json";
  auto file = resources.find(path, {".json"});
  std::string text;
  if (!file) {
    if (!quietIfMissing) why.whole("missing from the resources");
    return nullptr;
  }
  why.file = file->string();
  if (!engine::readFile(*file, text)) {
    why.whole("cannot be read");
    return nullptr;
  }
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why.whole("not valid JSON");
    return nullptr;
  }
  if (!doc.is_object()) {
    why.whole("not a JSON object");
    return nullptr;
  }
  return doc;
}

bool finiteNumber(const Json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// Field readers: each returns false after logging when the field is there but wrong (or
// missing and required).
bool readNumber(const Json& o, const char* key, float& out, const Refusal& why,
                const std::string& prefix, bool required = true) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) why.field(prefix + key, "is missing");
    return !required;
  }
  if (!finiteNumber(*it)) {
    why.field(prefix + key, "is not a number");
    return false;
  }
  out = it->get<float>();
  return true;
}

bool readString(const Json& o, const char* key, std::string& out, const Refusal& why,
                const std::string& prefix, bool required) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) why.field(prefix + key, "is missing");
    return !required;
  }
  if (!it->is_string() || it->get<std::string>().empty()) {
    why.field(prefix + key, "is not a non-empty text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool readBool(const Json& o, const char* key, bool& out, const Refusal& why,
              const std::string& prefix) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_boolean()) {
    why.field(prefix + key, "is not true or false");
    return false;
  }
  out = it->get<bool>();
  return true;
}

ItemsDataPtr definitionFor(const engine::Resources& resources, const std::string& name,
                           DefinitionCache& cache) {
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  ItemsDataPtr def;
  if (auto loaded = loadItemDefinition(resources, name))
    def = std::make_shared<const ItemsData>(std::move(*loaded));
  cache[name] = def;  // a broken definition is read (and logged) once
  return def;
}

std::optional<LevelLayout> readLayout(const engine::Resources& resources, const std::string& path,
                                      bool quietIfMissing, DefinitionCache& cache) {
  Refusal why;
  Json doc = readObject(resources, path, why, quietIfMissing);
  if (doc.is_null()) return std::nullopt;

  LevelLayout layout;
  layout.path = path;
  auto time = doc.find("time");
  if (time == doc.end()) {
    why.field("time", "is missing");
    return std::nullopt;
  }
  if (!time->is_number_integer() || time->get<int64_t>() < 1 || time->get<int64_t>() > 100000) {
    why.field("time", "is not a whole number of seconds from 1");
    return std::nullopt;
  }
  layout.time = time->get<int>();
  if (!readBool(doc, "random_background", layout.randomBackground, why, "")) return std::nullopt;
  if (!readString(doc, "background", layout.background, why, "", false)) return std::nullopt;

  auto items = doc.find("items");
  if (items == doc.end()) {
    why.field("items", "is missing");
    return std::nullopt;
  }
  if (!items->is_array()) {
    why.field("items", "is not a list");
    return std::nullopt;
  }
  for (size_t i = 0; i < items->size(); ++i) {
    const Json& entry = (*items)[i];
    const std::string prefix = fmt::format("items[{}].", i);
    if (!entry.is_object()) {
      why.field(fmt::format("items[{}]", i), "is not an object");
      return std::nullopt;
    }
    LevelItem item;
    std::string definition;
    if (!readString(entry, "definition", definition, why, prefix, true)) return std::nullopt;
    item.definition = definitionFor(resources, definition, cache);
    if (!item.definition) {
      why.field(prefix + "definition",
                fmt::format("names \"{}\", which is not a usable item definition", definition));
      return std::nullopt;
    }
    if (!readNumber(entry, "x", item.x, why, prefix)) return std::nullopt;
    if (!readNumber(entry, "y", item.y, why, prefix)) return std::nullopt;
    item.name = item.definition->name;
    if (!readString(entry, "name", item.name, why, prefix, false)) return std::nullopt;
    item.sprite = item.definition->sprIcon;
    if (!readString(entry, "sprite", item.sprite, why, prefix, false)) return std::nullopt;
    if (!readBool(entry, "swims", item.swims, why, prefix)) return std::nullopt;
    if (!readBool(entry, "active", item.active, why, prefix)) return std::nullopt;
    layout.items.push_back(std::move(item));
  }
  return layout;
}

}  // namespace

std::optional<ItemsData> loadItemDefinition(const engine::Resources& resources,
                                            const std::string& name) {
  Refusal why;
  Json doc = readObject(resources, "4_Items/" + name, why, false);
  if (doc.is_null()) return std::nullopt;
  ItemsData def;
  def.name = name;
  std::string kind;
  if (!readString(doc, "item", kind, why, "", true)) return std::nullopt;
  auto eItem = core::fromName<core::TheEnumManager::ITEMS>(kind);
  if (!eItem) {
    why.field("item", fmt::format("names \"{}\", which is no kind of item", kind));
    return std::nullopt;
  }
  def.eItem = *eItem;
  if (!readString(doc, "sprite", def.sprIcon, why, "", true)) return std::nullopt;
  if (!readNumber(doc, "speed", def.fSpeed, why, "")) return std::nullopt;
  if (def.fSpeed <= 0) {
    why.field("speed", "is not above 0");
    return std::nullopt;
  }
  auto value = doc.find("value");
  if (value == doc.end()) {
    why.field("value", "is missing");
    return std::nullopt;
  }
  if (!value->is_number_integer() || value->get<int64_t>() < 0 || value->get<int64_t>() > 1000000) {
    why.field("value", "is not a whole number from 0");
    return std::nullopt;
  }
  def.iValue = value->get<int32_t>();
  if (!readNumber(doc, "radius", def.fRadius, why, "")) return std::nullopt;
  if (def.fRadius <= 0) {
    why.field("radius", "is not above 0");
    return std::nullopt;
  }
  return def;
}

std::optional<LevelLayout> loadLevelLayout(const engine::Resources& resources,
                                           const std::string& path, bool quietIfMissing) {
  DefinitionCache cache;
  return readLayout(resources, path, quietIfMissing, cache);
}

int countLevels(const engine::Resources& resources) {
  DefinitionCache cache;
  for (int i = 0; i < kMostLevels; ++i) {
    const std::string path = core::levelResource(i);
    if (!resources.find(path, {".json"})) return i;
    if (!readLayout(resources, path, false, cache)) {
      engine::log::error(fmt::format("levels: {} does not read; the game has {} levels", path, i));
      return i;
    }
  }
  return kMostLevels;
}

engine::ObjectPtr buildLevel(const LevelLayout& layout) {
  auto slash = layout.path.rfind('/');
  auto root = engine::Object::make(slash == std::string::npos ? layout.path
                                                              : layout.path.substr(slash + 1));
  auto& config = root->add<LevelConfig>();
  config._time = layout.time;
  config._isRandomBackground = layout.randomBackground;
  config._spriteBg = layout.background;
  for (const LevelItem& item : layout.items) {
    auto& o = root->child(item.name);
    o.position = {item.x, item.y, 0};
    auto& sprite = o.add<engine::Sprite>();
    sprite.picture = item.sprite;
    sprite.order = kItemOrder;
    o.add<engine::CircleArea>(item.definition->fRadius);
    o.add<TheItem>().DATA = item.definition;
    if (item.swims) o.add<Module_FishingMove>();
    o.setActive(item.active);
  }
  return root;
}

}  // namespace gameplay
