// The platform services' place in the scenes: manager wiring and the local services' cards.

#include "scenes/services_overlays.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/ui_kit.hpp"
#include "services/local_ad_networks.hpp"
#include "services/local_analytics.hpp"
#include "services/local_store.hpp"
#include "services/the_ads_manager.hpp"
#include "services/the_analytics_manager.hpp"
#include "services/the_iap_manager.hpp"
#include "ui/iap_shop.hpp"

namespace scenes {

using engine::Object;
using services::AdCard;

int serviceCardCanvasOrder() {
  return kit::kOverlayCanvasOrder + 100;
}

namespace {

// Fully opaque, so the ad hides the game, unlike the purchase dialog, which uses the kit's dimmer.
constexpr engine::Color kCardBack{0.07f, 0.05f, 0.04f, 1};

}  // namespace

// Builds the whole tree without spawning it, so the component's fields and the back handler are in
// place before the card enters the world.
engine::ObjectPtr buildAdCard(const services::AdCardSetup& setup) {
  bool rewarded = setup.kind == AdCard::Kind::rewarded;
  auto root = kit::canvasRoot("AdCard", serviceCardCanvasOrder());
  root->add<engine::Image>().color = kCardBack;  // catches every tap: nothing below is pressed

  // The house ad: our own game.
  kit::text(*root, "txtAdLabel", setup.test ? "TEST AD" : "AD", {-290, -590, 0}, 28, kit::kGold,
            {120, 50});
  kit::picture(*root, "imaLogo", "1_Sprites/UI/logo", {600, 300}, {0, -330, 0});
  kit::text(*root, "txtTagline", "Swing the hook. Grab the gold!", {0, -120, 0}, 36, kit::kWhite,
            {640, 70});
  const char* items[] = {"1_Sprites/Items/gold_3", "1_Sprites/Items/diamond_2",
                         "1_Sprites/Items/random_bag", "1_Sprites/Items/gold_1"};
  // The count must match the items array. Pictures are 150 px apart and centred on the card: x =
  // -225, -75, 75 and 225.
  for (int i = 0; i < 4; ++i)
    kit::picture(*root, fmt::format("imaItem_{}", i + 1), items[i], {120, 120},
                 {-225.0f + 150.0f * i, 40, 0});
  kit::text(*root, "txtOffer",
            rewarded ? "Watch to the end for your reward" : "New levels every week in TARNWICK",
            {0, 200, 0}, 32, kit::kGold, {640, 60});
  auto& countdown = kit::text(*root, "txtCountdown", "", {0, 420, 0}, 48, kit::kWhite, {500, 80});
  auto& close = kit::button(*root, "buCloseAd", "CLOSE", {245, -585, 0}, kit::ButtonColor::red,
                            {190, 80}, 32);

  // The back handler below captures this component by reference. That holds because the card and
  // the canvas storing the handler sit on the same root.
  auto& card = root->add<AdCard>();
  card.eKind = setup.kind;
  card.fSeconds = setup.seconds;
  card.txtCountdown = &countdown;
  card.buCloseAd = &close;
  card.txtCloseLabel = kit::labelOf(close);
  // The card is modal: the back key is its own (closing it when it can be closed).
  root->get<engine::Canvas>()->onBack = [&card] { card.Back(); };
  return root;
}

// Handed to both ad networks as their way to show a card. Returns null when there is no current
// world, so callers must check. Otherwise the pointer refers to a component inside the spawned
// tree and must not be used once that tree is gone.
AdCard* showAdCard(const services::AdCardSetup& setup) {
  auto* world = engine::World::tryCurrent();
  if (!world) return nullptr;
  auto root = buildAdCard(setup);
  // Marked before spawning, so a scene change cannot take the card away while its countdown is
  // running.
  root->keepAcrossScenes();
  auto* card = root->get<AdCard>();
  world->spawn(root);
  return card;
}

engine::ObjectPtr buildPurchaseDialog(const services::PurchaseDialogSetup& setup) {
  auto root = kit::canvasRoot("PurchaseDialog", serviceCardCanvasOrder());
  root->add<engine::Image>().color = kit::kDimmer;  // catches every tap below the dialog
  auto& box = kit::titledPanel(*root, "PURCHASE", "panel", {600, 620});
  kit::picture(box, "imaGem", "1_Sprites/UI/gem", {96, 96}, {0, -110, 0});
  // The price is optional. A title "Gems" with price "$2" gives "Buy Gems" and "for $2?" on two
  // lines; with an empty price the text is just "Buy Gems?".
  auto& message =
      kit::text(box, "txtMessage",
                setup.price.empty() ? fmt::format("Buy {}?", setup.title)
                                    : fmt::format("Buy {}\nfor {}?", setup.title, setup.price),
                {0, 20, 0}, 38, kit::kInk, {520, 130});
  message.outline = false;
  auto& note =
      kit::text(box, "txtNote", "Desktop store: no charge.", {0, 120, 0}, 26, kit::kInk, {520, 50});
  note.outline = false;
  auto& dialog = root->add<services::PurchaseDialog>();
  dialog.buConfirm =
      &kit::button(box, "buConfirm", "BUY", {-125, 205, 0}, kit::ButtonColor::green, {210, 86}, 36);
  dialog.buCancel =
      &kit::button(box, "buCancel", "CANCEL", {125, 205, 0}, kit::ButtonColor::red, {210, 86}, 36);
  // The back key answers the purchase with false, so leaving the dialog this way never confirms
  // it. The captured dialog lives on the same root as the canvas that holds the handler.
  root->get<engine::Canvas>()->onBack = [&dialog] { dialog.Answer(false); };
  return root;
}

// Follows the same steps as showAdCard, including the null result without a world. The local store
// receives this function and calls it to ask for confirmation.
services::PurchaseDialog* showPurchaseDialog(const services::PurchaseDialogSetup& setup) {
  auto* world = engine::World::tryCurrent();
  if (!world) return nullptr;
  auto root = buildPurchaseDialog(setup);
  root->keepAcrossScenes();
  auto* dialog = root->get<services::PurchaseDialog>();
  world->spawn(root);
  return dialog;
}

// Without a current world there are no resources to read, so the manager is still added, with the
// default AdsSettings.
void addAdsManager(Object& managers) {
  auto* world = engine::World::tryCurrent();
  auto settings = world ? services::loadAdsSettings(world->resources()) : services::AdsSettings{};
  auto& o = managers.child("TheAdsManager");
  auto& ads = o.add<services::TheAdsManager>();
  ads.bShowDisplayAds = settings.bShowDisplayAds;
  ads.bShowVideoNetAds = settings.bShowVideoNetAds;
  ads.bTestAdsDisplay = settings.bTestAdsDisplay;
  // Both networks get the same showAdCard function, and the kind in the setup they pass tells a
  // display ad from a rewarded one. This keeps the building of cards in the scenes code.
  ads.displayNetwork =
      std::make_shared<services::LocalDisplayNetwork>(settings.display, showAdCard);
  ads.videoNetwork = std::make_shared<services::LocalVideoNetwork>(settings.video, showAdCard);
}

void addAnalyticsManager(Object& managers) {
  auto* world = engine::World::tryCurrent();
  auto& o = managers.child("TheAnalyticsManager");
  auto& analytics = o.add<services::TheAnalyticsManager>();
  // The path stays empty when there is no world, no data folder or a read-only one. The service is
  // created in each case, so the manager always has one to report to.
  std::filesystem::path file;
  if (world && !world->dataDir().empty() && !world->dataReadOnly)
    file = world->dataDir() / "analytics.jsonl";
  analytics.service = std::make_shared<services::LocalAnalytics>(file);
}

// Called once per scene that needs it. The store is static and shared, so the first call with a
// world installs it and later calls just add the scene's own manager object.
void addIapManager(Object& sceneRoot) {
  using services::TheIapManager;
  auto* world = engine::World::tryCurrent();
  // A purchase service installed earlier is kept. Without a world nothing is installed, but the
  // component is still added below.
  if (!TheIapManager::Purchasing && world) {
    std::vector<player::IapData> packs;
    // Prefers the list the player data manager already holds. When a scene is built before that
    // manager exists, the packs are read from the resources instead.
    if (auto* data = player::ThePlayerDataManager::Instance.get())
      packs = data->LIST_IAP_CONFIG;
    else
      packs = player::loadIapPacks(world->resources());
    std::map<std::string, services::LocalStore::Listing> listings;
    // Listings are keyed by store ID, and emplace keeps the first entry if two packs share an ID.
    // They are copied once at installation, so later changes to the pack list do not reach the
    // store.
    for (const auto& pack : packs)
      listings.emplace(pack.strStoreID,
                       services::LocalStore::Listing{pack.strPackName,
                                                     ui::IapShop::PriceText(pack.fPriceDollar)});
    std::filesystem::path ledger;
    // A data folder that cannot be written keeps no ledger this run (said once at start-up).
    if (!world->dataDir().empty() && !world->dataReadOnly)
      ledger = world->dataDir() / "purchases.jsonl";
    TheIapManager::Purchasing =
        std::make_shared<services::LocalStore>(ledger, showPurchaseDialog, std::move(listings));
  }
  // Stays outside the block above, because each scene needs its own component even when the shared
  // store already exists.
  sceneRoot.child("TheIapManager").add<TheIapManager>();
}

}  // namespace scenes
