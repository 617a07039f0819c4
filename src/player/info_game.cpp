/*
 * Fills an InfoGame and a list of IapData from two JSON resources through engine::DataReader. The
 * loaders treat bad data differently: a game information field that cannot be read is left empty
 * while the others still load, but one bad field drops a whole gem pack. Neither returns an error,
 * so the caller sees only empty fields or a shorter list.
 */
#include "player/info_game.hpp"

#include <fmt/format.h>

#include "engine/data_file.hpp"

namespace player {
InfoGame loadGameInfo(const engine::Resources& resources, const std::string& storePagePrefix,
                      const std::string& desktopStorePage) {
  InfoGame info;
  // Set before the resource is opened, so both store addresses survive the early return when it
  // cannot be read.
  info.strStorePagePrefix = storePagePrefix;
  info.strDesktopStorePage = desktopStorePage;
  auto doc = engine::DataReader::open(
      resources, "game_info", {.error = false, .instead = "the game information stays empty"});
  if (!doc) return info;
  // Writes through the reference into info; the empty string is the fallback that wanted gives
  // back.
  auto field = [&](const char* key, std::string& out) {
    out = doc->wanted(key, std::string(), engine::Accept::anyText(), "left empty");
  };
  // Each key is spelled like its member. A new member needs its own line here, or it stays empty.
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

namespace {

/// One entry of the pack list, or nothing after the line that refuses it.
std::optional<IapData> readPack(const engine::DataReader& p) {
  // Fields are read in a fixed order and the first failure ends the entry, so a half-filled pack
  // never leaves this function.
  if (!p.isObject()) return std::nullopt;
  const auto text = engine::Accept::anyText();
  IapData pack;
  auto iap = p.need<std::string>("eIap", text);
  if (!iap) return std::nullopt;
  auto eIap = core::fromName<core::TheEnumManager::IAP>(*iap);
  // The text can be present and well formed yet name no enumerator, so this case needs a refusal
  // of its own.
  if (!eIap) {
    p.refuse("eIap", fmt::format("names \"{}\", which is no gem pack", *iap));
    return std::nullopt;
  }
  pack.eIap = *eIap;
  auto name = p.need<std::string>("strPackName", text);
  if (!name) return std::nullopt;
  pack.strPackName = *name;
  auto content = p.need<std::string>("strContent", text);
  if (!content) return std::nullopt;
  pack.strContent = *content;
  auto price = p.need<float>("fPriceDollar");
  if (!price) return std::nullopt;
  pack.fPriceDollar = *price;
  // The floor of 0 keeps a negative gem count out of a pack.
  auto gems = p.need<int32_t>("iValueGemToAdd", engine::Accept::from(0));
  if (!gems) return std::nullopt;
  pack.iValueGemToAdd = *gems;
  auto storeId = p.need<std::string>("strStoreID", text);
  if (!storeId) return std::nullopt;
  pack.strStoreID = *storeId;
  return pack;
}

}  // namespace

std::vector<IapData> loadIapPacks(const engine::Resources& resources) {
  std::vector<IapData> packs;
  auto doc = engine::DataReader::open(resources, "iap_packs",
                                      {.error = false, .instead = "the store offers no pack"},
                                      /*list=*/true);
  if (!doc) return packs;
  const auto entries = doc->entries(nullptr, "the pack is left out");
  // Accepted packs keep the order of the list. With the second of three entries refused, the third
  // lands at index 1, so an index here is not a position in the resource; eIap tells the packs
  // apart.
  for (const auto& entry : *entries)
    if (auto pack = readPack(entry)) packs.push_back(std::move(*pack));
  return packs;
}

}  // namespace player
