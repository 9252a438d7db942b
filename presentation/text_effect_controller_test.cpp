/*
 * Steps small worlds by hand and checks the controller from outside: how many texts are active,
 * pooled and made, where they stand on screen, and which messages were shown. TextEffectTest has a
 * camera and a controller built by Create; RefusedPriceTest builds on the SDK fixture and sends
 * prices through a real CurrencyManager. The controller's instance field is static, so both
 * fixtures reset it before making a new controller.
 */
#include "presentation/text_effect_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/time.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screen_points.h"

namespace {

constexpr float kFrame = 0.02f;

// After SetUp the five warm-up texts exist and are idle, which is the starting count that the pool
// checks rely on.
class TextEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextEffectController::ResetInstanceField();
        auto* camObject = world.CreateGameObject("Main Camera");
        // The controller asks for the main camera, and the tag is what marks this one as such.
        camObject->SetTag("MainCamera");
        cam = camObject->AddComponent<engine::Camera>();
        camObject->transform().SetPosition({0.f, 0.f, -10.f});
        texts = TextEffectController::Create(world);
        world.Step(kFrame);  // first frame: the warm-up
    }

    // Texts of the pool that are out and showing.
    std::vector<MoneyText*> Showing() const {
        std::vector<MoneyText*> out;
        // The search leaves out inactive objects, and texts in the pool are inactive, so only
        // those in use are found.
        for (auto* t : world.FindObjectsOfType<MoneyText>()) out.push_back(t);
        return out;
    }

    void Wait(float seconds) {
        // Steps whole frames: Wait(0.1f) makes five. The small margin keeps rounding in the summed
        // floats from adding a sixth.
        for (float t = 0.f; t < seconds - 1e-6f; t += kFrame) world.Step(kFrame);
    }

    engine::World world;
    engine::Camera* cam = nullptr;
    TextEffectController* texts = nullptr;
};

TEST_F(TextEffectTest, SalesOverlappingBeyondTheWarmUpGrowThePoolOnlyAsFarAsNeeded) {
    ASSERT_EQ(texts->pooledCount(), 5);
    ASSERT_EQ(texts->createdCount(), 5);
    EXPECT_TRUE(Showing().empty()) << "warm-up texts wait inactive";

    // createdAfter is the total since the start, not the number made by this burst. The last burst
    // of nine finds seven idle texts and makes two, hence 9.
    struct Burst {
        int sales;
        int createdAfter;
    };
    // Seven at once need two more; later bursts of up to seven reuse what is there.
    for (const Burst b : {Burst{7, 7}, Burst{3, 7}, Burst{7, 7}, Burst{9, 9}}) {
        SCOPED_TRACE(b.sales);
        // No step runs inside the burst, so no text can finish and be reused before the last sale
        // is shown.
        for (int i = 0; i < b.sales; ++i) texts->Display(10 * (i + 1), {0.f, 0.f, 0.f});
        EXPECT_EQ(static_cast<int>(Showing().size()), b.sales);
        EXPECT_EQ(texts->createdCount(), b.createdAfter);
        Wait(1.5f);  // longer than a text's whole effect
        EXPECT_TRUE(Showing().empty());
        EXPECT_EQ(texts->pooledCount(), b.createdAfter) << "finished texts are queued again, never destroyed";
    }
}

TEST_F(TextEffectTest, AMoneyTextRisesFromTheSeenPointAndFadesOnRealTime) {
    // Hides the fixture's world inside this test; Wait still steps the fixture's.
    const glm::vec3 world(1.f, -2.f, 5.f);
    const glm::vec3 seen = cam->WorldToScreenPoint(world);
    // A paused game still lets its feedback texts finish.
    engine::Time::SetTimeScale(0.f);
    texts->Display(120, world);
    auto showing = Showing();
    ASSERT_EQ(showing.size(), 1u);
    MoneyText* text = showing[0];
    EXPECT_EQ(text->textField()->text(), "$120");
    auto* rect = text->GetComponent<engine::RectTransform>();
    const glm::vec2 start = ScreenPoints::PivotOf(*rect);
    EXPECT_NEAR(start.x, seen.x, 0.01f);
    EXPECT_NEAR(start.y, seen.y, 0.01f);
    EXPECT_FLOAT_EQ(text->canvasGroup()->alpha(), 1.f);

    // Half of m_duration and one more frame is where exactly half of m_yOffset is expected. A
    // change of easing, or of the frame in which the movement starts, would show here.
    Wait(text->m_duration * 0.5f + kFrame);
    const glm::vec2 risen = ScreenPoints::PivotOf(*rect);
    EXPECT_NEAR(risen.x, seen.x, 0.01f);
    EXPECT_NEAR(risen.y, seen.y + text->m_yOffset * 0.5f, 0.01f);
    EXPECT_LT(text->canvasGroup()->alpha(), 1.f);

    // By now the whole duration and two frames have passed, so the text must be inactive and back
    // among the five.
    Wait(text->m_duration * 0.5f + kFrame);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(texts->pooledCount(), 5);
}

TEST_F(TextEffectTest, ExplosionMoneySlidesInYTowardsItsTarget) {
    // The points differ in x as well as y, so a text that also slid sideways would fail the check
    // on x.
    const glm::vec3 from(-2.f, -3.f, 5.f), to(2.f, 3.f, 5.f);
    texts->DisplayWorldUI(40, from, to);
    auto showing = Showing();
    ASSERT_EQ(showing.size(), 1u);
    MoneyText* text = showing[0];
    auto* rect = text->GetComponent<engine::RectTransform>();
    // Taken before the camera moves, as the x to be kept is the one from the start. The target's y
    // is computed after the move instead, so a target converted only once would miss it.
    const float startX = cam->WorldToScreenPoint(from).x;
    // The camera moves meanwhile; the text follows where the target is seen now.
    cam->transform().SetPosition({0.f, 1.f, -10.f});
    Wait(text->m_duration * 0.5f + kFrame);
    const glm::vec2 at = ScreenPoints::PivotOf(*rect);
    EXPECT_EQ(text->textField()->text(), "$40");
    EXPECT_NEAR(at.x, startX, 0.01f) << "x is kept from the start";
    EXPECT_NEAR(at.y, cam->WorldToScreenPoint(to).y, 0.01f);
}

TEST_F(TextEffectTest, NothingShowsWhenHiddenOrWithoutACamera) {
    texts->Hide();
    texts->Display(5, {0.f, 0.f, 0.f});
    texts->DisplayWorldUI(5, {0.f, 0.f, 0.f}, {1.f, 1.f, 0.f});
    texts->DisplayEmoji({0.f, 0.f, 0.f});
    EXPECT_TRUE(Showing().empty());
    // Still five: the refused calls took no text out of the pool.
    EXPECT_EQ(texts->pooledCount(), 5);

    // A controller that started without a camera shows nothing either.
    engine::World bare;
    // Frees the instance field from the fixture's controller, so the one in the bare world can
    // take it.
    TextEffectController::ResetInstanceField();
    auto* blind = TextEffectController::Create(bare);
    bare.Step(kFrame);
    blind->Display(5, {0.f, 0.f, 0.f});
    EXPECT_TRUE(bare.FindObjectsOfType<MoneyText>().empty());
    // The bare world ends with this test, and the static field must not go on naming its
    // controller.
    TextEffectController::ResetInstanceField();
}

TEST_F(TextEffectTest, AnEmojiRisesAfterItsDelayAndReturnsToThePool) {
    texts->DisplayEmoji({0.f, 0.f, 0.f});
    auto showing = Showing();
    ASSERT_EQ(showing.size(), 1u);
    // The delay is drawn from 0 to 0.5 s, so after this wait it is over whatever was drawn, and
    // the text can be read.
    Wait(0.5f + kFrame);
    const std::string shown = showing[0]->textField()->text();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The emoji is random, and the prefix is what the default ones share.
    EXPECT_EQ(shown.rfind("<sprite name=emoji_", 0), 0u) << shown;
    Wait(showing[0]->m_duration + kFrame);
    EXPECT_TRUE(Showing().empty());
    EXPECT_EQ(texts->pooledCount(), 5);
}

// The refusal messages of the currency and ad code reach the message line.
TEST_F(TextEffectTest, MessagesGoToTheMessageLine) {
    auto* line = HoveringTextCanvasController::Create(world);
    // DisplayMessage finds the line through Instance, so the checks below mean something only if
    // that is this line.
    ASSERT_EQ(HoveringTextCanvasController::Instance(), line);
    texts->DisplayMessage("Not Enough Money");
    EXPECT_EQ(texts->currentMessage(), "Not Enough Money");
    EXPECT_EQ(texts->messageCount(), 1);
    EXPECT_EQ(line->text()->text(), "Not Enough Money");
    EXPECT_EQ(line->shadow()->text(), "Not Enough Money");
    EXPECT_TRUE(line->parentCanvas()->enabled());
}

// The currencies at level 7 with the SDK running, and the scene's floating texts.
class RefusedPriceTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        // The stored level counts from 0, so 6 stands for level 7.
        VeskPrefAdapter::SetInt("level", 6);
        TextEffectController::ResetInstanceField();
        // Made without Create and without a camera: messages need neither a canvas nor pooled
        // texts.
        text = world->CreateGameObject("TextEffects")->AddComponent<TextEffectController>();
    }
    // Balances go into the preferences before the manager is made, so that it wakes with them.
    // Resetting the instance field lets it take the place of the previous case's manager.
    CurrencyManager* Wake(int money, int gold) {
        engine::PrefsStore::Instance().SetInt(CurrencyManager::MONEY_PREF, money);
        engine::PrefsStore::Instance().SetInt(CurrencyManager::GOLD_PREF, gold);
        CurrencyManager::ResetInstanceField();
        return world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    }

    TextEffectController* text = nullptr;
};

// A price the currencies refuse floats its message once; a paid one, or one of a kind no
// balance pays, floats nothing.
TEST_F(RefusedPriceTest, ARefusedPriceFloatsItsMessage) {
    struct Case {
        const char* text;
        int money, gold;
        const char* message;  // "" when nothing floats
    };
    // Prices read kind, underscore, amount. A balance equal to the price pays: 250 gold buys
    // gold_250 and 249 does not, even with 500 money beside it. The last three rows cannot be paid
    // from a balance, or name no amount, and must stay silent rather than count as refused.
    const Case cases[] = {
        {"gold_250", 0, 300, ""},
        {"Gold_250", 0, 250, ""},
        {"gold_250", 500, 249, "Not Enough Gold"},
        {"currency_100", 100, 0, ""},
        {"currency_100", 99, 1000, "Not Enough Money"},
        {"ad_3", 100, 100, ""},
        {"gem_5", 100, 100, ""},
        {"gold", 100, 100, ""},
    };
    for (const Case& c : cases) {
        CurrencyManager* m = Wake(c.money, c.gold);
        // The controller lives through all the cases, so its count keeps growing and only the
        // difference belongs to this one.
        const int messagesBefore = text->messageCount();
        m->TryBuy(Cost(c.text, "grid_7"), "grid_unlock");
        const bool refused = *c.message != '\0';
        EXPECT_EQ(text->messageCount() - messagesBefore, refused ? 1 : 0) << c.text;
        if (refused) {
            EXPECT_EQ(text->currentMessage(), c.message);
        }
        // The manager is destroyed and the world stepped before the next Wake, so two managers
        // never answer for the same balances.
        world->Step(0.01f);
        world->Destroy(&m->gameObject());
        world->Step(0.01f);
    }
}

// With two floating-text controllers in the scene, the one the scene hands out shows a
// refusal, once.
TEST_F(RefusedPriceTest, OnlyTheScenesInstanceFloatsARefusal) {
    auto* second = world->CreateGameObject("MoreTextEffects")->AddComponent<TextEffectController>();
    CurrencyManager* m = Wake(0, 0);
    m->TryBuy(Cost("gold_1", "x"), "shop");
    // Both controllers subscribe to the refusal. A sum of 1 says that only one showed it, and the
    // next line says which.
    EXPECT_EQ(text->messageCount() + second->messageCount(), 1);
    EXPECT_EQ(TextEffectController::Instance()->messageCount(), 1);
}

}  // namespace
