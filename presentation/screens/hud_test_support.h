#pragma once
// A running SDK, the screen registry under a canvas root, the currencies, the ad entry point
// and the fly-in screen, with every transaction and analytics event recorded; taps go
// through the real input path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "foundation/currency_manager.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/ad_entry/ad_utility.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/text_effect_controller.h"
#include "presentation/ui_manager.h"

namespace hud_test {

struct Paid {
    std::string type;  // "cash" or "coin"
    int64_t amount;
    std::string source;
    bool operator==(const Paid&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Paid& p) {
    return os << p.type << " " << p.amount << " from " << p.source;
}

class HudScreenTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        UiManager::ResetInstanceField();
        CurrencyManager::ResetInstanceField();
        AdUtility::ResetInstanceField();
        TextEffectController::ResetInstanceField();
        BuildScene();
        tokens += Drovmark::onTransactionRecorded.Subscribe(
            [this](const TransactionData& t) { paid.push_back({t.type, t.amount, t.source}); });
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e.type); });
    }
    void TearDown() override {
        tokens.Clear();
        SdkTest::TearDown();
    }

    // The canvas root, the registry, the currencies, the ad entry and the text effects in the
    // current world (again after a restart).
    void BuildScene() {
        root = world->CreateGameObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        registry = world->CreateGameObject("UiManager")->AddComponent<UiManager>();
        registry->SetCanvasParent(&root->transform());
        registry->Initialize();
        currency = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        world->CreateGameObject("AdUtility")->AddComponent<AdUtility>();
        world->CreateGameObject("TextEffects")->AddComponent<TextEffectController>();
    }

    // The fly-in screen the rewards travel through.
    ResourcesAnimationController* AddFlyIns() {
        auto* go = ScreenParts::HiddenScreenObject(*world, root->transform(), "ResourcesAnimation", 30);
        return go->AddComponent<ResourcesAnimationController>();
    }

    // Level number (the index is one less).
    static void SetLevel(int level) { VeskPrefAdapter::SetInt("level", level - 1); }
    static void SetVersionedRemote(const std::string& baseName, const std::string& value) {
        RemoteConfig::GetInstance().SetValues({{baseName + "_v" + engine::Application::version(), value}});
    }

    // A finger tap on the object's centre, and the frames it takes to land.
    void Tap(const engine::GameObject& go) {
        engine::Input::TapAt(engine::Input::ScreenCenterOf(go));
        for (int i = 0; i < 3; ++i) world->Step(kFrame);
    }
    void Wait(float seconds) {
        for (float t = 0.f; t < seconds - 1e-6f; t += 0.05f) world->Step(0.05f);
    }
    bool EventSent(const std::string& name) const {
        for (auto& e : events)
            if (e == name) return true;
        return false;
    }

    static constexpr float kFrame = 1.f / 60.f;
    engine::GameObject* root = nullptr;
    UiManager* registry = nullptr;
    CurrencyManager* currency = nullptr;
    std::vector<Paid> paid;
    std::vector<std::string> events;
    engine::EventTokens tokens;
};

}  // namespace hud_test
