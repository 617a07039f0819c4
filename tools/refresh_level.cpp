// tarnwick-refresh-level: the level designer's "Refresh level" command. It rewrites level layouts
// so that every item is replaced by its shadow variant (the dark picture of the same item), keeping
// the replaced items in the layout, switched off.
//
//   tarnwick-refresh-level [--resources DIR] [--check] LEVEL...
//
// LEVEL is a layout file (".../5_Levels/Level_3.json") or a level number (3), which names
// DIR/5_Levels/Level_3.json. DIR is the content root holding the shadow templates
// "3_Prefabs/Items_shadow/Black_<name>"; by default the folder two levels above the layout file
// (for a level number: ./resources).
// --check writes nothing and prints what the layout would become.
//
// For each item of the layout, in order, and for each item name below, in order: when the item's
// name contains that name, a new item is made from the shadow template of that name (Rock_4 takes
// Rock_1's) at the item's x and y, and the item is switched off. An item whose name contains two
// of the names gets two shadows; an item that contains none is left as it is. The new items are
// added after all the old ones. A missing template stops the command for that layout: the file
// is left untouched.
//
// Exit status: 0 when every layout was refreshed, 1 when any failed, 2 on a usage error.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "gameplay/level_file.hpp"
#include "gameplay/level_writer.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kShadowFolder = "3_Prefabs/Items_shadow/Black_";

/// The shadow template's resource path for an item name: the fourth rock has no template of its
/// own and takes the first rock's.
std::string shadowTemplatePath(const std::string& itemName) {
  return kShadowFolder + (itemName == "Rock_4" ? "Rock_1" : itemName);
}

void fail(const std::string& text) {
  engine::log::error("tarnwick-refresh-level: " + text);
}

/// Reads a JSON object from `path`; nothing (with a log line) when it is missing or broken.
std::optional<Json> readObject(const fs::path& path, const std::string& what) {
  std::string text;
  if (!engine::readFile(path, text)) {
    fail(path.string() + ": cannot read the " + what);
    return std::nullopt;
  }
  try {
    Json j = Json::parse(text);
    if (!j.is_object()) {
      fail(path.string() + ": the " + what + " is not a JSON object");
      return std::nullopt;
    }
    return j;
  } catch (const Json::exception& e) {
    fail(path.string() + ": the " + what + " is not valid JSON (" + e.what() + ")");
    return std::nullopt;
  }
}

/// The layout refreshed, or nothing (with a log line naming the file and the field).
std::optional<Json> refresh(const fs::path& file, Json layout, engine::Resources& resources) {
  auto items = layout.find("items");
  if (items == layout.end() || !items->is_array()) {
    fail(file.string() + ": field 'items' is missing or not a list");
    return std::nullopt;
  }
  std::vector<Json> created;
  std::vector<size_t> replaced;
  // Only the items that were there before: the shadows are added after the walk.
  const size_t count = items->size();
  for (size_t i = 0; i < count; ++i) {
    const Json& item = (*items)[i];
    const std::string field = "items[" + std::to_string(i) + "]";
    if (!item.is_object() || !item.contains("definition") || !item["definition"].is_string()) {
      fail(file.string() + ": field '" + field + ".definition' is missing or not a text");
      return std::nullopt;
    }
    const std::string name = item.value("name", item["definition"].get<std::string>());
    for (std::string_view kind : gameplay::kItemDefinitionNames) {
      const std::string id(kind);
      if (name.find(id) == std::string::npos) continue;
      for (const char* axis : {"x", "y"})
        if (!item.contains(axis) || !item[axis].is_number()) {
          fail(file.string() + ": field '" + field + "." + axis + "' is missing or not a number");
          return std::nullopt;
        }
      const std::string path = shadowTemplatePath(id);
      auto found = resources.find(path, {".json"});
      if (!found) {
        fail(file.string() + ": " + field + " \"" + name + "\" needs the shadow template " + path +
             ", which does not exist; the layout is left as it was");
        return std::nullopt;
      }
      auto shadow = readObject(*found, "shadow template");
      if (!shadow) return std::nullopt;
      if (!shadow->contains("definition") || !(*shadow)["definition"].is_string()) {
        fail(found->string() + ": field 'definition' is missing or not a text");
        return std::nullopt;
      }
      Json made;
      made["definition"] = (*shadow)["definition"];
      made["x"] = item["x"];
      made["y"] = item["y"];
      made["name"] = shadow->value("name", "Black_" + id);
      if (shadow->contains("sprite")) made["sprite"] = (*shadow)["sprite"];
      if (shadow->value("swims", false)) made["swims"] = true;
      created.push_back(std::move(made));
      replaced.push_back(i);
    }
  }
  for (auto& made : created) items->push_back(std::move(made));
  for (size_t i : replaced) (*items)[i]["active"] = false;
  return layout;
}

void usage(std::ostream& out) {
  out << "usage: tarnwick-refresh-level [--resources DIR] [--check] LEVEL...\n"
         "Rewrites level layouts: every item gets its shadow variant, and the replaced item stays\n"
         "in the layout, switched off.\n\n"
         "  LEVEL            a layout file, or a level number (DIR/5_Levels/Level_<n>.json)\n"
         "  --resources DIR  the content folder with the shadow templates (default: two folders\n"
         "                   above the layout file; for a level number ./resources)\n"
         "  --check          write nothing; print what each layout would become\n"
         "  --help           show this text\n"
         "  --version        show the version\n\n"
         "Exit status: 0 when every layout was refreshed, 1 when any failed, 2 on a usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> root;
  bool check = false;
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--resources" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--help" || arg == "-h") {
      usage(std::cout);
      return 0;
    } else if (arg == "--version") {
      std::cout << "tarnwick-refresh-level (Tarnwick) " << TARNWICK_VERSION << "\n";
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      usage(std::cerr);
      return 2;
    } else {
      levels.push_back(arg);
    }
  }
  if (levels.empty()) {
    usage(std::cerr);
    return 2;
  }

  int status = 0;
  for (const auto& level : levels) {
    fs::path file;
    std::optional<fs::path> content = root;
    if (!level.empty() && level.find_first_not_of("0123456789") == std::string::npos) {
      if (!content) content = fs::path("resources");
      file = *content / "5_Levels" / ("Level_" + level + ".json");
    } else {
      file = level;
      if (!content) content = fs::absolute(file).parent_path().parent_path();
    }
    engine::Resources resources;
    resources.setRoots(*content, std::nullopt);

    auto layout = readObject(file, "level layout");
    auto refreshed = layout ? refresh(file, std::move(*layout), resources) : std::nullopt;
    if (!refreshed) {
      status = 1;
      continue;
    }
    const std::string text = gameplay::formatLayout(*refreshed);
    if (check) {
      std::cout << text;
    } else if (!engine::writeFileAtomic(file, text)) {
      fail(file.string() + ": cannot write the layout");
      status = 1;
    } else {
      engine::log::info("tarnwick-refresh-level: " + file.string() + " refreshed");
    }
  }
  return status;
}
