/*
 * Turns a layout into JSON and JSON into text with a fixed arrangement. layoutJson decides which
 * keys appear and in what order, and formatLayout decides only the line breaks, so it also accepts
 * objects made elsewhere. The ordered JSON type carries the order from one to the other.
 */
#include "gameplay/level_writer.hpp"

#include <cmath>

namespace gameplay {
namespace {

using Json = nlohmann::ordered_json;

/// One item on one line: {"definition": "Gold_1", "x": 1.5, "y": -2}.
std::string formatItem(const Json& item) {
  // An entry that is not an object is written as it stands, so unexpected content is kept.
  if (!item.is_object()) return item.dump();
  std::string out = "{";
  for (auto it = item.begin(); it != item.end(); ++it)
    out += (it == item.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + it->dump();
  return out + "}";
}

/// A position to a hundredth, written as a plain number (1.5, not 1.5000000001).
double hundredths(float v) {
  // Widening to double before rounding matters: 1.1f is about 1.10000002, which becomes 110 and
  // then the double 1.1, printed without stray digits.
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

}  // namespace

std::string formatLayout(const Json& layout) {
  std::string out = "{\n";
  bool first = true;
  for (auto it = layout.begin(); it != layout.end(); ++it) {
    // The separator goes before every field but the first, so the early `continue` for an empty
    // item list needs no comma handling of its own.
    if (!first) out += ",\n";
    first = false;
    out += "  " + Json(it.key()).dump() + ": ";
    if (it.key() == "items" && it->is_array()) {
      if (it->empty()) {
        out += "[]";
        continue;
      }
      out += "[\n";
      for (size_t i = 0; i < it->size(); ++i)
        out += "    " + formatItem((*it)[i]) + (i + 1 < it->size() ? ",\n" : "\n");
      out += "  ]";
    } else {
      out += it->dump();
    }
  }
  return out + "\n}\n";
}

Json layoutJson(const LevelLayout& layout) {
  Json out;
  out["time"] = layout.time;
  if (!layout.randomBackground) out["random_background"] = false;
  if (!layout.background.empty()) out["background"] = layout.background;
  out["items"] = Json::array();
  for (const LevelItem& item : layout.items) {
    Json j;
    // An item without a definition writes its own name here, and the "name" key below is then left
    // out as equal.
    const std::string definition = item.definition ? item.definition->name : item.name;
    j["definition"] = definition;
    j["x"] = hundredths(item.x);
    j["y"] = hundredths(item.y);
    if (item.name != definition) j["name"] = item.name;
    if (item.swims) j["swims"] = true;
    // Speed is written only for swimmers; one set on a still item is dropped.
    if (item.swims && item.swimSpeed != kSwimSpeed) j["swim_speed"] = hundredths(item.swimSpeed);
    if (item.flip) j["flip"] = true;
    if (!item.active) j["active"] = false;
    if (item.definition && item.sprite != item.definition->sprIcon) j["sprite"] = item.sprite;
    out["items"].push_back(std::move(j));
  }
  return out;
}

}  // namespace gameplay
