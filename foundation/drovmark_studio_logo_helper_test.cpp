/*
 * Builds a small scene with a camera, a canvas holding a logo image, and two publisher objects,
 * then enables the helper and reads back what it changed. Sprites are registered in memory, while
 * settings are written as a real file under a test folder that serves as the resource root. Both
 * must be in place before Enable, since the helper does its work during that call. Log lines are
 * captured as well and show which path was taken.
 */
#include "foundation/drovmark_studio_logo_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui_image.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

// Written out here instead of taken from DrovmarkBrandingDefaults, so a change to that default
// makes these tests fail.
const glm::vec4 kBranding{0.18823530f, 0.09411765f, 0.40392157f, 1.f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

class StudioLogoTest : public SdkTest {
protected:
    std::filesystem::path resources;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Image* logo = nullptr;
    engine::GameObject* quorvikA = nullptr;
    engine::GameObject* quorvikB = nullptr;

    void SetUp() override {
        SdkTest::SetUp();
        resources = dataDir / "resources";
        // Opening a file for writing does not create its folder, so WriteSettings depends on this.
        std::filesystem::create_directories(resources / "DrovmarkResources");
        engine::Resources::SetRoot(resources.string());
        // Registered assets are static; a logo left by another test would spoil the cases without
        // one.
        engine::Resources::ClearAssets();

        auto* cam = world->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        // Away from the origin, so a canvas placed relative to the camera would not pass for one
        // at world zero.
        cam->transform().SetPosition({0.f, 5.f, -10.f});
        camera = cam->AddComponent<engine::Camera>();

        auto* c = world->CreateGameObject("LogoCanvas");
        c->AddComponent<engine::RectTransform>();
        canvas = c->AddComponent<engine::Canvas>();
        auto* l = world->CreateGameObject("Logo", &c->transform());
        // The helper sets neither 15 nor 40, so a test can tell a kept x, a changed y and an
        // untouched logo apart.
        l->AddComponent<engine::RectTransform>()->SetAnchoredPosition({15.f, 40.f});
        logo = l->AddComponent<engine::Image>();
        quorvikA = world->CreateGameObject("QuorvikLogoA");
        quorvikB = world->CreateGameObject("QuorvikLogoB");
        logs.clear();
    }
    void TearDown() override {
        // The assets and the root outlive the fixture, so both are reset for the tests that
        // follow.
        engine::Resources::ClearAssets();
        engine::Resources::SetRoot("");
        SdkTest::TearDown();
    }

    void ShipLogo() {
        // An empty sprite is enough, because the helper only asks whether one is found.
        engine::Resources::RegisterAsset("DrovmarkResources/StudioLogo", std::make_shared<engine::Sprite>());
    }
    void WriteSettings(const std::string& text) {
        // The helper asks for the id without ".json". The temporary stream closes at the end of
        // this statement, so the text is on disk before the helper reads it.
        std::ofstream(resources / "DrovmarkResources" / "LogoEditorSettings.json") << text;
    }
    // A helper with the scene's references, enabled now.
    DrovmarkStudioLogoHelper* Enable(bool withCanvas = true, bool withImage = true) {
        auto* go = world->CreateGameObject("Branding");
        // Kept inactive while the references are filled in, so OnEnable does not run before they
        // are set.
        go->SetActive(false);
        auto* h = go->AddComponent<DrovmarkStudioLogoHelper>();
        if (withCanvas) h->canvas = canvas;
        if (withImage) h->logoImage = logo;
        // The null in the middle checks that an empty entry is skipped and the one after it is
        // still reached.
        h->quorvikLogo = {quorvikA, nullptr, quorvikB};
        go->SetActive(true);
        return h;
    }
    glm::vec4 Background() const {
        // Checked with the colour, since a camera set to draw a skybox would not show it.
        EXPECT_EQ(camera->clearFlags(), engine::Camera::ClearFlags::SolidColor);
        return camera->backgroundColor();
    }
    glm::vec2 LogoPosition() const { return logo->rectTransform()->anchoredPosition(); }
    int LogCount(const std::string& text) const {
        int n = 0;
        // DrovmarkLog puts the filter name in angle brackets before the text, so the whole line is
        // compared with that prefix.
        for (auto& e : logs)
            if (e.message == "<DrovmarkStudioLogoHelper> " + text) ++n;
        return n;
    }
    int ErrorsStartingWith(const std::string& text) const {
        int n = 0;
        // rfind with position 0 can match only at the start, so the parser's own message after the
        // prefix may be anything.
        for (auto& e : logs)
            if (e.type == engine::LogType::Error && e.message.rfind("<DrovmarkStudioLogoHelper> " + text, 0) == 0) ++n;
        return n;
    }
};

TEST_F(StudioLogoTest, SettingsDecideTheBranding) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no settings file
        bool quorvik;
        glm::vec4 background;
        bool parseError;
    };
    // Missing, blank and null text give the defaults silently, while cut-off JSON and a string in
    // place of a bool give them with one error. With the logo off, the colour comes from the text,
    // or stays the branding colour when the text has none.
    const Case cases[] = {
        {"no settings", std::nullopt, true, kBranding, false},
        {"blank", " \n\t", true, kBranding, false},
        {"null", "null", true, kBranding, false},
        {"unreadable", "{\"isQuorvikLogoEnabled\": fals", true, kBranding, true},
        {"wrong type", "{\"isQuorvikLogoEnabled\": \"no\"}", true, kBranding, true},
        {"off, white", R"({"isQuorvikLogoEnabled":false,"backgroundColor":{"r":1,"g":1,"b":1,"a":1}})", false, kWhite,
         false},
        {"off, no colour", R"({"isQuorvikLogoEnabled":false})", false, kBranding, false},
        // The branding colour wins while the publisher's logo shows.
        {"on, white", R"({"isQuorvikLogoEnabled":true,"backgroundColor":{"r":1,"g":1,"b":1,"a":1}})", true, kBranding,
         false},
    };
    ShipLogo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file; removing one that does not exist is no error.
        std::filesystem::remove(resources / "DrovmarkResources" / "LogoEditorSettings.json");
        if (c.text) WriteSettings(*c.text);
        // Set to the opposite of what is expected, so a helper that did nothing would fail.
        quorvikA->SetActive(!c.quorvik);
        quorvikB->SetActive(!c.quorvik);
        logs.clear();

        auto* helper = Enable();
        EXPECT_EQ(quorvikA->activeSelf(), c.quorvik);
        EXPECT_EQ(quorvikB->activeSelf(), c.quorvik);
        EXPECT_EQ(Background(), c.background);
        EXPECT_EQ(LogoPosition(), glm::vec2(15.f, c.quorvik ? -60.f : 0.f)) << "only y moves";
        EXPECT_EQ(ErrorsStartingWith("Failed to parse LogoEditorSettings: "), c.parseError ? 1 : 0);
        // Removes this case's helper, so that one helper is present at a time.
        world->Destroy(&helper->gameObject());
        world->Step(0.01f);
    }
}

TEST_F(StudioLogoTest, AShippedLogoIsShownOnTheCameraCanvas) {
    ShipLogo();
    // Starts hidden, so the check below shows that the helper turned it on.
    canvas->SetEnabled(false);
    Enable();
    EXPECT_EQ(logo->sprite(), "DrovmarkResources/StudioLogo");
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(canvas->transform().parent(), &camera->transform());
    // This is the world position: under a camera at 0, 5, -10 the canvas still reads zero because
    // SetParent kept its place.
    EXPECT_EQ(canvas->transform().position(), glm::vec3(0.f));
    EXPECT_EQ(canvas->transform().localScale(), glm::vec3(0.1f));
    EXPECT_EQ(canvas->GetComponent<engine::RectTransform>()->sizeDelta(), glm::vec2(1.f));
    EXPECT_EQ(LogCount("StudioLogo loaded. Applying branding from LogoEditorSettings."), 1);
}

TEST_F(StudioLogoTest, WithoutALogoTheCanvasHidesAndTheBrandingStillApplies) {
    WriteSettings(R"({"isQuorvikLogoEnabled":false,"backgroundColor":{"r":1,"g":1,"b":1,"a":1}})");
    // No sprite is registered here, so ShowStudioLogo returns before it sets the image or the
    // parent, and ApplyBranding still uses the white background from the file.
    Enable();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(logo->sprite(), "");
    EXPECT_EQ(canvas->transform().parent(), nullptr);
    EXPECT_EQ(Background(), kWhite);
    EXPECT_FALSE(quorvikA->activeSelf());
    EXPECT_EQ(LogoPosition(), glm::vec2(15.f, 0.f));
}

TEST_F(StudioLogoTest, MissingReferencesStopEverything) {
    ShipLogo();
    // Canvas missing, image missing, and both missing; the last still logs one error, because a
    // single check covers the two.
    for (auto [withCanvas, withImage] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
        SCOPED_TRACE(testing::Message() << withCanvas << withImage);
        logs.clear();
        // The default settings would switch this object on, so it staying off shows that
        // ApplyBranding did not run.
        quorvikA->SetActive(false);
        Enable(withCanvas, withImage);
        EXPECT_EQ(ErrorsStartingWith("Canvas or logoImage reference is missing."), 1);
        // Still the skybox mode, where ApplyBranding would have set a solid colour.
        EXPECT_EQ(camera->clearFlags(), engine::Camera::ClearFlags::Skybox);
        EXPECT_FALSE(quorvikA->activeSelf());
        EXPECT_EQ(LogoPosition(), glm::vec2(15.f, 40.f));
        EXPECT_EQ(logo->sprite(), "");
    }
}

TEST_F(StudioLogoTest, NoMainCameraOrNoPublisherLogoIsLoggedAndSkipped) {
    ShipLogo();
    // The camera component goes with its object, so this test must not call Background(), which
    // reads it.
    world->Destroy(&camera->gameObject());
    world->Step(0.01f);
    quorvikA->SetActive(false);
    // Built by hand because Enable() fills quorvikLogo, and this test needs it empty.
    auto* go = world->CreateGameObject("Branding");
    go->SetActive(false);
    auto* h = go->AddComponent<DrovmarkStudioLogoHelper>();
    h->canvas = canvas;
    h->logoImage = logo;
    go->SetActive(true);

    EXPECT_EQ(LogCount("Main camera not found. Background colour not applied."), 1);
    EXPECT_EQ(LogCount("quorvikLogo list is empty."), 1);
    // The default settings have the publisher's logo on, so the studio logo moves down even
    // without a camera or any publisher objects.
    EXPECT_EQ(LogoPosition(), glm::vec2(15.f, -60.f));
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FALSE(quorvikA->activeSelf()) << "not in the list";
}

// It brands on every enable, so settings read later are picked up.
TEST_F(StudioLogoTest, EveryEnableAppliesTheBrandingAgain) {
    ShipLogo();
    // There is no settings file yet, so the defaults show the publisher's logo.
    auto* helper = Enable();
    EXPECT_TRUE(quorvikA->activeSelf());
    WriteSettings(R"({"isQuorvikLogoEnabled":false})");
    EXPECT_TRUE(quorvikA->activeSelf()) << "nothing happens while enabled";
    // Only the second of these calls brands again: it runs OnEnable, which loads the new file.
    helper->SetEnabled(false);
    helper->SetEnabled(true);
    EXPECT_FALSE(quorvikA->activeSelf());
    EXPECT_EQ(LogoPosition(), glm::vec2(15.f, 0.f));
}

}  // namespace
