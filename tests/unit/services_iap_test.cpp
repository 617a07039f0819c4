// The gem store over a test purchase service: registering the packs, buying through the popup,
// crediting completed purchases (and saving them at once), failures, the manager's life with its
// scene while the service references outlive it, and the prices shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/services_overlays.hpp"
#include "services/the_iap_manager.hpp"
#include "services_harness.hpp"
#include "ui/iap_shop.hpp"
#include "ui/note.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

using namespace services_testing;
using player::ThePlayerDataManager;
using services::TheIapManager;
using ui::Note;

// Compared with the whole log line, so it must match what BuyProductID writes character for
// character. The adjacent literals join into one string.
const char* kNotFound =
    "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
    "purchase";

// TheIapManager keeps its purchase service in static state that outlives a manager and its scene,
// so the fixture drops it on both sides of a test.
class Iap : public testing::Test {
 protected:
  void SetUp() override {
    // The drop comes first, so a store initialised earlier cannot make a new manager skip its own
    // initialisation. The fake must be in place before placeManager(), because placing a manager
    // calls Initialize on it.
    TheIapManager::DropService();
    auto fake = std::make_shared<FakePurchasing>();
    // Borrowed pointer: ownership goes to TheIapManager::Purchasing.
    store_ = fake.get();
    TheIapManager::Purchasing = fake;
    game_.startManagers();
    ASSERT_TRUE(ThePlayerDataManager::Instance);
    // The tests index packs()[0] to packs()[3] and press rows pack_1 to pack_4. A fatal failure
    // here keeps the test body from running with indexes out of range.
    ASSERT_EQ(packs().size(), 4u);
  }
  void TearDown() override { TheIapManager::DropService(); }

  // Returns the live list, not a copy, so a test can edit a pack before a manager registers it.
  std::vector<player::IapData>& packs() { return ThePlayerDataManager::Instance->LIST_IAP_CONFIG; }
  /// Places a gem store manager in the current scene, as the menu's builder does.
  TheIapManager& placeManager() {
    // The returned reference points into the current scene and dangles once another scene has been
    // loaded and a frame has run.
    auto root = engine::Object::make("SceneRoot");
    scenes::addIapManager(*root);
    auto& live = game_.world().spawn(root);
    game_.step();
    return *live.getInChildren<TheIapManager>();
  }
  /// A manager whose store has initialised.
  TheIapManager& readyManager() {
    // Placing the manager asks for initialisation, and finishInit() then answers it by offering
    // every configured pack as available.
    auto& m = placeManager();
    store_->finishInit();
    EXPECT_TRUE(TheIapManager::IsInitialized());
    return m;
  }
  int gems() { return ThePlayerDataManager::Instance->MAIN_PLAYER.GEM(); }
  // Reads the save back from disk instead of trusting the player in memory. With no readable save
  // it gives -1, which fails a comparison with an expected balance.
  int savedGems() {
    auto saved = ThePlayerDataManager::Instance->DeserialzerPlayerData();
    return saved ? saved->GEM() : -1;
  }
  engine::Object& storePopup() {
    return *ui::TheUiManager::Instance->LIST_POP_UP[static_cast<size_t>(core::POP_UP::iap)]
                .objPopup;
  }
  // The path is relative to the popup's root. The click's effects are there when this returns,
  // without a frame. The ASSERT leaves only this helper, so the calling test carries on after a
  // missing button.
  void press(const std::string& path) {
    auto* o = storePopup().find(path);
    ASSERT_NE(o, nullptr) << path;
    o->get<engine::Button>()->click();
  }
  // Built from the trace since the last mark(), as "NAME param=value" without quotes. A value that
  // is not JSON text would throw in get<std::string>().
  std::vector<std::string> analyticsEvents() {
    std::vector<std::string> out;
    for (auto& l : game_.since("analytics"))
      out.push_back(l["name"].get<std::string>() + " " + l["param"].get<std::string>() + "=" +
                    l["value"].get<std::string>());
    return out;
  }

  ServicesGame game_;
  FakePurchasing* store_ = nullptr;
};

// Placing a manager is enough to start the registration; nothing has to be bought or opened first.
TEST_F(Iap, EveryPackIsRegisteredAsAConsumableInListOrder) {
  placeManager();
  ASSERT_EQ(store_->initializations, 1);
  ASSERT_EQ(store_->configured.size(), packs().size());
  for (size_t i = 0; i < packs().size(); ++i) {
    EXPECT_EQ(store_->configured[i].id, packs()[i].strStoreID);
    EXPECT_EQ(store_->configured[i].type, services::iap::ProductType::Consumable);
  }
  // Asking for initialisation does not count as being initialised: the state changes when the
  // store calls back through OnInitialized.
  EXPECT_FALSE(TheIapManager::IsInitialized());
  game_.mark();
  store_->finishInit();
  EXPECT_TRUE(TheIapManager::IsInitialized());
  EXPECT_TRUE(game_.logged("OnInitialized: PASS"));
}

TEST_F(Iap, BuyingBeforeTheStoreHasInitialisedOnlyClicksAndLogs) {
  placeManager();
  ui::TheUiManager::Instance->ShowPopup(core::POP_UP::iap);
  game_.mark();
  // Row names count from 1, so pack_1 is packs()[0].
  press("panel/pack_1/buBuy");
  EXPECT_EQ(game_.sounds(), std::vector<std::string>{"ui_click_next"});
  // The whole log is compared, so one extra line would fail here too.
  EXPECT_EQ(game_.logs(), std::vector<std::string>{"BuyProductID FAIL. Not initialized."});
  EXPECT_TRUE(store_->controller->started.empty());
  EXPECT_TRUE(game_.since("purchase").empty());
}

TEST_F(Iap, ABuyPressStartsThePurchaseOfItsRowsPackAndTheStoreStaysOpen) {
  readyManager();
  ui::TheUiManager::Instance->ShowPopup(core::POP_UP::iap);
  game_.mark();
  press("panel/pack_2/buBuy");
  const std::string id = packs()[1].strStoreID;
  EXPECT_EQ(store_->controller->started, std::vector<std::string>{id});
  EXPECT_TRUE(game_.logged("Purchasing product asychronously: '" + id + "'"));
  auto lines = game_.since("purchase");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["id"], id);
  EXPECT_EQ(lines[0]["result"], "started");
  // A frame runs before the check, so a close that takes effect on the next frame would be
  // noticed.
  game_.step();
  EXPECT_TRUE(storePopup().activeInScene());
  // 20 is the balance a fresh data folder starts with.
  EXPECT_EQ(gems(), 20);  // nothing is credited until the purchase completes
}

// These deliveries carry an empty transaction id, which is not treated as a repeat: the same pack
// pays both times.
TEST_F(Iap, APackBoughtTwiceAddsItsGemsTwiceAndEachPurchaseIsSavedAtOnce) {
  readyManager();
  const auto pack = packs()[2];
  int before = gems();
  for (int n = 1; n <= 2; ++n) {
    // Marking in each round keeps the counts below at one per purchase. The balance is measured
    // from the start instead: before plus one pack, then before plus two.
    game_.mark();
    EXPECT_EQ(store_->complete(pack.strStoreID), services::iap::PurchaseProcessingResult::Complete);
    EXPECT_EQ(gems(), before + n * pack.iValueGemToAdd);
    // On disk before any frame runs: a crash now loses nothing that was paid for.
    EXPECT_EQ(savedGems(), before + n * pack.iValueGemToAdd);
    EXPECT_EQ(game_.boardPosts(), 1);
    EXPECT_EQ(game_.sounds(), std::vector<std::string>{"ui_purchase"});
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"BUY_IAP iap=" + pack.strPackName});
    auto lines = game_.since("purchase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["result"], "completed");
    EXPECT_EQ(lines[0]["gems"], pack.iValueGemToAdd);
  }
}

TEST_F(Iap, APurchaseDeliveredAgainIsAnsweredCompleteWithoutCreditingTwice) {
  // The store offers again what it never heard "complete" for: the transaction went into the
  // save with its gems, so the second delivery pays nothing, in this run or the next.
  readyManager();
  const auto pack = packs()[0];
  const int before = gems();
  using services::iap::PurchaseProcessingResult;
  EXPECT_EQ(store_->complete(pack.strStoreID, "t-1"), PurchaseProcessingResult::Complete);
  // The repeat must be answered Complete and not Pending, or the store would keep offering it.
  EXPECT_EQ(store_->complete(pack.strStoreID, "t-1"), PurchaseProcessingResult::Complete);
  EXPECT_EQ(gems(), before + pack.iValueGemToAdd);
  auto saved = ThePlayerDataManager::Instance->DeserialzerPlayerData();
  ASSERT_TRUE(saved);
  // One entry after two deliveries: the repeat is not recorded again.
  EXPECT_EQ(saved->LIST_CREDITED_PURCHASE, std::vector<std::string>{"t-1"});
  // Replaces the live player with the copy read from disk, so the next "t-1" is judged by the
  // saved ids.
  ThePlayerDataManager::Instance->MAIN_PLAYER = *saved;  // as after a restart
  EXPECT_EQ(store_->complete(pack.strStoreID, "t-1"), PurchaseProcessingResult::Complete);
  EXPECT_EQ(gems(), before + pack.iValueGemToAdd);
  // Same pack under a new transaction id, so it pays. Four deliveries so far add up to two packs'
  // worth of gems.
  EXPECT_EQ(store_->complete(pack.strStoreID, "t-2"), PurchaseProcessingResult::Complete);
  EXPECT_EQ(gems(), before + 2 * pack.iValueGemToAdd);
}

TEST_F(Iap, WithoutSavingNothingIsSoldAndTheStoreSaysWhy) {
  readyManager();
  const auto pack = packs()[0];
  const int before = gems();
  // A folder that cannot be written (read-only, or owned by another copy): refused up front.
  game_.world().dataReadOnly = true;
  ui::TheUiManager::Instance->ShowPopup(core::POP_UP::iap);
  game_.mark();
  press("panel/pack_1/buBuy");
  game_.step();
  EXPECT_TRUE(store_->controller->started.empty());
  EXPECT_EQ(game_.since("purchase").at(0)["result"], "refused");
  EXPECT_TRUE(ui::TheUiManager::Instance->LIST_POP_UP[static_cast<size_t>(core::POP_UP::note)]
                  .objPopup->activeSelf());
  EXPECT_EQ(ui::Note::NOTE_CONTENT, "no_save");
  // A save that fails when the purchase arrives (a full disk, a folder gone): nothing is
  // credited, the purchase stays pending for the store to offer again, and the player is told.
  game_.world().dataReadOnly = false;
  ui::TheUiManager::Instance->HidePopup(core::POP_UP::note);
  // NOTE_CONTENT is static and keeps its text after the popup is hidden, so the earlier "no_save"
  // is cleared before the next case.
  Note::NOTE_CONTENT.clear();
  std::filesystem::remove_all(game_.world().dataDir());
  std::filesystem::create_directories(game_.world().dataDir().parent_path());
  // With a plain file at the folder's path, nothing can be created below it and the save must
  // fail. The trace lived in that folder too, so since() is of no use from here on.
  std::ofstream(game_.world().dataDir()) << "a file where the folder was";
  EXPECT_EQ(store_->complete(pack.strStoreID, "t-9"),
            services::iap::PurchaseProcessingResult::Pending);
  EXPECT_EQ(gems(), before);
  // The transaction id must be taken back together with the gems. If it stayed in the list, the
  // store's next offer would be answered Complete as a repeat and the player would never get the
  // gems.
  EXPECT_TRUE(ThePlayerDataManager::Instance->MAIN_PLAYER.LIST_CREDITED_PURCHASE.empty());
  game_.step();
  EXPECT_EQ(ui::Note::NOTE_CONTENT, "not_saved") << "the note of the failed save tells";
  // While saving fails, no further pack is sold.
  ui::TheUiManager::Instance->HidePopup(core::POP_UP::note);
  // dataReadOnly is false again by now, so this refusal comes from the save that failed, not from
  // the flag.
  press("panel/pack_1/buBuy");
  game_.step();
  EXPECT_TRUE(store_->controller->started.empty());
  EXPECT_EQ(ui::Note::NOTE_CONTENT, "no_save");
}

TEST_F(Iap, TwoPacksWithOneStoreIdCreditTheFirstOfThem) {
  // Must happen before the manager is placed, since placing it registers the ids.
  packs()[3].strStoreID = packs()[1].strStoreID;
  readyManager();
  int before = gems();
  game_.mark();
  store_->complete(packs()[1].strStoreID);
  EXPECT_EQ(gems(), before + packs()[1].iValueGemToAdd);
  // The pack name shows which entry was credited, even if both packs were worth the same number of
  // gems.
  EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"BUY_IAP iap=" + packs()[1].strPackName});
}

TEST_F(Iap, AnUnknownIdChangesNothingAndIsStillAnsweredComplete) {
  readyManager();
  int before = gems();
  game_.mark();
  // Ids are compared as exact text: a different case or a trailing space is another product.
  for (std::string id :
       {std::string("com.unknown.pack"), packs()[0].strStoreID + " ", std::string()}) {
    // Complete is returned although nothing is credited, so the store does not offer the unknown
    // product again.
    EXPECT_EQ(store_->complete(id), services::iap::PurchaseProcessingResult::Complete) << id;
  }
  std::string upper = packs()[0].strStoreID;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(ch));
  store_->complete(upper);
  EXPECT_EQ(gems(), before);
  // Not even a save is written for an id that matches no pack.
  EXPECT_TRUE(game_.since("save").empty());
  EXPECT_TRUE(game_.sounds().empty());
  EXPECT_EQ(game_.boardPosts(), 0);
  EXPECT_TRUE(analyticsEvents().empty());
}

TEST_F(Iap, ProductsTheStoreDoesNotKnowOrOffersAsUnavailableAreNotBought) {
  auto& manager = readyManager();
  // Changed after initialisation, so BuyProductID has to look at the controller's current
  // products. The loop covers an id missing from the list and one that is listed but unavailable;
  // both give the same message.
  store_->controller->products_.all[1].availableToPurchase = false;
  for (std::string id : {std::string("com.unknown.pack"), packs()[1].strStoreID}) {
    game_.mark();
    manager.BuyProductID(id);
    EXPECT_EQ(game_.logs(), std::vector<std::string>{kNotFound}) << id;
  }
  EXPECT_TRUE(store_->controller->started.empty());
}

TEST_F(Iap, AFailedPurchaseOnlyLogsItsStoreIdAndReason) {
  readyManager();
  int before = gems();
  game_.mark();
  store_->listener->OnPurchaseFailed(store_->controller->products_.all[0],
                                     services::iap::PurchaseFailureReason::UserCancelled);
  // The message uses the store's own id, which finishInit() sets to "store:" plus the pack's id,
  // not the configured id.
  EXPECT_EQ(game_.logs(), std::vector<std::string>{
                              "OnPurchaseFailed: FAIL. Product: 'store:" + packs()[0].strStoreID +
                              "', PurchaseFailureReason: UserCancelled"});
  EXPECT_EQ(gems(), before);
  EXPECT_TRUE(game_.sounds().empty());
  auto lines = game_.since("purchase");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["result"], "failed");
}

TEST_F(Iap, AFailedInitialisationIsLoggedAndTheNextManagerTriesAgain) {
  placeManager();
  store_->listener->OnInitializeFailed(
      services::iap::InitializationFailureReason::PurchasingUnavailable);
  EXPECT_FALSE(TheIapManager::IsInitialized());
  EXPECT_TRUE(game_.logged("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  // Loading another scene removes the first manager, so the next one is not a second live copy.
  game_.world().loadScene("LevelSelection");
  game_.step();
  placeManager();
  // A failed start leaves the service uninitialised, so the second manager calls Initialize again.
  // After a successful start the count would stay at 1.
  EXPECT_EQ(store_->initializations, 2);
}

TEST_F(Iap, TheManagerDiesWithItsSceneWhileTheServiceReferencesStay) {
  auto& first = readyManager();
  // Compared before the scene changes, because `first` must not be used afterwards.
  EXPECT_EQ(TheIapManager::Instance.get(), &first);
  game_.world().loadScene("LevelSelection");
  game_.step();
  EXPECT_FALSE(TheIapManager::Instance);
  EXPECT_TRUE(TheIapManager::IsInitialized());

  // The next scene's manager registers, needs no second initialisation, and sells at once.
  auto& second = placeManager();
  EXPECT_EQ(TheIapManager::Instance.get(), &second);
  EXPECT_EQ(store_->initializations, 1);
  ui::TheUiManager::Instance->ShowPopup(core::POP_UP::iap);
  press("panel/pack_4/buBuy");
  EXPECT_EQ(store_->controller->started, std::vector<std::string>{packs()[3].strStoreID});

  // A purchase completing now goes to the live class, whichever manager started it.
  int before = gems();
  // The fake still holds the listener from the single Initialize call, made under the first
  // manager. That listener therefore has to outlive the manager and its scene.
  store_->complete(packs()[3].strStoreID);
  EXPECT_EQ(gems(), before + packs()[3].iValueGemToAdd);
}

TEST_F(Iap, AManagerMadeWhileAnotherIsLiveStaysUnregistered) {
  auto& first = placeManager();
  auto& second = placeManager();
  EXPECT_EQ(TheIapManager::Instance.get(), &first);
  // Unlike a second ads manager, the extra copy stays in the scene; it just does not replace
  // Instance.
  EXPECT_FALSE(second.object().isRemoved());
}

TEST_F(Iap, RestoringIsNotSupportedOnThisPlatform) {
  auto& manager = placeManager();
  game_.mark();
  manager.RestorePurchases();
  // Initialisation is checked before the platform, so the message changes once the store is ready.
  EXPECT_EQ(game_.logs(), std::vector<std::string>{"RestorePurchases FAIL. Not initialized."});
  store_->finishInit();
  game_.mark();
  manager.RestorePurchases();
  EXPECT_EQ(game_.logs(),
            std::vector<std::string>{
                std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                services::platformName()});
}

TEST_F(Iap, TheStoreRowsShowEachPacksContentAndPrice) {
  ui::TheUiManager::Instance->ShowPopup(core::POP_UP::iap);
  game_.step();
  for (size_t i = 0; i < packs().size(); ++i) {
    std::string row = "panel/pack_" + std::to_string(i + 1) + "/";
    EXPECT_EQ(storePopup().find(row + "txtContent")->get<engine::Text>()->text,
              packs()[i].strContent);
    // Both sides go through PriceText, so the loop proves the right price is in the right row but
    // not its format. The literal "0.99$" after the loop pins that.
    EXPECT_EQ(storePopup().find(row + "buBuy/txtLabel")->get<engine::Text>()->text,
              ui::IapShop::PriceText(packs()[i].fPriceDollar));
  }
  EXPECT_EQ(storePopup().find("panel/pack_1/buBuy/txtLabel")->get<engine::Text>()->text, "0.99$");

  game_.mark();
  press("panel/buBack");
  EXPECT_EQ(game_.sounds(), std::vector<std::string>{"ui_click_back"});
  // Checked without a frame in between: the back button hides the popup at once.
  EXPECT_FALSE(storePopup().activeInScene());
}

// 0.99f is not exactly 0.99 in binary, so printing every digit would show a tail. Zeros go only
// after the decimal point (2.0 gives "2$", 100 stays "100$"), and nothing is rounded to cents
// (4.995 keeps three decimals).
TEST(IapShopPrice, APriceShowsInItsShortestDecimalFormWithADollarSign) {
  struct Case {
    float price;
    const char* shown;
  } cases[] = {{0.99f, "0.99$"}, {2.0f, "2$"},   {1.5f, "1.5$"},   {19.99f, "19.99$"},
               {0.0f, "0$"},     {0.1f, "0.1$"}, {100.0f, "100$"}, {4.995f, "4.995$"}};
  for (const auto& c : cases) EXPECT_EQ(ui::IapShop::PriceText(c.price), c.shown) << c.price;
}

TEST(IapShopRows, ARowGetsItsPriceAndContentAndKeepsItsNameText) {
  engine::World world;
  auto root = engine::Object::make("iap");
  auto& shop = root->add<ui::IapShop>();
  auto& row = root->child("row");
  ui::IapShop::UnitTrack track;
  // Differs from the text already in the name label, so the last check can tell whether the row
  // overwrote it.
  track.DATA.strPackName = "Data name";
  track.DATA.strContent = "+75 GEMS";
  track.DATA.fPriceDollar = 1.5f;
  track.txtPackName = &row.child("name").add<engine::Text>();
  track.txtPackName->text = "Scene name";
  track.txtContent = &row.child("content").add<engine::Text>();
  track.txtPrice = &row.child("price").add<engine::Text>();
  track.buBuy = &row.child("buy").add<engine::Button>();
  // The list stores a copy of the track, but its pointers lead to the same widgets, so the local
  // `track` sees what the shop writes. It is added before the spawn because the rows are already
  // filled when spawn() returns, with no frame run.
  shop.LIST_IAP_TRACK.push_back(track);
  world.spawn(root);
  EXPECT_EQ(track.txtPrice->text, "1.5$");
  EXPECT_EQ(track.txtContent->text, "+75 GEMS");
  EXPECT_EQ(track.txtPackName->text, "Scene name");
}

}  // namespace
