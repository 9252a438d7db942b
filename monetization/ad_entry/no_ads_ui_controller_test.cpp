/*
 * Drives the no-ads offer through a fake store: when its button shows, when its screen opens, and
 * what a purchase or a failed one leaves behind. BuildScreen sets up the scene, the product and
 * the banner rules, then steps the world once so that the screen starts. Preferences and remote
 * values must therefore be set before it is called. Taps are made by invoking the button's event
 * and stepping a frame.
 */
#include "monetization/ad_entry/no_ads_ui_controller.h"

#include <gtest/gtest.h>

#include "monetization/ad_entry/ad_rules.h"
#include "monetization/ad_entry/no_ad_product.h"
#include "monetization/ad_entry/vesk_ad_events.h"
#include "monetization/iap/iap_test_support.h"

namespace {

// Ad rules that only note when the banner was hidden, and whether no-ads was stored then.
struct BannerRules : IAdRules {
    explicit BannerRules(VeskAdEvents& hub) : hub(hub) {}
    VeskAdEvents& Events() override { return hub; }
    bool ShouldDisplayRewarded() override { return false; }
    void DisplayRewarded(RewardType, Params*) override {}
    void DisplayInterstitial(bool) override {}
    // Notes the stored flag at the moment of the call, so the order of hiding and storing can be
    // checked afterwards.
    void HideBanner() override { hidesWithNoAdsStored.push_back(VeskAdEvents::IsNoAds()); }
    VeskAdEvents& hub;
    std::vector<bool> hidesWithNoAdsStored;
};

class NoAdsTest : public IapTest {
protected:
    // The no-ads screen over the purchase scene, its product the no-ads asset.
    void BuildScreen(const nlohmann::json& config = Config()) {
        Build(config);
        auto noAds = std::make_shared<IAPProductSO>();
        noAds->product = std::make_shared<NoAdProduct>(IAPProductSerializable{"n0ad5t", kNoAds, 1});
        // The container and the screen share this one asset, so a purchase reported by the store
        // reaches the same product the screen offers.
        manager->productContainer->ProductSo[0] = noAds;
        screen = NoAdsUiController::Create(*world, *canvasRoot());
        screen->m_noAdsProduct = noAds;
        rules = std::make_unique<BannerRules>(VeskAdEvents::Of(*world));
        VeskAdEvents::Of(*world).Attach(rules.get());
        // Lets the screen's Start run, which hands over the purchase panel and, if the offer is
        // open, connects the button.
        world->Step(kFrame);
        panel = screen->m_iapComponent.get();
        buyButton = panel->m_iapButton.get();
    }
    engine::Transform* canvasRoot() { return &world->FindByName("Canvas")->transform(); }
    void TapNoAdsButton() {
        // Invokes the event directly, so it fires even while the button is hidden; the last part
        // of the purchase test relies on that.
        screen->m_button->onClick.Invoke();
        world->Step(kFrame);
    }
    void TapBuyOnScreen() {
        buyButton->m_button->onClick.Invoke();
        world->Step(kFrame);
    }
    bool ScreenShown() const { return screen->panelShown(); }

    NoAdsUiController* screen = nullptr;
    std::unique_ptr<BannerRules> rules;
};

TEST_F(NoAdsTest, TheButtonShowsOnlyWhileTheOfferIsOpen) {
    struct Case {
        const char* name;
        bool owned, offerOn, purchasesOn, shown;
    };
    // Each closed row breaks just one condition, so each is shown to be enough to keep the button
    // away.
    const Case cases[] = {{"open", false, true, true, true},
                          {"no-ads owned", true, true, true, false},
                          {"offer switched off", false, false, true, false},
                          {"purchases off", false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPrefs();
        if (c.owned) VeskPrefAdapter::SetInt(VeskAdEvents::NoAdsPrefKey, 1);
        // Set before the screen is built, because the screen copies the switch when it wakes and
        // does not look again.
        if (!c.offerOn)
            RemoteConfig::GetInstance().SetValues({{"enable_no_ads_v" + engine::Application::version(), "false"}});
        BuildScreen(Config(c.purchasesOn));
        EXPECT_FALSE(screen->buttonShown()) << "hidden until the level road asks";
        screen->ShowAdButton();
        EXPECT_EQ(screen->buttonShown(), c.shown);
        screen->HideButton();
        EXPECT_FALSE(screen->buttonShown());
        // Starts a new run for the next row; the remote values are cleared as well, so "false"
        // from the third row does not reach the fourth.
        Restart();
        StoreServices::Use(store);
        core = StartCore();
        RemoteConfig::GetInstance().Clear();
    }
}

TEST_F(NoAdsTest, TheScreenOpensOnceTheStoreIsReadyAndNoThanksKeepsTheButton) {
    BuildScreen();
    screen->ShowAdButton();
    TapNoAdsButton();
    // The tap was ignored rather than used up: the same tap works once the store has initialised.
    EXPECT_FALSE(ScreenShown()) << "the store has not initialised";
    store->PlayInitialized();
    TapNoAdsButton();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(buyButton->m_priceText->text(), "1.99 USD");
    EXPECT_TRUE(AnyLogContains("[IAP Product " + kNoAds + "] Has receipt False"));
    EXPECT_FALSE(panel->processing());

    screen->m_noThanks->onClick.Invoke();
    world->Step(0.5f);
    EXPECT_FALSE(ScreenShown());
    // "No thanks" closes the screen through the base class, so the button is left for another try.
    EXPECT_TRUE(screen->buttonShown());
}

TEST_F(NoAdsTest, BuyingNoAdsTurnsAdsOffForGood) {
    BuildScreen();
    store->PlayInitialized();
    screen->ShowAdButton();
    std::vector<bool> noAdsRaised;
    // Subscribed before the purchase, so the list shows that no-ads was raised exactly once, and
    // as true.
    tokens += VeskAdEvents::Of(*world).OnNoAds.Subscribe([&](bool on) { noAdsRaised.push_back(on); });
    TapNoAdsButton();
    TapBuyOnScreen();
    EXPECT_TRUE(panel->processing());
    // Until the store answers, the panel stays in its processing state; this answer is what sets
    // off the grant.
    store->PlayPurchased(kNoAds, "T-1");

    // The single false means one hide, made while no-ads was not yet stored.
    EXPECT_EQ(rules->hidesWithNoAdsStored, (std::vector<bool>{false})) << "the banner goes before the flag";
    EXPECT_TRUE(VeskAdEvents::IsNoAds());
    EXPECT_EQ(noAdsRaised, (std::vector<bool>{true}));
    EXPECT_EQ(Owned(kNoAds), 1);
    EXPECT_FALSE(screen->buttonShown());
    // This path leaves the panel object active, so the screen counts as gone only when its canvas
    // is off; the step gives that time to happen.
    world->Step(0.5f);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(panel->processing());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(Count("iap_purchased"), 1);
    ASSERT_EQ(adapters->analytics.size(), 1u);
    EXPECT_EQ(adapters->analytics[0].first, "iap");

    // Later level starts and the next run keep it all off.
    screen->ShowAdButton();
    EXPECT_FALSE(screen->buttonShown());
    Restart();
    StoreServices::Use(store);
    core = StartCore();
    BuildScreen();
    store->PlayInitialized();
    screen->ShowAdButton();
    EXPECT_FALSE(screen->buttonShown());
    // In the new run the offer was closed when the screen started, so no listener was added and
    // this tap has nothing to call.
    TapNoAdsButton();
    EXPECT_FALSE(ScreenShown());
}

TEST_F(NoAdsTest, AFailedPurchaseOnTheScreenGivesEverythingBack) {
    BuildScreen();
    store->PlayInitialized();
    screen->ShowAdButton();
    TapNoAdsButton();
    TapBuyOnScreen();
    ASSERT_TRUE(panel->processing());
    EXPECT_FALSE(buyButton->m_button->interactable());
    // A failure ends the processing state and frees the buy button, but does not close the screen.
    store->PlayPurchaseFailed(kNoAds, PurchaseFailureReason::PaymentDeclined);
    EXPECT_FALSE(panel->processing());
    EXPECT_TRUE(buyButton->m_button->interactable());
    EXPECT_TRUE(ScreenShown()) << "the offer stays for another try";
    EXPECT_FALSE(VeskAdEvents::IsNoAds());
    // Empty because the grant never ran, so the hub was never told to hide the banner.
    EXPECT_TRUE(rules->hidesWithNoAdsStored.empty());
    EXPECT_EQ(event_trace::StringParam(*Last("iap_failed"), "reason"), "PaymentDeclined");
}

}  // namespace
