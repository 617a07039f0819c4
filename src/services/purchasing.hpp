#pragma once
// The in-app purchase service as the game sees it: consumable products by store id, purchases,
// and a listener that receives the results. The gem store (TheIapManager) talks only to this
// interface; the desktop build plugs in LocalStore (local_store.hpp).
//
// Use: get the standard module, make a ConfigurationBuilder over it, add the products, then
// Initialize with a listener. Later exactly one of OnInitialized / OnInitializeFailed arrives;
// after InitiatePurchase exactly one of ProcessPurchase / OnPurchaseFailed. Every callback
// arrives on the engine's main thread, on a later frame than the call that caused it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services::iap {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// What the listener answers for a processed purchase. A pending purchase is offered again.
enum class PurchaseProcessingResult { Complete, Pending };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* reasonName(InitializationFailureReason reason);

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* reasonName(PurchaseFailureReason reason);

struct ProductDefinition {
  /// The id the game uses for the product.
  std::string id;
  /// The id of the product at the store behind the service (often the same).
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

/// What the store says about a product, for showing to the player.
struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedPriceString;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  /// The transaction of the purchase being delivered; empty otherwise.
  std::string transactionID;
};

/// The products the store knows, looked up by id.
class ProductCollection {
 public:
  /// The product whose definition id is exactly `id`, or null.
  const Product* WithID(const std::string& id) const {
    for (auto& p : all)
      if (p.definition.id == id) return &p;
    return nullptr;
  }
  std::vector<Product> all;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual const ProductCollection& products() const = 0;
  /// Starts buying `product`; the listener hears the outcome later.
  virtual void InitiatePurchase(const Product& product) = 0;
};

/// Restoring of earlier purchases, offered by the stores that have it.
class IAppleExtensions {
 public:
  virtual ~IAppleExtensions() = default;
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
  /// The restore extension, or null where the store has none.
  virtual IAppleExtensions* GetAppleExtensions() = 0;
};

struct PurchaseEventArgs {
  Product purchasedProduct;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                             std::shared_ptr<IExtensionProvider> extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

/// The store-specific part of the service; products are configured over one.
class IPurchasingModule {
 public:
  virtual ~IPurchasingModule() = default;
};

/// The products to register, with the module they are for.
class ConfigurationBuilder {
 public:
  static ConfigurationBuilder Instance(IPurchasingModule& module) {
    return ConfigurationBuilder(module);
  }
  ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
    products_.push_back({id, id, type});
    return *this;
  }
  const std::vector<ProductDefinition>& products() const { return products_; }
  IPurchasingModule& module() const { return *module_; }

 private:
  explicit ConfigurationBuilder(IPurchasingModule& module) : module_(&module) {}
  IPurchasingModule* module_;
  std::vector<ProductDefinition> products_;
};

/// The client library of the purchase service.
class PurchasingService {
 public:
  virtual ~PurchasingService() = default;
  virtual IPurchasingModule& StandardPurchasingModule() = 0;
  /// Registers the products; `listener` must outlive the service's use of it.
  virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
};

}  // namespace services::iap
