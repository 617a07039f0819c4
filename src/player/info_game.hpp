#pragma once
// The game's fixed information (package id, links, mail addresses, logo, ad network ids) and
// the gem packs of the store: data read from resources/game_info.json and
// resources/iap_packs.json, held by ThePlayerDataManager as GAME_INFO and LIST_IAP_CONFIG.

#include <cstdint>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/resources.hpp"

namespace player {

/// The game information asset. Read-only for the whole run.
struct InfoGame {
  std::string NAME_GAME;
  std::string strBundleId;
  std::string strLinkMoreGame;
  std::string strFacebook;
  std::string sprLogoPNG;  // resource path of the logo picture
  std::string strEmailReport;
  std::string strEmailUser;
  std::string strDisplay_IdPublisher;
  std::string strDisplay_Id_Banner;
  std::string strDisplay_Id_Interstitial;
  std::string strDisplay_Id_VideoReward;
  std::string strTestDevicesId;
  std::string strVideoNet_Android;
  std::string strVideoNet_iOS;
  /// The store page address prefix (settings key `store_page_prefix`).
  std::string strStorePagePrefix;
  /// The game's own page (settings key `desktop_store_page`).
  std::string strDesktopStorePage;

  /// The game's page on the store: on a phone the prefix followed directly by the package id;
  /// elsewhere the game's own page, if there is one.
  std::string strLinkLike() const {
#if defined(__ANDROID__)
    constexpr bool kPhone = true;
#else
    constexpr bool kPhone = false;
#endif
    if (!kPhone && !strDesktopStorePage.empty()) return strDesktopStorePage;
    return strStorePagePrefix + strBundleId;
  }
};

/// One gem pack of the store.
struct IapData {
  core::TheEnumManager::IAP eIap = core::TheEnumManager::IAP::pack_1;
  std::string strPackName;
  std::string strContent;
  float fPriceDollar = 0;
  int32_t iValueGemToAdd = 0;
  std::string strStoreID;
};

/// Reads "game_info" (.json) from the resources. A missing file or field logs a line naming the
/// file and the field and leaves that field empty. `storePagePrefix` and `desktopStorePage` fill
/// strStorePagePrefix and strDesktopStorePage.
InfoGame loadGameInfo(const engine::Resources& resources, const std::string& storePagePrefix,
                      const std::string& desktopStorePage = "");

/// Reads "iap_packs" (.json) from the resources: a list of packs in store order. A pack with a bad
/// field is left out with a log line naming the file, the pack and the field.
std::vector<IapData> loadIapPacks(const engine::Resources& resources);

}  // namespace player
