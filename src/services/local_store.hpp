#pragma once
// The desktop purchase service. Each purchase asks the player in a confirmation dialog of ours
// (overlay_cards.hpp): confirm completes it, cancel fails it. No money changes hands.
//
// The store keeps a ledger of purchases in the player data folder, one JSON line per step:
// {"transaction","product","state":"purchased"} when the player confirms, {…,"state":"complete"}
// once the game has answered that it credited the purchase. A purchase confirmed but never
// answered complete (the game closed or crashed in between, or it answered pending) is delivered
// again after the next initialisation, as real stores do. A purchase whose "purchased" line
// cannot be written fails (no payment is taken that is not on record). Transaction ids are
// unique across runs and copies of the game.
//
// Callbacks arrive on the main thread on a later frame (services::runLater). Make it with
// std::make_shared: its dialogs hold it weakly.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/overlay_cards.hpp"
#include "services/purchasing.hpp"

namespace services {

class LocalStore : public iap::PurchasingService, public std::enable_shared_from_this<LocalStore> {
 public:
  /// What the store shows of a product in its dialog.
  struct Listing {
    std::string title;
    std::string price;
  };

  /// `ledger`: the ledger file (empty: no ledger is kept). `listings`: titles and prices by
  /// product id; a product without one shows its id. `initSeconds`: real seconds until the store
  /// reports that it is initialised.
  LocalStore(std::filesystem::path ledger, PurchaseDialogPresenter presenter,
             std::map<std::string, Listing> listings, float initSeconds = 0.2f);
  ~LocalStore() override;

  iap::IPurchasingModule& StandardPurchasingModule() override;
  /// Registers the products (one per distinct id, all available). Fails with
  /// NoProductsAvailable when there is none. A second call reports the same controller again.
  void Initialize(iap::IStoreListener& listener, const iap::ConfigurationBuilder& builder) override;

  /// A purchase is waiting for the player's answer.
  bool purchaseInProgress() const { return inProgress_; }
  const std::filesystem::path& ledger() const { return ledger_; }

  /// One line of the ledger.
  struct Entry {
    std::string transaction;
    std::string product;
    std::string state;  // "purchased" or "complete"
  };
  /// The ledger's lines in order; unreadable lines are left out with a log line.
  std::vector<Entry> readLedger() const;

 private:
  class Controller;
  class Extensions;
  class Module : public iap::IPurchasingModule {};

  void purchase(const iap::Product& product);
  void answer(const iap::Product& product, bool confirmed);
  void deliver(iap::Product product);
  void redeliverUnfinished();
  bool appendLedger(const Entry& entry);
  static std::string newTransactionId();

  std::filesystem::path ledger_;
  PurchaseDialogPresenter presenter_;
  std::map<std::string, Listing> listings_;
  float initSeconds_;
  Module module_;
  iap::IStoreListener* listener_ = nullptr;
  std::shared_ptr<Controller> controller_;
  std::shared_ptr<Extensions> extensions_;
  bool inProgress_ = false;
  bool initialized_ = false;
};

}  // namespace services
