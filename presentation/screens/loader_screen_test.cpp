/*
 * Builds the loader in a test world, steps it one frame and checks what is really drawn and where.
 * The helpers read the raycaster's draw order for visible texts and names, and screen rects for
 * layout. Registered assets are shared state, so the fixture clears them on both sides of a test,
 * which keeps a studio logo from one test out of the others.
 */
#include "presentation/screens/loader_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui_image.h"
#include "engine/ui_raycaster.h"
#include "engine/ui_text.h"
#include "foundation/drovmark_studio_logo_helper.h"
#include "foundation/sdk/drovmark_consent_pop_up.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

class LoaderScreenTest : public SdkTest {
protected:
    void SetUp() override {
        // The base goes first because the data directory used below belongs to it.
        SdkTest::SetUp();
        // No settings text: the default branding.
        engine::Resources::SetRoot(dataDir.string());
        engine::Resources::ClearAssets();
    }
    void TearDown() override {
        // Undone before the base's own teardown, in the reverse of the set-up.
        engine::Resources::ClearAssets();
        engine::Resources::SetRoot("");
        SdkTest::TearDown();
    }
    // Texts come out in draw order, from back to front, and hidden ones are left out.
    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> out;
        for (engine::Graphic* g : engine::UiRaycaster::DrawOrder(*world))
            if (auto* t = dynamic_cast<engine::Text*>(g)) out.push_back(t->text());
        return out;
    }
    engine::Rect RectOf(const std::string& name) const {
        // The object must exist, since its rect is read straight away.
        return world->FindByName(name, true)->GetComponent<engine::RectTransform>()->GetScreenRect();
    }
    bool Drawn(const std::string& name) const {
        for (engine::Graphic* g : engine::UiRaycaster::DrawOrder(*world))
            if (g->gameObject().name() == name) return true;
        return false;
    }
};

TEST_F(LoaderScreenTest, WithoutAStudioLogoThePublishersLogoAndALoadingLineShowOnTheBrandingColour) {
    LoaderScreen::Build(*world);
    // One frame lets the helper apply its branding before anything is checked.
    world->Step(1.f / 60.f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->clearFlags(), engine::Camera::ClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), DrovmarkBrandingDefaults::QuorvikBackgroundColor.ToVec4());
    const std::vector<std::string> texts = DrawnTexts();
    // The whole list is compared, so an extra text or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(texts, (std::vector<std::string>{LoaderScreen::PublisherName, LoaderScreen::LoadingText}));
    EXPECT_FALSE(Drawn("StudioLogo"));
}

TEST_F(LoaderScreenTest, AShippedStudioLogoShowsBelowThePublishersLogo) {
    // Registered before Build, so the helper can find it when it is switched on. A sprite without
    // content is enough, as only its presence matters here.
    engine::Resources::RegisterAsset(DrovmarkStudioLogoHelper::StudioLogoResource, std::make_shared<engine::Sprite>());
    LoaderScreen::Build(*world);
    world->Step(1.f / 60.f);
    ASSERT_TRUE(Drawn("StudioLogo"));
    ASSERT_TRUE(Drawn("QuorvikLogo"));
    const engine::Rect studio = RectOf("StudioLogo");
    const engine::Rect publisher = RectOf("QuorvikLogo");
    const engine::Rect loading = RectOf("LoadingText");
    // Screen y grows upwards, so a top edge at or under the other's bottom edge means no overlap;
    // touching is allowed.
    EXPECT_LE(studio.max().y, publisher.y) << "the studio's logo overlaps the publisher's";
    EXPECT_LE(loading.max().y, studio.y) << "the loading line overlaps the studio's logo";
}

// Asked for, the consent pop-up shows over the loader what the player answers: its text
// and the accept button, inside its panel and on the screen; until then nothing of it draws.
TEST_F(LoaderScreenTest, TheConsentPopUpShowsItsTextAndAcceptButtonOnItsPanelOnlyWhenAsked) {
    LoaderScreen::Build(*world);
    DrovmarkConsentPopUp* popUp = LoaderScreen::BuildConsentPopUp(*world);
    world->Step(1.f / 60.f);
    // Checked after a frame, so this shows that the pop-up stays hidden by itself and not merely
    // that nothing has run yet.
    EXPECT_FALSE(Drawn("ConsentPanel"));
    EXPECT_FALSE(Drawn("AcceptButton"));

    popUp->Show(true, {});
    world->Step(1.f / 60.f);
    const std::vector<std::string> texts = DrawnTexts();
    for (const char* text : {LoaderScreen::ConsentTitle, LoaderScreen::ConsentText, LoaderScreen::ConsentAcceptLabel})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // The dim is as large as the reference screen, so it serves as the screen's bounds.
    const engine::Rect screen = RectOf("ConsentDim");
    const engine::Rect panel = RectOf("ConsentPanel");
    auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.max().x <= outer.max().x &&
               inner.max().y <= outer.max().y;
    };
    EXPECT_TRUE(inside(panel, screen));
    for (const char* part : {"ConsentTitle", "ConsentText", "AcceptButton"}) EXPECT_TRUE(inside(RectOf(part), panel)) << part;
    // Together with the next check this fixes the order from the bottom up: button, text, title.
    EXPECT_LE(RectOf("AcceptButton").max().y, RectOf("ConsentText").y) << "the button overlaps the text";
    EXPECT_LE(RectOf("ConsentText").max().y, RectOf("ConsentTitle").y) << "the text overlaps the title";
}

}  // namespace
