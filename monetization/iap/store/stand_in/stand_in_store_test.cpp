#include "monetization/iap/store/stand_in/stand_in_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui_button.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "monetization/iap/store/stand_in/stand_in_store_front.h"
#include "monetization/iap/store/store_receipt.h"
#include "monetization/iap/store/store_services.h"

namespace {

const std::string kNoAds = "com.vesk.throwline.noads";
const std::string kGold = "com.vesk.throwline.gold";

// Writes down what the store reports, in order.
struct Recorder : IStoreListener {
    std::vector<std::string> heard;
    std::vector<StoreProduct> bought;
    std::shared_ptr<IStoreController> controller;
    std::shared_ptr<IStoreExtensions> extensions;

    void OnInitialized(std::shared_ptr<IStoreController> c, std::shared_ptr<IStoreExtensions> e) override {
        heard.push_back("initialized");
        controller = std::move(c);
        extensions = std::move(e);
    }
    void OnInitializeFailed(InitializationFailureReason r) override {
        heard.push_back(std::string("init failed ") + ToString(r));
    }
    void OnInitializeFailed(InitializationFailureReason r, const std::string&) override {
        heard.push_back(std::string("init failed ") + ToString(r) + " with message");
    }
    void ProcessPurchase(const StoreProduct& p) override {
        heard.push_back("bought " + p.definition.id);
        bought.push_back(p);
    }
    void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
        heard.push_back("failed " + p.definition.id + " " + ToString(r));
    }
};

class StandInStoreTest : public SdkTest {
protected:
    std::shared_ptr<StandInStore> Open(StoreSettings s = {}) {
        s.StandInProducts[kGold] = {"Gold", 0.99, "EUR"};
        auto store = std::make_shared<StandInStore>(s);
        store->Initialize(listener, {{kNoAds, ProductType::NonConsumable}, {kGold, ProductType::Consumable},
                                     {"unsold", ProductType::Consumable}});
        store->Advance(s.StandInResponseSeconds);
        listener->heard.clear();
        return store;
    }
    std::shared_ptr<Recorder> listener = std::make_shared<Recorder>();
};

TEST_F(StandInStoreTest, InitialisesLaterWithWhatItSells) {
    StoreSettings s;
    auto store = std::make_shared<StandInStore>(s);
    store->Initialize(listener, {{kNoAds, ProductType::NonConsumable}, {"unsold", ProductType::Consumable}});
    EXPECT_TRUE(listener->heard.empty()) << "never inside the call";
    store->Advance(0.4);
    EXPECT_TRUE(listener->heard.empty());
    store->Advance(0.1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"initialized"}));
    ASSERT_EQ(store->products().size(), 1u);
    EXPECT_EQ(store->products()[0].metadata.localizedTitle, "No Ads");
    EXPECT_EQ(store->products()[0].metadata.localizedPriceString, "$2.99");
    ASSERT_NE(listener->extensions, nullptr);
    EXPECT_NE(listener->extensions->GetRestoreExtension(), nullptr);

    auto none = std::make_shared<StandInStore>(s);
    auto other = std::make_shared<Recorder>();
    none->Initialize(other, {{"unsold", ProductType::Consumable}});
    none->Advance(1);
    EXPECT_EQ(other->heard, (std::vector<std::string>{"init failed NoProductsAvailable with message"}));
}

TEST_F(StandInStoreTest, AHeadlessPurchaseGetsTheSettingsAnswer) {
    struct Case {
        const char* answer;
        std::vector<std::string> heard;
    };
    const Case cases[] = {{"confirm", {"bought " + kNoAds}},
                          {"cancel", {"failed " + kNoAds + " UserCancelled"}},
                          {"decline", {"failed " + kNoAds + " PaymentDeclined"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearPrefs();
        StoreSettings s;
        s.StandInHeadlessAnswer = c.answer;
        auto store = Open(s);
        store->InitiatePurchase(kNoAds);
        store->Advance(0.2);
        EXPECT_TRUE(listener->heard.empty());
        store->Advance(0.3);
        EXPECT_EQ(listener->heard, c.heard);
        EXPECT_EQ(store->OwnedIds().size(), c.heard[0].rfind("bought", 0) == 0 ? 1u : 0u);
        EXPECT_FALSE(store->purchaseInFlight());
    }
    ASSERT_FALSE(listener->bought.empty());
    const StoreProduct& p = listener->bought.back();
    EXPECT_EQ(p.transactionID, "standin.1");
    EXPECT_TRUE(StoreReceipt::Verify(p.receipt, kNoAds, "standin.1", StoreSettings{}.StoreKey));
}

TEST_F(StandInStoreTest, RefusesWhatItCannotSell) {
    auto store = Open();
    store->InitiatePurchase(kNoAds);
    store->InitiatePurchase(kGold);  // one at a time
    store->InitiatePurchase("unsold");
    store->Advance(0.5);
    store->InitiatePurchase(kNoAds);  // owned now
    store->InitiatePurchase(kGold);
    store->Advance(0.5);
    store->InitiatePurchase(kGold);  // consumables sell again
    store->Advance(0.5);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"failed " + kGold + " ExistingPurchasePending", "failed unsold ProductUnavailable",
                                        "bought " + kNoAds, "failed " + kNoAds + " DuplicateTransaction",
                                        "bought " + kGold, "bought " + kGold}));
    EXPECT_EQ(store->OwnedIds(), (std::vector<std::string>{kNoAds}));

    auto closed = std::make_shared<StandInStore>(StoreSettings{});
    auto other = std::make_shared<Recorder>();
    closed->Initialize(other, {{kNoAds, ProductType::NonConsumable}});
    closed->InitiatePurchase(kNoAds);
    closed->Advance(0);
    EXPECT_EQ(other->heard, (std::vector<std::string>{"failed " + kNoAds + " PurchasingUnavailable"}));
}

TEST_F(StandInStoreTest, RestoreReplaysOwnedProductsAcrossRestarts) {
    {
        auto store = Open();
        store->InitiatePurchase(kNoAds);
        store->Advance(0.5);
        store->InitiatePurchase(kGold);
        store->Advance(0.5);
    }
    listener = std::make_shared<Recorder>();
    auto store = Open();
    std::vector<std::string> done;
    listener->extensions->GetRestoreExtension()->RestoreTransactions(
        [&](bool ok, const std::string& error) { done.push_back(ok ? "ok" : "failed " + error); });
    store->Advance(0.5);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"bought " + kNoAds}));
    EXPECT_EQ(done, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(listener->bought[0].transactionID, "standin.1") << "the original transaction";
    EXPECT_TRUE(StoreReceipt::Verify(listener->bought[0].receipt, kNoAds, "standin.1", StoreSettings{}.StoreKey));
}

TEST_F(StandInStoreTest, SettingsOverlayTheDefaultsAndRefuseBadValues) {
    WriteSettings({{"iap_store",
                    {{"StoreKey", "k2"},
                     {"StandInHeadlessAnswer", "maybe"},
                     {"StandInResponseSeconds", 2},
                     {"StandInProducts", {{"p.one", {{"Title", "One"}, {"Price", 1.5}}}}}}}});
    const StoreSettings s = StoreSettings::Load(dataDir.string());
    EXPECT_EQ(s.StoreKey, "k2");
    EXPECT_EQ(s.StandInHeadlessAnswer, "confirm");
    EXPECT_TRUE(AnyLogContains("\"StandInHeadlessAnswer\" is not"));
    EXPECT_DOUBLE_EQ(s.StandInResponseSeconds, 2);
    ASSERT_EQ(s.StandInProducts.size(), 1u);
    EXPECT_EQ(s.StandInProducts.at("p.one").Title, "One");
    EXPECT_EQ(s.StandInProducts.at("p.one").Currency, "USD");
    for (auto& e : logs) EXPECT_EQ(e.message.find("k2"), std::string::npos) << "the key is never logged";

    WriteSettings({{"iap_store", {{"StoreKey", ""}, {"StandInResponseSeconds", -1}}}});
    const StoreSettings d = StoreSettings::Load(dataDir.string());
    EXPECT_EQ(d.StoreKey, StoreSettings{}.StoreKey);
    EXPECT_DOUBLE_EQ(d.StandInResponseSeconds, 0.5);
}

// The window's dialog: the question with the product's title and price; confirm buys,
// cancel cancels.
TEST_F(StandInStoreTest, TheFrontAsksThePlayerInItsDialog) {
    StandInStoreFront* front = StandInStoreFront::Create(*world, StoreSettings{}, true);
    EXPECT_EQ(StoreServices::Store().get(), front->store());
    front->store()->Initialize(listener, {{kNoAds, ProductType::NonConsumable}});
    world->Step(0.6f);
    ASSERT_EQ(listener->heard, (std::vector<std::string>{"initialized"}));

    auto* confirm = world->FindByName("StandInStoreConfirmButton")->GetComponent<engine::Button>();
    auto* cancel = world->FindByName("StandInStoreCancelButton")->GetComponent<engine::Button>();
    front->store()->InitiatePurchase(kNoAds);
    EXPECT_TRUE(front->dialogShown());
    EXPECT_EQ(front->question(), "Buy No Ads for $2.99");
    world->Step(5.f);
    EXPECT_EQ(listener->heard.size(), 1u) << "the store waits for the player";
    cancel->onClick.Invoke();
    EXPECT_FALSE(front->dialogShown());
    world->Step(0.02f);
    EXPECT_EQ(listener->heard.back(), "failed " + kNoAds + " UserCancelled");

    front->store()->InitiatePurchase(kNoAds);
    confirm->onClick.Invoke();
    world->Step(0.02f);
    EXPECT_EQ(listener->heard.back(), "bought " + kNoAds);

    world.reset();
    EXPECT_EQ(StoreServices::Store(), nullptr);
}

}  // namespace
