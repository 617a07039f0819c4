#pragma once
// TheIapManager: sells the gem packs of ThePlayerDataManager::LIST_IAP_CONFIG through the in-app
// purchase service. It registers the packs with the service, starts purchases, and credits the
// gems of each completed purchase: GEM grows, the coin boards redraw, ui_purchase plays, the
// analytics purchase event goes out, and the player record is saved at once, so gems paid for
// are never lost to a crash or a closed game. The transaction's id is saved with the gems, so a
// purchase delivered again is answered complete without being credited twice. When progress
// cannot be saved, or the last save failed, nothing is sold: buying is refused (TakeRefusal tells
// the store popup to say so), and a purchase whose save fails stays pending at the store (the
// note of the failed save tells the player).
//
// The manager lives and dies with its scene: every scene from which the gem store can be opened
// holds one (scenes::addIapManager). Instance reads as empty once its object is gone. The
// service's controller and extensions are static: set once the service has initialised, they
// outlive every manager, and so does the listener the service reports to, which forwards to the
// class (the purchase results touch only the long-lived managers).
//
// Everything runs on the engine's main thread; the service's callbacks arrive there.

#include <memory>
#include <string>
#include <utility>

#include "engine/object.hpp"
#include "player/info_game.hpp"
#include "services/purchasing.hpp"

namespace services {

class TheIapManager : public engine::Component {
 public:
  /// The registered manager: the first live one; empty once its object is removed.
  static engine::Ref<TheIapManager> Instance;
  /// Set when the service has initialised; gives the products and starts purchases.
  static std::shared_ptr<iap::IStoreController> m_StoreController;
  /// Set together with the controller.
  static std::shared_ptr<iap::IExtensionProvider> m_StoreExtensionProvider;

  /// The purchase service's client library in use (the scene builder installs one). Without one
  /// the store never initialises and buying only logs.
  static std::shared_ptr<iap::PurchasingService> Purchasing;
  /// Forgets the controller, the extensions and the client library (a fresh start).
  static void DropService();

  /// Registers the packs with the service, unless it has initialised already.
  void InitializePurchasing();
  /// True when both service references are set.
  static bool IsInitialized();
  /// Buys `data` by its store id.
  void BuyProduct(const player::IapData& data);
  /// Starts the purchase of the product `productId`, if the service knows it and offers it.
  void BuyProductID(const std::string& productId);
  /// Whether a purchase was refused since the last call because progress cannot be saved.
  bool TakeRefusal() { return std::exchange(refused_, false); }
  /// Logs that restoring is not supported on this platform (nothing calls it).
  void RestorePurchases();

  // The service's callbacks (through the listener).
  static void OnInitialized(std::shared_ptr<iap::IStoreController> controller,
                            std::shared_ptr<iap::IExtensionProvider> extensions);
  static void OnInitializeFailed(iap::InitializationFailureReason error);
  /// Credits the first pack of LIST_IAP_CONFIG whose strStoreID is the purchased product's id and
  /// saves; answers Complete once saved (or for an unknown product, or a transaction credited
  /// before), Pending when the save failed.
  static iap::PurchaseProcessingResult ProcessPurchase(const iap::PurchaseEventArgs& args);
  static void OnPurchaseFailed(const iap::Product& product, iap::PurchaseFailureReason reason);

  /// The listener handed to the service: forwards to the callbacks above.
  static iap::IStoreListener& Listener();

  void onCreate() override;
  void onStart() override;

 private:
  bool refused_ = false;
};

/// The name of the platform the game runs on, as the purchase log lines give it.
const char* platformName();

}  // namespace services
