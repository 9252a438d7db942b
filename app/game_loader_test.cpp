// The loader scene: it moves on to the game after the minimum loader time, unless the SDK's
// open result asked for consent or terms; then it waits for the player's answer.
#include <gtest/gtest.h>

#include <string>

#include "game/game_scenes.h"
#include "engine/state_dump.h"
#include "engine/ui_button.h"
#include "foundation/sdk/drovmark_consent_pop_up.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/sdk/social_network_sdk.h"

namespace {

class GameLoaderTest : public SdkTest {
protected:
    void TearDown() override {
        world.reset();
        engine::StateDump::Clear();
        SocialNetworkSdk::Reset();
        SdkTest::TearDown();
    }
    // What the last open stored; offline, the core's open result comes from it.
    static void StoreOpenResult(const std::string& sections) {
        engine::PrefsStore::Instance().SetString(
            "drovmark_open_response", R"({"tag": "t", "data": {"keys": [], "values": []})" + sections + "}");
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.1f) world->Step(0.1f);
    }
    DrovmarkConsentPopUp* PopUp() { return world->FindFirstObjectOfType<DrovmarkConsentPopUp>(true); }
};

TEST_F(GameLoaderTest, GameLoadsAfterTheLoaderTimeOrOnlyOnceThePopUpIsAnswered) {
    struct Case {
        const char* name;
        const char* sections;
        bool asks;
        const char* consent;     // the core's consent status afterwards
        const char* tosVersion;  // the accepted terms version afterwards
    };
    const Case cases[] = {
        {"nothing asked", "", false, "", ""},
        {"consent asked", R"(, "gdpr_required": true)", true, "granted", ""},
        {"terms asked", R"(, "tos": {"required": true, "version": "3", "url": "https://t"})", true, "", "3"},
    };
    for (const auto& c : cases) {
        world = std::make_unique<engine::World>();
        ClearPrefs();
        StoreOpenResult(c.sections);
        RegisterGameScenes(*world);
        world->LoadSceneNow(0);

        Wait(2.6f);
        EXPECT_EQ(world->activeScene(), c.asks ? 0 : 1) << c.name << ": the minimum loader time has passed";
        if (!c.asks) continue;
        ASSERT_NE(PopUp(), nullptr) << c.name;
        EXPECT_TRUE(PopUp()->shown()) << c.name;

        Wait(5.f);
        EXPECT_EQ(world->activeScene(), 0) << c.name << ": still waiting for the answer";
        world->FindByName("AcceptButton", true)->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_FALSE(PopUp()->shown()) << c.name;
        EXPECT_EQ(DrovmarkCore::Instance()->consentStatus, c.consent) << c.name;
        EXPECT_EQ(DrovmarkCore::Instance()->acceptedTosVersion(), c.tosVersion) << c.name;
        Wait(0.2f);
        EXPECT_EQ(world->activeScene(), 1) << c.name;
    }
}

}  // namespace
