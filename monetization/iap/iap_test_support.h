/*
 * Drives purchase code from a tap on the buy button to the store's answer, with the test deciding
 * when that answer comes. SetUp puts the scripted store into StoreServices and starts the core,
 * Build makes the scene and starts the manager, and the test then plays answers on `store` and
 * steps `world`. Results are read back from `adapters`, `events`, the preferences and the widgets.
 * Build has to run before the helpers that touch the scene, because the scene pointers are null
 * until then; BuildReady also plays the store's ready answer.
 */
#pragma once
// Set-up shared by the purchase tests: the SDK test world with an offline core, the
// scriptable store in the store services (signing with the default store key), a message
// line, a confetti screen with one burst, the purchase manager with the test's products, a
// purchase panel and a restore button, every SDK event and adapter call recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/particle_system.h"
#include "engine/ui_button.h"
#include "foundation/event_trace_test_support.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "monetization/iap/iap_button_component.h"
#include "monetization/iap/iap_ui_component.h"
#include "monetization/iap/restore_purchase_component.h"
#include "monetization/iap/store/stand_in/scripted_store.h"
#include "monetization/iap/store/store_services.h"
#include "monetization/iap/store/store_settings.h"
#include "presentation/confetti_ui_controller.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

// Attribution and analytics in one adapter; revenue events and analytics events recorded.
class RecordingPurchaseAdapters : public IAttributionDrovmarkAdapter, public IAnalyticsDrovmarkAdapter {
public:
    struct Revenue {
        std::string token;
        double revenue;
        std::string currency, transactionId;
        AdapterTextMap partner;
    };
    // Both lists grow in call order and are not emptied here, so a test that checks only a later
    // step has to compare against the earlier size.
    std::vector<Revenue> revenues;
    std::vector<std::pair<std::string, AdapterParameters>> analytics;

    // The callback is dropped without being called, here and in Initialize and
    // GetAnalyticsInstanceId, so code that waits for one of these answers keeps waiting.
    void GetAdid(std::function<void(const std::string&)>) override {}
    // Ad revenue is ignored, so `revenues` holds only what came through TrackRevenueEvent.
    void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const AdapterTextMap&) override {}
    void TrackAttributionEvent(const std::string&) override {}
    void TrackRevenueEvent(const std::string& token, double revenue, const std::string& currency,
                           const std::string& transactionId, const AdapterTextMap& partner) override {
        revenues.push_back({token, revenue, currency, transactionId, partner});
    }
    std::string revenueSource() const override { return "test"; }

    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& name, const AdapterParameters& p) override { analytics.emplace_back(name, p); }
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}
};

// The scene pointers are plain pointers to objects the world owns. They are valid from Build until
// TearDown resets the world.
class IapTest : public SdkTest {
protected:
    static constexpr float kFrame = 0.05f;
    inline static const std::string kNoAds = "com.vesk.throwline.noads";
    inline static const std::string kGold = "com.vesk.throwline.gold";

    void SetUp() override {
        SdkTest::SetUp();
        store = std::make_shared<ScriptedStore>();
        // The scripted store starts with an empty key. Giving it the default settings' key makes
        // the receipts from PlayPurchased carry the signature that default settings expect.
        store->key = StoreSettings{}.StoreKey;
        StoreServices::Use(store);
        core = StartCore();
        adapters = std::make_shared<RecordingPurchaseAdapters>();
        core->AddAdapters(adapters);
        // The handler captures this fixture, so the subscription must not outlive it; `tokens`
        // holds it until TearDown. It is made after StartCore, so events recorded during the
        // core's start are not in `events`.
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
    }
    void TearDown() override {
        // Unsubscribing first keeps whatever the teardown itself raises out of `events`.
        tokens.Clear();
        // The scene goes while the scripted store is still installed, so components that end here
        // do not meet a changed store service.
        world.reset();
        StoreServices::Reset();
        SdkTest::TearDown();
    }

    // The product list in the shape that IAPProductSerializable is read from. With enabled false
    // the products stay listed and only the switch changes.
    static nlohmann::json Config(bool enabled = true) {
        return {{"IapEnabled", enabled},
                {"Products",
                 {{{"attributionId", "n0ad5t"}, {"id", kNoAds}, {"type", 1}},
                  {{"attributionId", "g01dpk"}, {"id", kGold}, {"type", 0}}}}};
    }

    // The scene with both products' assets; the manager initialised with this product list.
    void Build(const nlohmann::json& config = Config()) {
        // The key ends in the running application's version, so the config is found only under the
        // version the test runs as. It is set before the manager exists.
        RemoteConfig::GetInstance().SetValues({{"iap_config_v" + engine::Application::version(), config.dump()}});
        engine::GameObject* root = world->CreateGameObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        world->CreateGameObject("UiManager")->AddComponent<UiManager>()->SetCanvasParent(&root->transform());
        confetti = ScreenParts::HiddenScreenObject(*world, root->transform(), "ConfettiCanvas")
                       ->AddComponent<ConfettiUiController>();
        // The burst is a child of the confetti screen and is also entered in its Confetti list.
        burst = world->CreateGameObject("Burst", &confetti->transform())->AddComponent<engine::ParticleSystem>();
        confetti->Confetti.emplace_back(burst);
        line = HoveringTextCanvasController::Create(*world);

        manager = world->CreateGameObject("IAPurchaseManager")->AddComponent<IAPurchaseManager>();
        // The config must contain "Products": it is a const json, and operator[] on a const object
        // does not add a missing key. Each entry becomes one asset, held both by `assets` and by
        // the manager's container.
        for (auto& p : config["Products"]) {
            auto so = std::make_shared<IAPProductSO>();
            so->product = std::make_shared<IAPProduct>(p.get<IAPProductSerializable>());
            assets.push_back(so);
            manager->productContainer->ProductSo.push_back(so);
        }
        engine::GameObject* panelGo = world->CreateGameObject("Panel", &root->transform());
        panelGo->AddComponent<engine::RectTransform>();
        panel = IAPUiComponent::Create(*world, panelGo->transform(), {0.f, -100.f}, {900.f, 1100.f});
        buyButton = panel->m_iapButton.get();
        manager->SetPurchasePanel(panel);
        // The component's m_button is left unset on purpose of the set-up: its Start then takes
        // the Button on the same object.
        restore = ScreenParts::AddButton(*world, root->transform(), "RestoreButton", {0.f, -700.f}, {300.f, 100.f},
                                         "RESTORE", {0.5f, 0.5f, 0.5f, 1.f})
                      ->gameObject()
                      .AddComponent<RestorePurchaseComponent>();
        // Initialised last, once the product assets and the panel are in place; the frame after it
        // lets the new scene run once.
        manager->Initialize();
        world->Step(kFrame);
    }
    // The store ready with both products.
    void BuildReady() {
        // Build comes first because PlayInitialized reaches only a listener that has already been
        // handed to the store and is still alive.
        Build();
        store->PlayInitialized();
        world->Step(kFrame);
    }
    // Looks the asset up in the manager's container, so it needs Build to have run.
    std::shared_ptr<IAPProductSO> Asset(const std::string& id) const { return manager->productContainer->Find(id); }

    // Taps the buy button for the product, then a frame for the backend's (offline) answer.
    void TapBuy(const std::string& id) {
        buyButton->Init(Asset(id));
        // The click event is invoked directly instead of through a touch, so an overlay that
        // blocks raycasts does not stop it.
        buyButton->m_button->onClick.Invoke();
        world->Step(kFrame);
    }
    void Wait(float seconds) {
        // Steps whole frames, rounding up: Wait(0.12f) steps at t = 0, 0.05 and 0.10, three frames
        // or 0.15 s. The small margin stops float error in the sum from adding a frame when
        // seconds is a multiple of kFrame. Zero steps nothing.
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) world->Step(kFrame);
    }
    bool ButtonInteractable() const { return buyButton->m_button->interactable(); }
    std::string LastMessage() const { return line->text()->text(); }
    const EventData* Last(const std::string& type) const { return event_trace::Last(events, type); }
    int Count(const std::string& type) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& e : events) n += e.type == type;
        return n;
    }
    // Gives 0 both for a stored 0 and for a preference that was never written; HasOwnedPref tells
    // the two apart.
    static int Owned(const std::string& id) { return VeskPrefAdapter::GetInt(IAPProduct::OwnedPrefPrefix + id, 0); }
    static bool HasOwnedPref(const std::string& id) { return VeskPrefAdapter::HasKey(IAPProduct::OwnedPrefPrefix + id); }

    std::shared_ptr<ScriptedStore> store;
    std::shared_ptr<RecordingPurchaseAdapters> adapters;
    DrovmarkCore* core = nullptr;
    UiManager* ui = nullptr;
    ConfettiUiController* confetti = nullptr;
    engine::ParticleSystem* burst = nullptr;
    HoveringTextCanvasController* line = nullptr;
    IAPurchaseManager* manager = nullptr;
    IAPUiComponent* panel = nullptr;
    IAPButtonComponent* buyButton = nullptr;
    RestorePurchaseComponent* restore = nullptr;
    std::vector<std::shared_ptr<IAPProductSO>> assets;
    std::vector<EventData> events;
    engine::EventTokens tokens;
};
