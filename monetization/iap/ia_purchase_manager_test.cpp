/*
 * Plays the whole purchase path against a scripted store, which records each call it gets and
 * answers only when a test tells it to. A tap runs from the button through the manager and
 * controller to that store, and the answer comes back the same way. The tests then compare button,
 * busy overlay, player message, events, adapters and ownership. Order matters: after Build the
 * store has not answered yet, so PlayInitialized must come before a purchase can reach it, while
 * BuildReady leaves it ready to sell. Since the store's start is itself a recorded call, a count
 * of 1 means that nothing was bought.
 */
#include "monetization/iap/ia_purchase_manager.h"

#include <gtest/gtest.h>

#include "engine/testing/loopback_http_server.h"
#include "foundation/sdk/drovmark_constants.h"
#include "monetization/iap/iap_test_support.h"
#include "monetization/iap/store/store_receipt.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(IapTest, PurchasesOffStartNothingAndRefuseWithAnOrderlyEnd) {
    Build(Config(false));
    EXPECT_FALSE(manager->IapEnable());
    EXPECT_EQ(manager->purchaseController(), nullptr);
    EXPECT_TRUE(store->calls.empty()) << "the store is never started";
    EXPECT_FALSE(restore->gameObject().activeSelf()) << "the restore button goes";

    int fails = 0;
    // The refusal has to run the fail action exactly once and never the success action, because
    // the caller's button waits for one of the two.
    manager->Purchase(*Asset(kNoAds), [] { ADD_FAILURE() << "no success"; }, [&] { ++fails; });
    EXPECT_TRUE(Logged("[IAPurchaseManager] IAP NOT INITIALIZED"));
    EXPECT_EQ(fails, 1) << "the caller's button comes back";
    ASSERT_NE(Last("iap_failed"), nullptr);
    EXPECT_EQ(event_trace::StringParam(*Last("iap_failed"), "reason"), "PurchasingUnavailable");
    EXPECT_EQ(LastMessage(), "Purchases are not available right now");
    EXPECT_FALSE(panel->processing());
    EXPECT_EQ(manager->GetProduct(kNoAds), nullptr);
}

TEST_F(IapTest, TheStoreStartsWithTheListAndOpensOnlyWhenItAnswers) {
    Build();
    // Products go to the store in list order as id and type, and this one entry is the call that
    // later size checks count.
    EXPECT_EQ(store->calls, (Strings{"Initialize " + kNoAds + ":NonConsumable " + kGold + ":Consumable"}));
    EXPECT_FALSE(manager->IsControllerInitialized());

    // A tap before the store is ready: refused, the button back, nothing left busy.
    TapBuy(kNoAds);
    EXPECT_TRUE(ButtonInteractable());
    EXPECT_FALSE(panel->processing());
    EXPECT_EQ(LastMessage(), "Purchases are not available right now");
    EXPECT_EQ(store->calls.size(), 1u) << "the store is not asked to buy";

    store->PlayInitialized();
    EXPECT_TRUE(manager->IsControllerInitialized());
    ASSERT_NE(manager->GetProduct(kNoAds), nullptr);
    EXPECT_EQ(manager->GetProduct(kNoAds)->metadata.localizedPriceString, "1.99 USD");
    // The store's price is a double and GetPrice narrows it to float, hence the float comparison.
    // An id the store does not list gives back the caller's default, here 9.
    EXPECT_FLOAT_EQ(manager->purchaseController()->GetPrice(kGold, 9.f), 1.99f);
    EXPECT_FLOAT_EQ(manager->purchaseController()->GetPrice("unknown", 9.f), 9.f);
}

TEST_F(IapTest, BothInitialisationFailuresEndInTheSameReport) {
    // The overload with a message logs it and hands over to the one without, so both passes must
    // raise the event once, with the same reason.
    for (bool withMessage : {false, true}) {
        SCOPED_TRACE(withMessage);
        Build();
        std::vector<InitializationFailureReason> raised;
        tokens += manager->purchaseController()->GetEvents().OnInitializationFailed.Subscribe(
            [&](InitializationFailureReason r) { raised.push_back(r); });
        // Emptied so that the line found below can only come from this failure.
        logs.clear();
        if (withMessage)
            store->PlayInitializeFailed(InitializationFailureReason::AppNotKnown, "no such app");
        else
            store->PlayInitializeFailed(InitializationFailureReason::AppNotKnown);
        EXPECT_TRUE(Logged("[IAPurchaseManager] OnInitializeFailed : AppNotKnown"));
        EXPECT_EQ(LastMessage(), "Purchase failed AppNotKnown");
        EXPECT_EQ(raised, (std::vector{InitializationFailureReason::AppNotKnown}));
        EXPECT_FALSE(manager->IsControllerInitialized());
        // The second pass builds everything again, so the store and the core are put back after
        // the restart.
        Restart();
        StoreServices::Use(store);
        core = StartCore();
    }
}

TEST_F(IapTest, ANonConsumableIsOwnedReportedAndCelebrated) {
    BuildReady();
    // The stored level is 6 and both reports below carry 7: they send the stored number plus one.
    VeskPrefAdapter::SetInt("level", 6);
    bool result = false;
    tokens += buyButton->OnPurchaseResult.Subscribe([&](bool ok) { result = ok; });
    TapBuy(kNoAds);
    EXPECT_EQ(store->calls.back(), "InitiatePurchase " + kNoAds);
    EXPECT_FALSE(ButtonInteractable());
    EXPECT_TRUE(panel->processing());
    EXPECT_TRUE(panel->loadingTurns());
    // The processing flag is set at once, but full opacity and the raycast block are checked only
    // after half a second.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(panel->m_processing->alpha(), 1.f);
    EXPECT_TRUE(panel->m_processing->blocksRaycasts());

    // This answer still passes the controller's receipt check, and the grants below happen only
    // because it does.
    store->PlayPurchased(kNoAds, "T-1");
    EXPECT_EQ(Owned(kNoAds), 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(ButtonInteractable());
    EXPECT_FALSE(panel->processing());
    EXPECT_FALSE(panel->m_processing->blocksRaycasts());
    EXPECT_TRUE(burst->isPlaying()) << "confetti";
    // OnClick sends this event before it asks anything, so it counts the tap and not the purchase.
    EXPECT_EQ(Count("no_ads_impression"), 1);
    ASSERT_NE(Last("iap_purchased"), nullptr);
    EXPECT_EQ(event_trace::StringParam(*Last("iap_purchased"), "id"), kNoAds);
    ASSERT_EQ(adapters->analytics.size(), 1u);
    EXPECT_EQ(adapters->analytics[0].first, "iap");
    // The level is a 64-bit integer for analytics but text in the revenue's partner parameters, so
    // the two expectations differ in type.
    EXPECT_EQ(adapters->analytics[0].second,
              (AdapterParameters{{"bundle_id", kNoAds}, {"level", int64_t{7}}}));
    ASSERT_EQ(adapters->revenues.size(), 1u);
    const auto& r = adapters->revenues[0];
    EXPECT_EQ(r.token, "n0ad5t");
    EXPECT_DOUBLE_EQ(r.revenue, 1.99);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.transactionId, "T-1");
    EXPECT_EQ(r.partner, (AdapterTextMap{{"level", "7"}}));
    // A finished flow must be gone, or the product would still look as if it were being bought.
    EXPECT_FALSE(manager->flow().has_value());
}

TEST_F(IapTest, AConsumableLeavesNoOwnership) {
    BuildReady();
    TapBuy(kGold);
    store->PlayPurchased(kGold, "T-2");
    // Asks for the key itself, since GetOwnedPref reads a missing pref as 0 and the value alone
    // could not show that nothing was written.
    EXPECT_FALSE(HasOwnedPref(kGold));
    EXPECT_EQ(event_trace::StringParam(*Last("iap_purchased"), "id"), kGold);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(ButtonInteractable());
}

TEST_F(IapTest, EachStoreFailureEndsTheFlowWithItsReason) {
    const PurchaseFailureReason reasons[] = {
        PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
        PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
        PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
        PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown};
    BuildReady();
    for (PurchaseFailureReason reason : reasons) {
        SCOPED_TRACE(ToString(reason));
        std::vector<bool> results;
        // The handler writes to this pass's results by reference. The token is local too and
        // declared after the vector, so it is destroyed first.
        engine::EventToken t = buyButton->OnPurchaseResult.Subscribe([&](bool ok) { results.push_back(ok); });
        TapBuy(kNoAds);
        // From the second reason on, this also shows that the failure before it left nothing
        // behind that blocks a new purchase.
        ASSERT_TRUE(panel->processing());
        store->PlayPurchaseFailed(kNoAds, reason);
        EXPECT_EQ(results, (std::vector<bool>{false}));
        EXPECT_TRUE(ButtonInteractable());
        EXPECT_FALSE(panel->processing());
        EXPECT_FALSE(manager->flow().has_value());
        ASSERT_NE(Last("iap_failed"), nullptr);
        EXPECT_EQ(event_trace::StringParam(*Last("iap_failed"), "id"), kNoAds);
        EXPECT_EQ(event_trace::StringParam(*Last("iap_failed"), "reason"), ToString(reason));
        EXPECT_TRUE(Logged(std::string("[IAPurchaseManager] Purchase failed : ") + kNoAds + " - " + ToString(reason)));
        EXPECT_EQ(Owned(kNoAds), 0);
    }
    EXPECT_EQ(Count("iap_purchased"), 0);
}

TEST_F(IapTest, AReceiptNotSignedWithTheStoreKeyGrantsNothing) {
    BuildReady();
    // Product and transaction match the purchase below and only the signing key differs, so the
    // refusal can come from nothing but the signature.
    const std::string forged = StoreReceipt::Sign("ScriptedStore", kNoAds, "T-3", 1, "another key");
    TapBuy(kNoAds);
    store->PlayPurchasedWithReceipt(kNoAds, "T-3", forged);
    EXPECT_EQ(Owned(kNoAds), 0);
    // The store reported a purchase here; the controller turned it into a failure, which ends the
    // flow just as a store's own failure does.
    EXPECT_EQ(event_trace::StringParam(*Last("iap_failed"), "reason"), "SignatureInvalid");
    EXPECT_EQ(Count("iap_purchased"), 0);
    EXPECT_TRUE(ButtonInteractable());
    EXPECT_FALSE(panel->processing());
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(IapTest, AProductTheStoreDoesNotSellEndsTheFlowAndSaysSo) {
    Build();
    // Only the gold product is listed, so the controller is initialised but finds no record for
    // the no-ads id.
    store->PlayInitialized({ScriptedStore::Product(kGold, ProductType::Consumable)});
    TapBuy(kNoAds);
    EXPECT_EQ(store->calls.size(), 1u) << "the store is not asked for a product it does not sell";
    EXPECT_TRUE(ButtonInteractable());
    EXPECT_FALSE(panel->processing());
    EXPECT_EQ(event_trace::StringParam(*Last("iap_failed"), "reason"), "ProductUnavailable");
    EXPECT_EQ(LastMessage(), "This product is not available");
}

TEST_F(IapTest, APurchaseNoAssetDescribesChangesNothingAndFreesItsFlow) {
    BuildReady();
    // The stray product uses the gold id, so the store knows it and the purchase really starts.
    IAPProductSO stray;
    stray.product = std::make_shared<IAPProduct>(IAPProductSerializable{"", kGold, 0});
    // With the container empty, Find returns null when the store's success arrives. Nothing can be
    // granted, and the fail action must run although the store said yes.
    manager->productContainer->ProductSo.clear();
    int fails = 0;
    manager->Purchase(stray, [] { ADD_FAILURE() << "no success"; }, [&] { ++fails; });
    ASSERT_TRUE(panel->processing());
    store->PlayPurchased(kGold, "T-4");
    EXPECT_TRUE(Logged("[IAPurchaseManager] Product not found " + kGold));
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(panel->processing());
    EXPECT_EQ(Count("iap_purchased"), 0);
}

TEST_F(IapTest, AnotherProductsAnswerLeavesTheRunningFlow) {
    BuildReady();
    TapBuy(kGold);
    // The running flow belongs to the gold product. This answer has its own asset, so it is
    // granted, but its id does not match the flow and must not end it.
    store->PlayPurchased(kNoAds, "T-5");  // restored meanwhile
    EXPECT_EQ(Owned(kNoAds), 1);
    EXPECT_TRUE(panel->processing()) << "the gold purchase still runs";
    EXPECT_FALSE(ButtonInteractable());
    store->PlayPurchaseFailed(kGold, PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(panel->processing());
    EXPECT_TRUE(ButtonInteractable());
}

TEST_F(IapTest, RevenueWithoutCurrencyOrPriceIsNotSentButTheRestIs) {
    struct Case {
        const char* name;
        double price;
        const char* currency;
    };
    // Each case lacks one thing only: the first has a price of 1.99 without a currency, the second
    // a currency with price 0. Either lack alone must hold the revenue back.
    const Case cases[] = {{"no currency", 1.99, ""}, {"free", 0.0, "USD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        store->PlayInitialized({ScriptedStore::Product(kGold, ProductType::Consumable, c.price, c.currency)});
        TapBuy(kGold);
        store->PlayPurchased(kGold, "T-6");
        EXPECT_TRUE(adapters->revenues.empty());
        EXPECT_TRUE(AnyLogContains("iso: " + std::string(c.currency) + ", price: "));
        // Holding the revenue back must not stop the purchase event or the analytics call.
        EXPECT_EQ(Count("iap_purchased"), 1);
        EXPECT_EQ(adapters->analytics.size(), 1u);
        Restart();
        StoreServices::Use(store);
        core = StartCore();
        core->AddAdapters(adapters);
        // The counts above expect exactly 1 in each pass, so events and analytics start empty
        // again. The revenues need no clearing, as they were just found empty.
        events.clear();
        adapters->analytics.clear();
    }
}

TEST_F(IapTest, ABannedPlayerIsToldAndGetsTheButtonBackWithoutAPurchase) {
    engine::LoopbackHttpServer server;
    bool banned = true;
    // The handler reads the flag by reference, so setting it to false further down changes the
    // next answer without a new handler.
    server.SetHandler([&](const engine::LoopbackHttpServer::Request& r) {
        engine::LoopbackHttpServer::Response answer;
        if (r.target == DrovmarkConstants::IapBannedPath)
            answer.body = banned ? R"({"banned":true,"message":"chargeback"})" : R"({"banned":false})";
        return answer;
    });
    Restart();
    // The address is written before StartCore, so it is in place when the new core starts and the
    // ban question goes to this server.
    WriteSettings({{"publisher_url", server.url("")}});
    core = StartCore();
    BuildReady();

    std::vector<bool> results;
    tokens += buyButton->OnPurchaseResult.Subscribe([&](bool ok) { results.push_back(ok); });
    buyButton->Init(Asset(kNoAds));
    buyButton->m_button->onClick.Invoke();
    EXPECT_FALSE(ButtonInteractable()) << "off while the backend is asked";
    // The answer comes over HTTP, so the world is stepped until the result event fires; after 30
    // seconds the test gives up.
    ASSERT_TRUE(engine::StepUntil(*world, [&] { return !results.empty(); }, std::chrono::seconds(30)));
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(LastMessage(), "Fail chargeback");
    EXPECT_TRUE(ButtonInteractable());
    EXPECT_EQ(store->calls.size(), 1u) << "no purchase asked of the store";
    EXPECT_FALSE(panel->processing());

    banned = false;
    TapBuy(kNoAds);
    // The first call is the store's start, so a second one is the purchase getting through after
    // the ban check.
    ASSERT_TRUE(engine::StepUntil(*world, [&] { return store->calls.size() >= 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(store->calls.back(), "InitiatePurchase " + kNoAds);
}

TEST_F(IapTest, RestoreBringsBackOwnedProductsAndTheButton) {
    BuildReady();
    engine::Button* button = restore->m_button.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(restore->prefKey, "RestorePurchaseKey");
    button->onClick.Invoke();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(store->calls.back(), "RestoreTransactions");
    // A restored product arrives as an ordinary purchase with no flow running. Ownership comes
    // from this answer and not from the finish below, which only brings the button back.
    store->PlayPurchased(kNoAds, "T-7");
    EXPECT_EQ(Owned(kNoAds), 1);
    ASSERT_TRUE(store->PlayRestoreFinished(true));
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(Logged("[IAPurchaseManager] Restore completed"));

    // The second click works only because the first restore gave the button back, and the failing
    // end has to do the same.
    button->onClick.Invoke();
    ASSERT_TRUE(store->PlayRestoreFinished(false, "offline"));
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(Logged("[IAPurchaseManager] Restore failed offline"));
}

TEST_F(IapTest, RestoreWithoutTheStoresExtensionSaysSoAndGivesTheButtonBack) {
    Build();
    // Initialised without restore support, so Restore leaves early and runs the fail action during
    // the click itself, with no finish to play.
    store->PlayInitialized(false);
    engine::Button* button = restore->m_button.get();
    button->onClick.Invoke();
    EXPECT_TRUE(Logged("[IAPurchaseManager] Restore failed extensions null"));
    EXPECT_EQ(LastMessage(), "Something went wrong. Try again later.");
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(store->restores, 0);
}

}  // namespace
