#include "player/info_game.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace player {
namespace {

/// The JSON document of a resource, or null with a log line naming the file.
nlohmann::json readJson(const engine::Resources& resources, const std::string& path,
                        std::string& name) {
  name = path + ".json";
  auto file = resources.find(path, {".json"});
  std::string text;
  if (!file || !engine::readFile(*file, text)) {
    engine::log::warn(fmt::format("{}: missing from the resources", name));
    return nullptr;
  }
  name = file->string();
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    engine::log::warn(fmt::format("{}: not valid JSON", name));
    return nullptr;
  }
  return doc;
}

}  // namespace

InfoGame loadGameInfo(const engine::Resources& resources, const std::string& storePagePrefix) {
  InfoGame info;
  info.strStorePagePrefix = storePagePrefix;
  std::string name;
  auto doc = readJson(resources, "game_info", name);
  if (doc.is_null()) return info;
  if (!doc.is_object()) {
    engine::log::warn(fmt::format("{}: not a JSON object; the game information stays empty", name));
    return info;
  }
  auto field = [&](const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) {
      out = it->get<std::string>();
      return;
    }
    engine::log::warn(fmt::format("{}: {} is {}; left empty", name, key,
                                  it == doc.end() ? "missing" : "not a string"));
  };
  field("NAME_GAME", info.NAME_GAME);
  field("strBundleId", info.strBundleId);
  field("strLinkMoreGame", info.strLinkMoreGame);
  field("strFacebook", info.strFacebook);
  field("sprLogoPNG", info.sprLogoPNG);
  field("strEmailReport", info.strEmailReport);
  field("strEmailUser", info.strEmailUser);
  field("strDisplay_IdPublisher", info.strDisplay_IdPublisher);
  field("strDisplay_Id_Banner", info.strDisplay_Id_Banner);
  field("strDisplay_Id_Interstitial", info.strDisplay_Id_Interstitial);
  field("strDisplay_Id_VideoReward", info.strDisplay_Id_VideoReward);
  field("strTestDevicesId", info.strTestDevicesId);
  field("strVideoNet_Android", info.strVideoNet_Android);
  field("strVideoNet_iOS", info.strVideoNet_iOS);
  return info;
}

std::vector<IapData> loadIapPacks(const engine::Resources& resources) {
  std::vector<IapData> packs;
  std::string name;
  auto doc = readJson(resources, "iap_packs", name);
  if (doc.is_null()) return packs;
  if (!doc.is_array()) {
    engine::log::warn(fmt::format("{}: not a JSON list of packs; the store offers none", name));
    return packs;
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& p = doc[i];
    std::string bad;
    auto text = [&](const char* key, std::string& out) {
      if (!bad.empty()) return;
      if (p.is_object() && p.contains(key) && p[key].is_string())
        out = p[key].get<std::string>();
      else
        bad = key;
    };
    IapData pack;
    std::string iap;
    text("eIap", iap);
    if (bad.empty()) {
      if (auto v = core::fromName<core::TheEnumManager::IAP>(iap))
        pack.eIap = *v;
      else
        bad = "eIap";
    }
    text("strPackName", pack.strPackName);
    text("strContent", pack.strContent);
    if (bad.empty()) {
      if (p.contains("fPriceDollar") && p["fPriceDollar"].is_number())
        pack.fPriceDollar = p["fPriceDollar"].get<float>();
      else
        bad = "fPriceDollar";
    }
    if (bad.empty()) {
      const auto& gems = p.contains("iValueGemToAdd") ? p["iValueGemToAdd"] : nlohmann::json();
      if (gems.is_number_integer() && gems.get<int64_t>() >= 0 && gems.get<int64_t>() <= INT32_MAX)
        pack.iValueGemToAdd = gems.get<int32_t>();
      else
        bad = "iValueGemToAdd";
    }
    text("strStoreID", pack.strStoreID);
    if (!bad.empty()) {
      engine::log::warn(
          fmt::format("{}: pack {}: {} is missing or not valid; pack left out", name, i + 1, bad));
      continue;
    }
    packs.push_back(std::move(pack));
  }
  return packs;
}

}  // namespace player
