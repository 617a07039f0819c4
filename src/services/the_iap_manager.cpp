/*
 * Takes a gem purchase from the store's product list to the saved player record. On start a
 * manager hands the pack ids to the service, whose answers arrive through one static listener; a
 * successful answer sets the two references that buying and restoring check first. BuyProductID
 * just starts a purchase, and the gems are added later in ProcessPurchase, whose return value
 * tells the store to close the transaction or keep it pending. The service references are static
 * and shared by all managers, while the refusal flag belongs to the manager that was asked to buy.
 */
#include "services/the_iap_manager.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "core/saturating.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "services/the_analytics_manager.hpp"

namespace services {

engine::Ref<TheIapManager> TheIapManager::Instance;
std::shared_ptr<iap::IStoreController> TheIapManager::m_StoreController;
std::shared_ptr<iap::IExtensionProvider> TheIapManager::m_StoreExtensionProvider;
std::shared_ptr<iap::PurchasingService> TheIapManager::Purchasing;

// Chosen at compile time; a target that is neither Apple nor Windows reports as LinuxPlayer.
const char* platformName() {
#if defined(__APPLE__)
  return "OSXPlayer";
#elif defined(_WIN32)
  return "WindowsPlayer";
#else
  return "LinuxPlayer";
#endif
}

namespace {

// Merges `extra` over the id and result fields, so a key of the same name in `extra` wins. The
// default `extra` is a JSON null, which the is_object test skips. Without a current world nothing
// is emitted.
void tracePurchase(const std::string& id, const char* result, nlohmann::json extra = {}) {
  nlohmann::json fields{{"id", id}, {"result", result}};
  if (extra.is_object()) fields.update(extra);
  if (auto* w = engine::World::tryCurrent()) w->trace().emit("purchase", fields);
}

/// The service reports here; the results go to the class, whichever manager is live.
class ForwardingListener : public iap::IStoreListener {
 public:
  void OnInitialized(std::shared_ptr<iap::IStoreController> controller,
                     std::shared_ptr<iap::IExtensionProvider> extensions) override {
    TheIapManager::OnInitialized(std::move(controller), std::move(extensions));
  }
  void OnInitializeFailed(iap::InitializationFailureReason error) override {
    TheIapManager::OnInitializeFailed(error);
  }
  iap::PurchaseProcessingResult ProcessPurchase(const iap::PurchaseEventArgs& e) override {
    return TheIapManager::ProcessPurchase(e);
  }
  void OnPurchaseFailed(const iap::Product& product, iap::PurchaseFailureReason reason) override {
    TheIapManager::OnPurchaseFailed(product, reason);
  }
};

}  // namespace

iap::IStoreListener& TheIapManager::Listener() {
  // Built on the first call and kept until the program exits, so the reference given to the
  // service does not dangle when a scene and its manager go away.
  static ForwardingListener listener;
  return listener;
}

// After this IsInitialized is false, and InitializePurchasing just warns until Purchasing is set
// again.
void TheIapManager::DropService() {
  m_StoreController.reset();
  m_StoreExtensionProvider.reset();
  Purchasing.reset();
}

// ---------------------------------------------------------------------------------------------
// Creation and initialisation

void TheIapManager::onCreate() {
  // A manager made while another is live stays, unregistered.
  if (!Instance) Instance = this;
}

void TheIapManager::onStart() {
  // The controller is static, so a manager started in a later scene finds it set and does not
  // register the packs a second time.
  if (!m_StoreController) InitializePurchasing();
}

bool TheIapManager::IsInitialized() {
  return m_StoreController && m_StoreExtensionProvider;
}

void TheIapManager::InitializePurchasing() {
  if (IsInitialized()) return;
  if (!Purchasing) {
    engine::log::warn("TheIapManager: no purchase service is installed; the gem store is closed");
    return;
  }
  auto builder = iap::ConfigurationBuilder::Instance(Purchasing->StandardPurchasingModule());
  if (auto* data = player::ThePlayerDataManager::Instance.get())
    for (const auto& pack : data->LIST_IAP_CONFIG)
      builder.AddProduct(pack.strStoreID, iap::ProductType::Consumable);
  else
    engine::log::warn("TheIapManager: no player data manager; no gem packs to register");
  // Runs even when the builder received no packs. The outcome comes back through the listener, as
  // OnInitialized or OnInitializeFailed; until the former arrives, BuyProductID turns purchases
  // away.
  Purchasing->Initialize(Listener(), builder);
}

void TheIapManager::OnInitialized(std::shared_ptr<iap::IStoreController> controller,
                                  std::shared_ptr<iap::IExtensionProvider> extensions) {
  engine::log::info("OnInitialized: PASS");
  m_StoreController = std::move(controller);
  m_StoreExtensionProvider = std::move(extensions);
}

// Changes no state: while the controller is still null, the next manager to start tries the
// initialisation again.
void TheIapManager::OnInitializeFailed(iap::InitializationFailureReason error) {
  engine::log::warn(
      fmt::format("OnInitializeFailed InitializationFailureReason:{}", iap::reasonName(error)));
}

// ---------------------------------------------------------------------------------------------
// Buying

void TheIapManager::BuyProduct(const player::IapData& data) {
  BuyProductID(data.strStoreID);
}

void TheIapManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    engine::log::info("BuyProductID FAIL. Not initialized.");
    return;
  }
  auto* data = player::ThePlayerDataManager::Instance.get();
  // Without a data manager this check is passed over and the purchase may start; ProcessPurchase
  // then answers Pending for as long as there is no record to credit.
  if (data && (!data->CanSave() || !data->SaveFailure().empty())) {
    // Paid gems that cannot be kept would vanish at exit: nothing is sold while saving fails.
    engine::log::info(fmt::format(
        "BuyProductID FAIL. Progress cannot be saved now; '{}' is not bought", productId));
    tracePurchase(productId, "refused");
    // Stays raised until TakeRefusal reads and clears it, so several refused presses in between
    // give one notice.
    refused_ = true;
    return;
  }
  const iap::Product* product = m_StoreController->products().WithID(productId);
  if (product && product->availableToPurchase) {
    engine::log::info(
        fmt::format("Purchasing product asychronously: '{}'", product->definition.id));
    tracePurchase(product->definition.id, "started");
    // No result is returned here: the purchase ends in ProcessPurchase or OnPurchaseFailed, and no
    // gems may be added before that.
    m_StoreController->InitiatePurchase(*product);
  } else {
    // This case is just logged. It leaves no trace entry and does not raise refused_, so
    // TakeRefusal does not report it.
    engine::log::info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
  }
}

// The order of steps matters: find the record, find the pack, rule out a repeated delivery,
// credit, save, and then announce. The early returns before the credit leave the record untouched,
// and Complete is answered for a new credit after its save has succeeded.
iap::PurchaseProcessingResult TheIapManager::ProcessPurchase(const iap::PurchaseEventArgs& args) {
  const std::string& id = args.purchasedProduct.definition.id;
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data) {
    // Nothing to credit yet: the service offers the purchase again later, so no paid gems are
    // lost.
    engine::log::warn(fmt::format("ProcessPurchase: no player record yet; '{}' stays pending", id));
    tracePurchase(id, "pending");
    return iap::PurchaseProcessingResult::Pending;
  }
  const player::IapData* pack = nullptr;
  // The first match wins if two packs share a store id. `pack` points into the list, so it is good
  // just while the list stays unchanged.
  for (const auto& p : data->LIST_IAP_CONFIG) {
    if (p.strStoreID == id) {
      pack = &p;
      break;
    }
  }
  // No pack tells how many gems to add, so the purchase is closed with zero gems traced; Pending
  // would keep it open at the store.
  if (!pack) {
    engine::log::warn(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{}'", id));
    tracePurchase(id, "completed", {{"gems", 0}});
    return iap::PurchaseProcessingResult::Complete;
  }

  auto& record = data->MAIN_PLAYER;
  const std::string& transaction = args.purchasedProduct.transactionID;
  auto& credited = record.LIST_CREDITED_PURCHASE;
  // An empty transaction id identifies nothing, so it is neither looked up here nor remembered
  // below.
  if (!transaction.empty() &&
      std::find(credited.begin(), credited.end(), transaction) != credited.end()) {
    // Delivered again (the store did not hear "complete" before the game stopped): its gems are
    // in the record already.
    engine::log::info(
        fmt::format("ProcessPurchase: '{}' ({}) was credited already", id, transaction));
    tracePurchase(id, "completed", {{"gems", 0}, {"again", true}});
    return iap::PurchaseProcessingResult::Complete;
  }
  // The gems and the transaction that paid for them reach the file in one atomic save, before
  // the store is told "complete"; a save that fails credits nothing and leaves it pending.
  const player::ThePlayerDataManager::Player before = record;
  // `before` has to be copied ahead of this line, as it is the state a failed save returns to.
  record.GEM(core::saturatingAdd(record.GEM(), pack->iValueGemToAdd));
  if (!transaction.empty()) {
    credited.push_back(transaction);
    // New ids go to the back, so the front one is the oldest. A list already at kMostCredited
    // grows by one and drops one, which keeps its length; repeats are recognised among the ids
    // still held.
    if (credited.size() > record.kMostCredited) credited.erase(credited.begin());
  }
  if (!data->SaveDataPlayer()) {
    // Puts back the gems and the id list together, including an id trimmed above. With 50 gems and
    // a pack of 100, the record holds 150 during the save and 50 again after a failure, so a later
    // delivery of the same transaction is not mistaken for a credited one.
    record = before;
    engine::log::error(fmt::format(
        "ProcessPurchase: '{}' cannot be saved; it is not credited and stays pending", id));
    tracePurchase(id, "pending");  // the note of the failed save tells the player
    return iap::PurchaseProcessingResult::Pending;
  }
  std::string packName = pack->strPackName;  // the list may change under the calls below
  int32_t added = pack->iValueGemToAdd;
  // Posted after the credit because the boards read the gem count from the record when they hear
  // this event.
  core::ThEventManager::PostEvent_OnUpdateBoardCoin();
  audio::TheSoundManager::Play(core::SOUND::ui_purchase);
  if (auto* analytics = TheAnalyticsManager::Instance.get()) analytics->PostEvent_BuyIAP(packName);
  engine::log::info(fmt::format("ProcessPurchase: PASS. Product: '{}'", id));
  tracePurchase(id, "completed", {{"gems", added}});
  return iap::PurchaseProcessingResult::Complete;
}

// Nothing has been credited at this point, so there is nothing to undo. The log names the store's
// own id, while the trace uses the definition id, as the "started" entry does, so the two entries
// can be paired.
void TheIapManager::OnPurchaseFailed(const iap::Product& product,
                                     iap::PurchaseFailureReason reason) {
  engine::log::info(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                                product.definition.storeSpecificId, iap::reasonName(reason)));
  tracePurchase(product.definition.id, "failed", {{"reason", iap::reasonName(reason)}});
}

void TheIapManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::log::info("RestorePurchases FAIL. Not initialized.");
    return;
  }
#if defined(__APPLE__)
  // Without Apple extensions control falls through to the "not supported" message below, the same
  // one other platforms log.
  if (auto* apple = m_StoreExtensionProvider->GetAppleExtensions()) {
    engine::log::info("RestorePurchases started ...");
    // The callback captures nothing, so it does not depend on this manager still being alive when
    // the answer comes.
    apple->RestoreTransactions([](bool result) {
      engine::log::info(fmt::format(
          "RestorePurchases continuing: {}. If no further messages, no purchases available to "
          "restore.",
          result ? "True" : "False"));
    });
    return;
  }
#endif
  engine::log::info(fmt::format(
      "RestorePurchases FAIL. Not supported on this platform. Current = {}", platformName()));
}

// ---------------------------------------------------------------------------------------------
// Names

const char* iap::reasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached by a value outside the enumerators. The switch has no default, which lets compilers
  // that check enum switches point out a newly added reason.
  return "Unknown";
}

// These strings also go into the trace's "reason" field, so rewording one changes the trace output
// as well as the log.
const char* iap::reasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

}  // namespace services
