// The desktop stand-ins for the platform services: the ads data file, the local ad networks and
// their house ad cards (load delays on real time, countdowns, close and skip, taps blocked), and
// the local store with its confirmation dialog and its ledger.

#include <gtest/gtest.h>

#include <set>

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/services_overlays.hpp"
#include "scenes/ui_kit.hpp"
#include "services/local_ad_networks.hpp"
#include "services/local_store.hpp"
#include "services_harness.hpp"

namespace {

using namespace services_testing;
using services::AdCard;
using services::AdsSettings;

// ---------------------------------------------------------------------------------------------
// ads.json

TEST(AdsSettingsFile, TheShippedFileSetsTheFlagsAndDelaysWithoutComplaint) {
  engine::Resources resources;
  // Real resources are read from the root given here; the second root is left unset, so nothing
  // else can supply the ads file.
  resources.setRoots(TARNWICK_RESOURCES, std::nullopt);
  std::vector<std::string> logs;
  engine::log::Listener logListener([&](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::warn) logs.emplace_back(text);
  });
  auto s = services::loadAdsSettings(resources);
  // The streamed text is only evaluated when the expectation fails, so front() is reached only
  // when there is at least one log line.
  EXPECT_TRUE(logs.empty()) << logs.front();
  EXPECT_TRUE(s.bShowDisplayAds);
  EXPECT_TRUE(s.bShowVideoNetAds);
  EXPECT_FALSE(s.bTestAdsDisplay);
  EXPECT_GT(s.display.rewarded_seconds, 0);
  EXPECT_GT(s.video.rewarded_seconds, 0);
}

// Each case feeds one faulty text to the parser, then checks three things: exactly one warning,
// that it names both the file and the offending key, and that the resulting settings satisfy the
// case's own predicate.
TEST(AdsSettingsFile, BadValuesLogTheirKeyAndKeepTheirDefaults) {
  AdsSettings defaults;
  struct Case {
    const char* text;
    const char* logged;  // part of the one line expected
    // A std::function rather than a plain function pointer, because some of the predicates capture
    // defaults by reference to compare against.
    std::function<bool(const AdsSettings&)> holds;
  } cases[] = {
      {"not json", "not valid JSON",
       [](auto& s) { return !s.bShowDisplayAds && !s.bShowVideoNetAds; }},
      {"[1, 2]", "not a JSON object", [](auto& s) { return !s.bShowDisplayAds; }},
      {R"({"bShowDisplayAds": "yes", "bShowVideoNetAds": true, "bTestAdsDisplay": false})",
       "'bShowDisplayAds'", [](auto& s) { return !s.bShowDisplayAds && s.bShowVideoNetAds; }},
      {R"({"bShowVideoNetAds": true, "bTestAdsDisplay": false})", "'bShowDisplayAds' is missing",
       [](auto& s) { return !s.bShowDisplayAds; }},
      {R"({"bShowDisplayAds": true, "bShowVideoNetAds": true, "bTestAdsDisplay": true,
           "display": {"interstitial_load": -1, "rewarded_seconds": 4}})",
       "'display.interstitial_load'",
       [&](auto& s) {
         // One bad value must not discard its neighbours: the load delay of -1 is refused and
         // falls back to the default, while rewarded_seconds in the same object still becomes 4
         // and the flags are still read.
         return s.display.interstitial_load == defaults.display.interstitial_load &&
                s.display.rewarded_seconds == 4 && s.bTestAdsDisplay;
       }},
      {R"({"bShowDisplayAds": true, "bShowVideoNetAds": true, "bTestAdsDisplay": false,
           "video": {"ready_delay": "soon"}})",
       "'video.ready_delay'",
       [&](auto& s) { return s.video.ready_delay == defaults.video.ready_delay; }},
      {R"({"bShowDisplayAds": true, "bShowVideoNetAds": true, "bTestAdsDisplay": false,
           "video": 5})",
       "'video' is not an object",
       [&](auto& s) { return s.video.reload_delay == defaults.video.reload_delay; }},
  };
  for (const auto& c : cases) {
    std::vector<std::string> logs;
    engine::log::Listener logListener2([&](engine::log::Level level, std::string_view text) {
      if (level >= engine::log::Level::warn) logs.emplace_back(text);
    });
    auto s = services::parseAdsSettings(c.text, "ads.json");
    // Stops the test here when the count is wrong, since the next lines index logs[0]. The
    // listener and the list are new for each case, so warnings do not add up across cases.
    ASSERT_EQ(logs.size(), 1u) << c.text;
    EXPECT_NE(logs[0].find("ads.json"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
    EXPECT_TRUE(c.holds(s)) << c.text;
  }
}

// ---------------------------------------------------------------------------------------------
// Local ad networks and their cards

class LocalAds : public testing::Test {
 protected:
  LocalAds() {
    settings_.display = {1, 2, 1.5f, 3, 5};  // banner, interstitial, rewarded loads; card lengths
    settings_.video = {1, 2, 3, 5};          // ready, reload delays; card lengths
    // With game time frozen, a timer counting scaled time would not advance, so each delay that
    // does elapse in these tests shows that it runs on real time.
    game_.world().time().timeScale = 0;      // everything here runs on real time
  }
  // Returns the first card not yet marked as removed, or null. Skipping removed ones makes a
  // closed card count as gone even if the world still lists it. Fetch it again after each step
  // instead of keeping the pointer.
  engine::Object* card() {
    auto found = game_.world().findAll("AdCard");
    for (auto* o : found)
      if (!o->isRemoved()) return o;
    return nullptr;
  }
  // Needs a card on screen: card() is dereferenced without a check here and in the two readers
  // below, so a test that is unsure asserts card() first.
  engine::Button& closeButton() { return *card()->find("buCloseAd")->get<engine::Button>(); }
  std::string countdown() { return card()->find("txtCountdown")->get<engine::Text>()->text; }
  std::string closeLabel() { return card()->find("buCloseAd/txtLabel")->get<engine::Text>()->text; }
  /// A tap at canvas point `p`: down on one frame, up on the next.
  void tap(engine::Vec2 p) {
    auto& in = game_.world().input();
    in.pointer = p;
    in.pointerDown = true;
    in.pointerHeld = true;
    game_.step();
    in.pointer = p;
    in.pointerUp = true;
    in.pointerHeld = false;
    game_.step();
  }

  ServicesGame game_;
  AdsSettings settings_;
};

TEST_F(LocalAds, AnInterstitialLoadsAfterItsDelayAndClosesOnlyAfterItsCountdown) {
  auto net = std::make_shared<services::LocalDisplayNetwork>(settings_.display, scenes::showAdCard);
  auto early = net->MakeInterstitial("unit");
  early->LoadAd({});
  net->Initialize("app");
  // Three seconds is well past the two second interstitial delay, so a load that had merely been
  // put off until Initialize would have finished by now. The early request is dropped, not queued.
  game_.run(3);
  EXPECT_FALSE(early->IsLoaded());  // asked before the network was initialised

  auto ad = net->MakeInterstitial("unit");
  int closed = 0;
  ad->OnAdClosed.subscribe([&] { ++closed; });
  ad->LoadAd({});
  // The two runs bracket the delay of 2: at 1.9 seconds the ad is still loading, at 2.1 it is
  // loaded.
  game_.run(1.9f);
  EXPECT_FALSE(ad->IsLoaded());
  game_.run(0.2f);
  ASSERT_TRUE(ad->IsLoaded());

  ad->Show();
  game_.step();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(countdown(), "Close in 3");
  // An interstitial cannot be skipped, so its close button stays inactive until the countdown
  // ends. A rewarded card differs: its button is there from the start, labelled SKIP.
  EXPECT_FALSE(closeButton().object().activeSelf());
  EXPECT_FALSE(ad->IsLoaded());  // an interstitial serves once
  game_.run(2.9f);
  // The remaining time is rounded up: about 0.1 of the 3 seconds is left, and the card says 1
  // rather than 0.
  EXPECT_EQ(countdown(), "Close in 1");
  EXPECT_FALSE(closeButton().object().activeSelf());
  game_.run(0.2f);
  ASSERT_TRUE(closeButton().object().activeSelf());
  EXPECT_EQ(closeLabel(), "CLOSE");
  EXPECT_EQ(closed, 0);
  closeButton().click();
  // No frame passes between the click and this check, so OnAdClosed fires within the click itself.
  // The card is looked for only after the next step.
  EXPECT_EQ(closed, 1);
  game_.step();
  EXPECT_EQ(card(), nullptr);
  ad->Show();  // used up: nothing more
  game_.step();
  EXPECT_EQ(card(), nullptr);
}

TEST_F(LocalAds, ARewardedDisplayVideoPaysOnlyWhenWatchedToTheEnd) {
  auto net = std::make_shared<services::LocalDisplayNetwork>(settings_.display, scenes::showAdCard);
  net->Initialize("app");
  auto& video = net->RewardBasedVideo();
  // The rewarded video is one shared object, not a new one per call as with MakeInterstitial. That
  // is why the handlers subscribed once below serve both the skipped and the watched round.
  EXPECT_EQ(&video, &net->RewardBasedVideo());
  std::vector<std::string> events;
  video.OnAdRewarded.subscribe([&] { events.push_back("rewarded"); });
  video.OnAdClosed.subscribe([&] { events.push_back("closed"); });

  // Skipped: closed without a reward.
  video.LoadAd({}, "unit");
  game_.run(1.6f);
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  game_.step();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(closeLabel(), "SKIP");
  EXPECT_EQ(countdown(), "Reward in 5");
  // Two of the five seconds have passed, so the click counts as a skip and only the close is
  // reported.
  game_.run(2);
  closeButton().click();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(video.IsLoaded());  // it has to be loaded again

  // Watched: the reward comes when the countdown ends, the close after.
  events.clear();
  video.LoadAd({}, "unit");
  game_.run(1.6f);
  video.Show();
  // 5.1 seconds takes the countdown past its 5. The reward is paid at that moment with the card
  // still up, so the event list holds no close until the button is clicked.
  game_.run(5.1f);
  EXPECT_EQ(events, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(countdown(), "Reward earned!");
  EXPECT_EQ(closeLabel(), "CLOSE");
  closeButton().click();
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(LocalAds, TheVideoNetworkReportsFinishedSkippedOrFailed) {
  auto net = std::make_shared<services::LocalVideoNetwork>(settings_.video, scenes::showAdCard);
  EXPECT_FALSE(net->IsReady());
  net->Initialize("game", false);
  // 0.9 seconds falls short of the ready delay of 1, and the further 0.2 passes it.
  game_.run(0.9f);
  EXPECT_FALSE(net->IsReady());
  game_.run(0.2f);
  ASSERT_TRUE(net->IsReady());

  std::vector<video::ShowResult> results;
  // The same options are passed to each Show that names a placement, so results collects the
  // outcomes in order: Skipped, Failed, Finished.
  auto record = video::ShowOptions{[&](video::ShowResult r) { results.push_back(r); }};
  net->Show("rewardedVideo", record);
  // Readiness drops as soon as a video is shown, without waiting for the card to close.
  EXPECT_FALSE(net->IsReady());
  game_.run(1);
  closeButton().click();
  EXPECT_EQ(results, std::vector<video::ShowResult>{video::ShowResult::Skipped});

  // Not ready again until the reload delay has passed; asking now fails, on a later frame.
  net->Show("rewardedVideo", record);
  // Still only the Skipped entry: the failure is not reported from inside Show, so a caller can
  // finish its own work before its callback runs.
  EXPECT_EQ(results.size(), 1u);
  game_.step();
  EXPECT_EQ(results.back(), video::ShowResult::Failed);
  // 2.1 seconds covers the whole reload delay of 2, even when counted from the close of the
  // skipped card.
  game_.run(2.1f);
  ASSERT_TRUE(net->IsReady());
  net->Show("rewardedVideo", record);
  game_.run(5.1f);
  closeButton().click();
  EXPECT_EQ(results.back(), video::ShowResult::Finished);

  // The default placement: a full-screen card that closes after its countdown.
  game_.run(2.1f);
  // Show without a placement takes the other card length: 3 seconds with no way to skip, against 5
  // with a skip button for "rewardedVideo".
  net->Show();
  game_.step();
  EXPECT_FALSE(closeButton().object().activeSelf());
  game_.run(3.1f);
  EXPECT_TRUE(closeButton().object().activeSelf());
}

TEST_F(LocalAds, ACardCatchesEveryTapAndSurvivesASceneChange) {
  // The scene holds one large button that covers the point tapped below, so a tap that gets
  // through the card shows up as a click.
  game_.world().registerScene("Menu", [](engine::World& w) {
    auto root = scenes::kit::canvasRoot("SceneCanvas");
    auto& b = root->child("buUnder");
    b.size = {720, 1280};
    b.add<engine::Image>();
    b.add<engine::Button>();
    w.spawn(root);
  });
  game_.world().loadScene("Menu");
  game_.step();
  int clicks = 0;
  game_.world().findAll("buUnder").front()->get<engine::Button>()->onClick([&] { ++clicks; });

  AdCard* shown = scenes::showAdCard({"display", AdCard::Kind::rewarded, 5, false});
  ASSERT_NE(shown, nullptr);
  game_.step();
  tap({360, 900});
  EXPECT_EQ(clicks, 0);

  game_.world().loadScene("Menu");
  game_.step();
  ASSERT_NE(card(), nullptr);  // still up over the new scene
  // Loading the scene again builds a new button, and the handler attached to the old one went with
  // it, so it has to be attached anew.
  game_.world().findAll("buUnder").front()->get<engine::Button>()->onClick([&] { ++clicks; });
  closeButton().click();
  game_.step();
  // The control for the earlier check: the same point now yields one click, which shows that the
  // card, and not a badly placed tap, kept the count at 0 before.
  tap({360, 900});
  EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------------------------------------
// The local store

/// Remembers the store's callbacks and answers purchases as told.
class RecordingListener : public iap::IStoreListener {
 public:
  int initialized = 0;
  std::vector<std::string> initFailures;
  std::vector<std::string> processed;  // "transaction product"
  std::vector<std::string> failed;     // "product reason"
  // What ProcessPurchase returns for each delivery. Complete lets the store close the ledger
  // entry; Pending leaves it open, to be delivered again at the next start.
  iap::PurchaseProcessingResult answer = iap::PurchaseProcessingResult::Complete;
  // Set by OnInitialized and used by buy(), so it is null until the store has reported, and again
  // after the listener is reset.
  std::shared_ptr<iap::IStoreController> controller;

  void OnInitialized(std::shared_ptr<iap::IStoreController> c,
                     std::shared_ptr<iap::IExtensionProvider> e) override {
    ++initialized;
    controller = std::move(c);
    EXPECT_NE(e, nullptr);
    EXPECT_EQ(e->GetAppleExtensions(), nullptr);
  }
  void OnInitializeFailed(iap::InitializationFailureReason error) override {
    initFailures.push_back(iap::reasonName(error));
  }
  iap::PurchaseProcessingResult ProcessPurchase(const iap::PurchaseEventArgs& e) override {
    // transactionOf() cuts this line at its first space, so transaction ids must not contain one.
    processed.push_back(e.purchasedProduct.transactionID + " " + e.purchasedProduct.definition.id);
    return answer;
  }
  void OnPurchaseFailed(const iap::Product& p, iap::PurchaseFailureReason reason) override {
    failed.push_back(p.definition.id + " " + iap::reasonName(reason));
  }
};

class LocalStoreTest : public testing::Test {
 protected:
  // Every store made here shares the ledger path, which is how a second store plays the next run
  // of the game. Only "gems.small" has a listing with title and price; "gems.big" is left without
  // one on purpose.
  std::shared_ptr<services::LocalStore> makeStore() {
    return std::make_shared<services::LocalStore>(
        ledger_, scenes::showPurchaseDialog,
        std::map<std::string, services::LocalStore::Listing>{{"gems.small", {"Pouch", "0.99$"}}});
  }
  /// An initialised store offering "gems.small" and "gems.big" (listed twice).
  std::shared_ptr<services::LocalStore> readyStore() {
    auto store = makeStore();
    auto builder = iap::ConfigurationBuilder::Instance(store->StandardPurchasingModule());
    builder.AddProduct("gems.small", iap::ProductType::Consumable)
        .AddProduct("gems.big", iap::ProductType::Consumable)
        .AddProduct("gems.big", iap::ProductType::Consumable);
    store->Initialize(listener_, builder);
    game_.run(0.3f);
    // Expects exactly one report, so a test that calls readyStore() a second time must first reset
    // listener_, or the count would be 2.
    EXPECT_EQ(listener_.initialized, 1);
    return store;
  }
  void buy(const std::string& id) {
    const iap::Product* p = listener_.controller->products().WithID(id);
    // An ASSERT in a helper leaves only the helper: the test itself goes on after an unknown id.
    // The step at the end gives the dialog or an immediate refusal a frame to arrive.
    ASSERT_NE(p, nullptr) << id;
    listener_.controller->InitiatePurchase(*p);
    game_.step();
  }
  engine::Object* dialog() {
    for (auto* o : game_.world().findAll("PurchaseDialog"))
      if (!o->isRemoved()) return o;
    return nullptr;
  }
  // Takes the name of a button in the dialog's panel, "buConfirm" or "buCancel". It steps after
  // the click because the store passes the outcome to the listener on a later frame.
  void answer(const char* button) {
    ASSERT_NE(dialog(), nullptr);
    dialog()->find(std::string("panel/") + button)->get<engine::Button>()->click();
    game_.step();
  }
  /// The transaction of a "<transaction> <product>" line of the recording listener.
  static std::string transactionOf(const std::string& processed) {
    return processed.substr(0, processed.find(' '));
  }
  // Reads the ledger back through the store, one string per entry in file order, such as "local-4
  // purchased". A finished purchase has two entries, since completing it adds a line and leaves
  // the first one in place.
  std::vector<std::string> ledgerStates(services::LocalStore& store) {
    std::vector<std::string> out;
    for (auto& e : store.readLedger()) out.push_back(e.transaction + " " + e.state);
    return out;
  }

  // Must stay declared before ledger_, whose initialiser asks this game for its data directory;
  // members are built in the order of declaration.
  ServicesGame game_;
  std::filesystem::path ledger_ = game_.world().dataDir() / "purchases.jsonl";
  RecordingListener listener_;
};

TEST_F(LocalStoreTest, InitialisationReportsLaterWithOneProductPerId) {
  auto store = makeStore();
  auto builder = iap::ConfigurationBuilder::Instance(store->StandardPurchasingModule());
  builder.AddProduct("gems.small", iap::ProductType::Consumable)
      .AddProduct("gems.small", iap::ProductType::Consumable);
  store->Initialize(listener_, builder);
  EXPECT_EQ(listener_.initialized, 0);
  game_.run(0.3f);
  ASSERT_EQ(listener_.initialized, 1);
  const auto& products = listener_.controller->products();
  // The id was added twice, yet the catalogue holds it once.
  ASSERT_EQ(products.all.size(), 1u);
  EXPECT_TRUE(products.all[0].availableToPurchase);
  EXPECT_EQ(products.all[0].metadata.localizedTitle, "Pouch");

  auto empty = makeStore();
  RecordingListener other;
  // A builder without products is reported as a failure, and OnInitialized is not called.
  empty->Initialize(other, iap::ConfigurationBuilder::Instance(empty->StandardPurchasingModule()));
  game_.run(0.3f);
  EXPECT_EQ(other.initialized, 0);
  EXPECT_EQ(other.initFailures, std::vector<std::string>{"NoProductsAvailable"});
}

TEST_F(LocalStoreTest, ConfirmCompletesAPurchaseOnALaterFrameAndTheLedgerRecordsIt) {
  auto store = readyStore();
  buy("gems.small");
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->find("panel/txtMessage")->get<engine::Text>()->text, "Buy Pouch\nfor 0.99$?");
  dialog()->find("panel/buConfirm")->get<engine::Button>()->click();
  EXPECT_TRUE(listener_.processed.empty());  // the answer comes on a later frame
  game_.step();
  ASSERT_EQ(listener_.processed.size(), 1u);
  const std::string first = transactionOf(listener_.processed[0]);
  EXPECT_EQ(listener_.processed[0], first + " gems.small");
  EXPECT_EQ(dialog(), nullptr);
  // Two entries for one transaction: "purchased" records the payment, "complete" follows once the
  // listener has answered. A stop between the two leaves the first alone, which marks the purchase
  // for redelivery.
  EXPECT_EQ(ledgerStates(*store),
            (std::vector<std::string>{first + " purchased", first + " complete"}));

  buy("gems.big");  // no listing: the dialog names the product by its id
  EXPECT_EQ(dialog()->find("panel/txtMessage")->get<engine::Text>()->text, "Buy gems.big?");
  answer("buConfirm");
  const std::string second = transactionOf(listener_.processed.back());
  EXPECT_EQ(listener_.processed.back(), second + " gems.big");
  EXPECT_NE(second, first);
}

TEST_F(LocalStoreTest, TransactionIdsDoNotRepeatAcrossRunsOrCopies) {
  // Two stores over two ledgers stand for two copies (or a copy after its ledger was lost):
  // a counter would hand out the same ids; ours carry the time, the process and a random part.
  std::set<std::string> ids;
  for (int run = 0; run < 2; ++run) {
    // Without the old file the second store has nothing to tell it which ids were used, so
    // uniqueness cannot rest on reading the ledger.
    std::filesystem::remove(ledger_);
    listener_ = RecordingListener();
    auto store = readyStore();
    for (const char* product : {"gems.small", "gems.big", "gems.small"}) {
      buy(product);
      answer("buConfirm");
    }
    for (const auto& p : listener_.processed) {
      const std::string id = transactionOf(p);
      EXPECT_EQ(id.rfind("local-", 0), 0u) << id;
      // insert() reports false in second when the id is already in the set. Two runs of three
      // purchases must leave 6 distinct ids.
      EXPECT_TRUE(ids.insert(id).second) << "repeated: " << id;
    }
  }
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(LocalStoreTest, APurchaseThatCannotBeRecordedIsNotTaken) {
  // The ledger's folder is gone: the payment could not be on record, so the purchase fails
  // instead of delivering gems nobody could answer for.
  auto store = readyStore();
  // Done only after the store is ready, so that initialisation succeeds and it is the write at
  // confirmation that fails.
  std::filesystem::remove_all(ledger_.parent_path());
  buy("gems.small");
  answer("buConfirm");
  EXPECT_TRUE(listener_.processed.empty());
  EXPECT_EQ(listener_.failed, std::vector<std::string>{"gems.small PurchasingUnavailable"});
}

TEST_F(LocalStoreTest, CancelFailsThePurchaseAndASecondPurchaseWaitsItsTurn) {
  auto store = readyStore();
  buy("gems.small");
  buy("gems.big");  // the first still waits for its answer
  // The second request is refused straight away and leaves the first dialog standing; the cancel
  // below therefore answers "gems.small".
  EXPECT_EQ(listener_.failed, std::vector<std::string>{"gems.big ExistingPurchasePending"});
  answer("buCancel");
  EXPECT_EQ(listener_.failed.back(), "gems.small UserCancelled");
  EXPECT_TRUE(listener_.processed.empty());
  // Cancelling leaves no trace in the ledger: an entry is made on confirmation, not when the
  // dialog opens.
  EXPECT_TRUE(store->readLedger().empty());
  EXPECT_FALSE(store->purchaseInProgress());

  // Built by hand, because buy() looks products up in the catalogue and would stop at its
  // assertion for an id the store does not offer.
  iap::Product stranger;
  stranger.definition.id = "gems.unknown";
  listener_.controller->InitiatePurchase(stranger);
  game_.step();
  EXPECT_EQ(listener_.failed.back(), "gems.unknown ProductUnavailable");
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(LocalStoreTest, APurchaseNeverAnsweredCompleteIsDeliveredAgainAfterTheNextStart) {
  {
    auto store = readyStore();
    listener_.answer = iap::PurchaseProcessingResult::Pending;  // e.g. the game closed first
    buy("gems.small");
    answer("buConfirm");
    ASSERT_EQ(listener_.processed.size(), 1u);
  }
  // Copied before the listener is reset, which clears the processed list.
  const std::string first = transactionOf(listener_.processed[0]);
  // The next run: a new store over the same ledger.
  listener_ = RecordingListener();
  auto store = readyStore();
  // The redelivery happens while readyStore() waits for initialisation and keeps the original
  // transaction id, so a receiver can recognise a purchase it has already seen. The reset listener
  // answers Complete by default.
  EXPECT_EQ(listener_.processed, std::vector<std::string>{first + " gems.small"});
  // Delivering again adds no second "purchased" entry; only the closing one is written.
  EXPECT_EQ(ledgerStates(*store),
            (std::vector<std::string>{first + " purchased", first + " complete"}));
  // A finished purchase is not delivered again.
  buy("gems.big");
  answer("buConfirm");
  EXPECT_NE(transactionOf(listener_.processed.back()), first);
  listener_ = RecordingListener();
  readyStore();
  // By this third start both transactions have their "complete" entry, so nothing is left to
  // deliver.
  EXPECT_TRUE(listener_.processed.empty());
}

TEST_F(LocalStoreTest, ABrokenLedgerLineIsSkippedWithALogLine) {
  {
    std::ofstream out(ledger_);
    // One valid entry, one line that is not JSON, and one that is JSON but has a number for its
    // transaction and lacks the other fields. The valid one has no "complete" entry, so the store
    // delivers it at start.
    out << "{\"transaction\":\"local-4\",\"product\":\"gems.big\",\"state\":\"purchased\"}\n"
        << "garbage\n"
        << "{\"transaction\":7}\n";
  }
  game_.mark();
  readyStore();
  EXPECT_EQ(listener_.processed, std::vector<std::string>{"local-4 gems.big"});
  int complaints = 0;
  for (auto& line : game_.logs())
    complaints += line.find("is not a ledger entry") != std::string::npos;
  // At least one complaint for each of the two bad lines; a lower bound, so reading the ledger
  // more than once does not fail the test.
  EXPECT_GE(complaints, 2);
}

}  // namespace
