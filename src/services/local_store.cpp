/*
 * Runs a purchase as a chain of steps: Controller passes a request to purchase, which shows the
 * dialog, and answer records the payment in the ledger before deliver hands the product to the
 * listener. A Complete result then adds the closing line. Initialize sets the listener and builds
 * the catalogue in which purchase and redeliverUnfinished look products up, so it has to come
 * first. Deferred steps hold the store weakly and do nothing once it is gone.
 */
#include "services/local_store.hpp"

#include <fmt/format.h>
#include <unistd.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "services/main_thread.hpp"

namespace services {

class LocalStore::Controller : public iap::IStoreController {
 public:
  // The store owns its controller, so the controller points back weakly; a shared pointer here
  // would form a cycle and keep both alive.
  explicit Controller(std::weak_ptr<LocalStore> store) : store_(std::move(store)) {}
  const iap::ProductCollection& products() const override { return products_; }
  void InitiatePurchase(const iap::Product& product) override {
    if (auto s = store_.lock()) s->purchase(product);
  }
  iap::ProductCollection products_;

 private:
  std::weak_ptr<LocalStore> store_;
};

class LocalStore::Extensions : public iap::IExtensionProvider {
 public:
  iap::IAppleExtensions* GetAppleExtensions() override { return nullptr; }
};

LocalStore::LocalStore(std::filesystem::path ledger, PurchaseDialogPresenter presenter,
                       std::map<std::string, Listing> listings, float initSeconds)
    : ledger_(std::move(ledger)),
      presenter_(std::move(presenter)),
      listings_(std::move(listings)),
      initSeconds_(initSeconds) {}

LocalStore::~LocalStore() = default;

iap::IPurchasingModule& LocalStore::StandardPurchasingModule() {
  return module_;
}

void LocalStore::Initialize(iap::IStoreListener& listener,
                            const iap::ConfigurationBuilder& builder) {
  // Kept as a plain pointer and used by the deferred steps, so the listener must outlive them. A
  // later call replaces it, and callbacks already queued then go to the new one.
  listener_ = &listener;
  std::weak_ptr<LocalStore> self = weak_from_this();
  // The catalogue of the first successful call stays; the builder passed this time is not read,
  // and unfinished purchases are not delivered again.
  if (initialized_) {
    runLater(initSeconds_, [self] {
      if (auto s = self.lock()) s->listener_->OnInitialized(s->controller_, s->extensions_);
    });
    return;
  }
  auto controller = std::make_shared<Controller>(self);
  std::set<std::string> seen;
  for (const auto& def : builder.products()) {
    if (!seen.insert(def.id).second) continue;  // one product per id
    iap::Product p;
    p.definition = def;
    p.availableToPurchase = true;
    auto it = listings_.find(def.id);
    p.metadata.localizedTitle = it != listings_.end() ? it->second.title : def.id;
    p.metadata.localizedPriceString = it != listings_.end() ? it->second.price : "";
    controller->products_.all.push_back(std::move(p));
  }
  // Returns with initialized_ still false, so a later call that does bring products can succeed.
  if (controller->products_.all.empty()) {
    runLater(initSeconds_, [self] {
      if (auto s = self.lock())
        s->listener_->OnInitializeFailed(iap::InitializationFailureReason::NoProductsAvailable);
    });
    return;
  }
  controller_ = controller;
  extensions_ = std::make_shared<Extensions>();
  initialized_ = true;
  runLater(initSeconds_, [self] {
    auto s = self.lock();
    if (!s) return;
    s->listener_->OnInitialized(s->controller_, s->extensions_);
    // Comes after OnInitialized so that the listener has received the controller before
    // ProcessPurchase reaches it.
    s->redeliverUnfinished();
  });
}

void LocalStore::purchase(const iap::Product& product) {
  std::weak_ptr<LocalStore> self = weak_from_this();
  auto fail = [&](iap::PurchaseFailureReason reason) {
    runLater(0, [self, product, reason] {
      if (auto s = self.lock()) s->listener_->OnPurchaseFailed(product, reason);
    });
  };
  // Only the id of the caller's product is used for the lookup; title, price and availability come
  // from the store's own catalogue.
  const iap::Product* known =
      controller_ ? controller_->products_.WithID(product.definition.id) : nullptr;
  if (!known || !known->availableToPurchase)
    return fail(iap::PurchaseFailureReason::ProductUnavailable);
  if (inProgress_) return fail(iap::PurchaseFailureReason::ExistingPurchasePending);
  PurchaseDialog* dialog = presenter_
                               ? presenter_({known->definition.id, known->metadata.localizedTitle,
                                             known->metadata.localizedPriceString})
                               : nullptr;
  if (!dialog) return fail(iap::PurchaseFailureReason::PurchasingUnavailable);
  // Set only once a dialog exists, so a presenter that returns null does not block the next
  // purchase.
  inProgress_ = true;
  iap::Product chosen = *known;
  dialog->onAnswer = [self, chosen](bool confirmed) {
    if (auto s = self.lock()) s->answer(chosen, confirmed);
  };
}

void LocalStore::answer(const iap::Product& product, bool confirmed) {
  inProgress_ = false;
  std::weak_ptr<LocalStore> self = weak_from_this();
  if (!confirmed) {
    runLater(0, [self, product] {
      if (auto s = self.lock())
        s->listener_->OnPurchaseFailed(product, iap::PurchaseFailureReason::UserCancelled);
    });
    return;
  }
  iap::Product bought = product;
  bought.transactionID = newTransactionId();
  // The ledger line comes before delivery: if the game closes before the queued deliver runs, the
  // entry is still open and the next initialisation picks it up.
  if (!appendLedger({bought.transactionID, bought.definition.id, "purchased"})) {
    // No record of the payment, so no payment: nothing is delivered that could be lost.
    runLater(0, [self, product] {
      if (auto s = self.lock())
        s->listener_->OnPurchaseFailed(product, iap::PurchaseFailureReason::PurchasingUnavailable);
    });
    return;
  }
  runLater(0, [self, bought] {
    if (auto s = self.lock()) s->deliver(bought);
  });
}

std::string LocalStore::newTransactionId() {
  // Unique across runs and across copies of the game: the time, the process and a random part,
  // never a counter that starts again.
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  std::random_device random;
  return fmt::format("local-{}-{}-{:08x}", ms, static_cast<long>(::getpid()), random());
}

void LocalStore::deliver(iap::Product product) {
  // Any result other than Complete writes nothing, which leaves the entry open in the ledger.
  auto result = listener_->ProcessPurchase({product});
  if (result == iap::PurchaseProcessingResult::Complete)
    appendLedger({product.transactionID, product.definition.id, "complete"});
}

void LocalStore::redeliverUnfinished() {
  std::vector<Entry> open;
  std::set<std::string> done;
  // The whole ledger is read before anything is delivered, since a "complete" line comes after its
  // "purchased" line. With purchased A, purchased B, complete A, both are collected as open, A is
  // then found in done, and only B is delivered.
  for (const auto& e : readLedger()) {
    if (e.state == "complete") done.insert(e.transaction);
    if (e.state == "purchased") open.push_back(e);
  }
  for (const auto& e : open) {
    if (done.count(e.transaction)) continue;
    const iap::Product* known = controller_->products_.WithID(e.product);
    if (!known) {
      engine::log::warn(
          fmt::format("local store: purchase {} of unknown product '{}' kept in the ledger",
                      e.transaction, e.product));
      continue;
    }
    engine::log::info(
        fmt::format("local store: delivering unfinished purchase {} again", e.transaction));
    iap::Product p = *known;
    // The original transaction id is kept, so the "complete" line that deliver writes closes the
    // old entry.
    p.transactionID = e.transaction;
    deliver(p);
  }
}

std::vector<LocalStore::Entry> LocalStore::readLedger() const {
  std::vector<Entry> entries;
  std::string text;
  if (ledger_.empty() || !engine::readFile(ledger_, text)) return entries;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    // With exceptions turned off, bad JSON yields a discarded value, so a damaged line costs only
    // itself and the rest of the ledger is still read.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("transaction") ||
        !j["transaction"].is_string() || !j.contains("product") || !j["product"].is_string() ||
        !j.contains("state") || !j["state"].is_string()) {
      engine::log::warn(fmt::format("{}: line {} is not a ledger entry; it is skipped",
                                    ledger_.string(), number));
      continue;
    }
    entries.push_back({j["transaction"], j["product"], j["state"]});
  }
  return entries;
}

bool LocalStore::appendLedger(const Entry& entry) {
  // An empty path counts as a failed write, so a confirmed purchase then ends in
  // PurchasingUnavailable.
  if (ledger_.empty()) return false;
  std::string text;
  std::error_code ec;
  // A failed read is accepted only when the file does not exist; text is then empty and this entry
  // starts the ledger.
  if (!engine::readFile(ledger_, text) && std::filesystem::exists(ledger_, ec)) {
    // Never rewritten from nothing: the lines there are the record of what was paid.
    engine::log::error(fmt::format("local store: the ledger {} cannot be read; nothing is added",
                                   ledger_.string()));
    return false;
  }
  // If the last line lacks its newline, the new entry would run into it and readLedger would skip
  // both as one bad line.
  if (!text.empty() && text.back() != '\n') text += '\n';
  nlohmann::json j{
      {"transaction", entry.transaction}, {"product", entry.product}, {"state", entry.state}};
  text += j.dump() + "\n";
  if (!engine::writeFileAtomic(ledger_, text)) {
    engine::log::error(fmt::format("local store: cannot write the ledger {}", ledger_.string()));
    return false;
  }
  return true;
}

}  // namespace services
