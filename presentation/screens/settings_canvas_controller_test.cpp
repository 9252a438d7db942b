/*
 * Drives the settings screen by tapping its built objects and checks what follows: events, stored
 * values, texts, sprites, painted colours, layout and clicks. The fixture builds the screens anew
 * for each test with every switch on. Waits after opening and closing let the screen's change
 * finish before its canvas is checked.
 */
#include "presentation/screens/settings_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sprite.h"
#include "foundation/settings_manager.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/settings_button_canvas.h"
#include "presentation/sound_manager.h"

namespace {

// What the window paints for an image: its colour under its sprite's tint.
glm::vec4 Painted(const engine::Image& image) {
    // An unknown sprite or one without a tint multiplies by white, which leaves the image's own
    // colour.
    const engine::Sprite* sprite = engine::Sprites::Find(image.sprite());
    return image.color() * (sprite && sprite->tint ? *sprite->tint : glm::vec4(1.f));
}

class SettingsTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        // Both screens are singletons; the old instances must be cleared before the build, so that
        // Instance gives this test's screen.
        SettingsCanvasController::ResetInstanceField();
        SettingsButtonCanvas::ResetInstanceField();
        SettingsManager::InitializeValue();  // every switch on: nothing stored yet
        HudScreens::BuildSettings(*world, root->transform());
        settings = SettingsCanvasController::Instance();
        world->Step(kFrame);  // the button's screen shows itself
        Wait(0.4f);
    }
    // The name must exist, since the result is dereferenced unchecked.
    engine::GameObject& Find(const std::string& name) const { return *world->FindByName(name, true); }
    bool Shown() const { return settings->GetComponent<engine::Canvas>()->enabled(); }
    void OpenSettings() {
        Tap(Find("SettingsButton"));
        Wait(0.4f);
    }

    SettingsCanvasController* settings = nullptr;
};

TEST_F(SettingsTest, TheSettingsButtonOpensTheScreenWithVersionAndSwitchesAndCloseHidesIt) {
    // Set before opening, because the text is written during Show.
    engine::Application::SetVersion("2.4.1");
    // Makes sure that the tap is what opens the screen.
    ASSERT_FALSE(Shown());
    OpenSettings();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(settings->SettingsText->text(), "v2.4.1");
    // A switch's text object carries the button's name plus "Label", as in "HapticButtonLabel".
    for (const char* name : {"HapticButton", "SoundButton", "MusicButton"})
        EXPECT_EQ(Find(std::string(name) + "Label").GetComponent<engine::Text>()->text(), "On") << name;

    Tap(Find("SettingsCloseButton"));
    Wait(0.4f);
    EXPECT_FALSE(Shown());
}

TEST_F(SettingsTest, EachSwitchSendsItsEventThenFlipsItsStoredValueAndLook) {
    // One row per switch. The state is a pointer to the live setting, so it can be read again
    // after every tap.
    struct Case {
        const char* group;  // object names start with it
        const char* pref;
        bool* state;
        const char* offEvent;
        const char* onEvent;
    };
    const Case cases[] = {
        {"Haptic", SettingsManager::Haptic, &SettingsManager::HapticOn, "toggle_taptic_false", "toggle_taptic_true"},
        {"Sound", SettingsManager::Sound, &SettingsManager::SoundOn, "toggle_sound_false", "toggle_sound_true"},
        {"Music", SettingsManager::Music, &SettingsManager::MusicOn, "toggle_music_false", "toggle_music_true"},
    };
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // "Haptic" becomes "settings_haptic", to which the checks add "_off" or "_on" for the
        // icon's sprite.
        std::string spriteBase = std::string("settings_") + c.group;
        for (auto& ch : spriteBase) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        engine::GameObject& button = Find(std::string(c.group) + "Button");
        auto* label = Find(std::string(c.group) + "ButtonLabel").GetComponent<engine::Text>();
        auto* icon = Find(std::string(c.group) + "Icon").GetComponent<engine::Image>();
        auto* background = button.GetComponent<engine::Image>();

        // Cleared before each tap, so the comparison proves that the tap sent this one event and
        // no other.
        events.clear();
        Tap(button);
        EXPECT_EQ(events, std::vector<std::string>{c.offEvent});
        EXPECT_FALSE(*c.state);
        // The fallback is the opposite of the expected value, so a value that was never stored
        // fails; the check after the second tap uses 0 for the same reason.
        EXPECT_EQ(VeskPrefAdapter::GetInt(c.pref, 1), 0);
        EXPECT_EQ(label->text(), "Off");
        EXPECT_EQ(icon->sprite(), spriteBase + "_off");
        EXPECT_EQ(background->sprite(), settings->OffButtonSprite);
        const glm::vec4 off = Painted(*background);
        // Green minus red tells the two looks apart: in a grey the channels lie close together, in
        // a green they are far apart.
        EXPECT_LT(off.g - off.r, 0.1f) << "an off switch is painted grey, not green";
        EXPECT_LT(Painted(*icon).r, 0.9f) << "an off switch's icon is dimmed";

        // The second tap checks the way back and leaves the switch on again for the next row.
        events.clear();
        Tap(button);
        EXPECT_EQ(events, std::vector<std::string>{c.onEvent});
        EXPECT_TRUE(*c.state);
        EXPECT_EQ(VeskPrefAdapter::GetInt(c.pref, 0), 1);
        EXPECT_EQ(label->text(), "On");
        EXPECT_EQ(icon->sprite(), spriteBase + "_on");
        EXPECT_EQ(background->sprite(), settings->OnButtonSprite);
        const glm::vec4 on = Painted(*background);
        EXPECT_GT(on.g - on.r, 0.3f) << "an on switch is painted green";
        EXPECT_FLOAT_EQ(Painted(*icon).r, 1.f);
    }
}

TEST_F(SettingsTest, EveryShowReadsTheSwitchesAgain) {
    OpenSettings();
    Tap(Find("SettingsCloseButton"));
    Wait(0.4f);
    // Changed behind the closed screen, so only a fresh read on opening can show "Off".
    SettingsManager::ActivateMusic(false);
    OpenSettings();
    EXPECT_EQ(Find("MusicButtonLabel").GetComponent<engine::Text>()->text(), "Off");
    events.clear();
    Tap(Find("MusicButton"));
    // A flip from a remembered "on" would have sent toggle_music_false here.
    EXPECT_EQ(events, std::vector<std::string>{"toggle_music_true"}) << "the flip starts from the stored value";
    EXPECT_TRUE(SettingsManager::MusicOn);
}

// The comparisons are strict, so rects that merely touch do not overlap: 0 to 10 and 10 to 20
// share an edge and pass.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

TEST_F(SettingsTest, EachSwitchShowsIconCaptionAndButtonSideBySideInsideThePanel) {
    OpenSettings();
    // Screen rects put the panel and the parts into the same coordinates, whatever their parents
    // are.
    const engine::Rect panel = Find("SettingsPanel").GetComponent<engine::RectTransform>()->GetScreenRect();
    for (const char* name : {"Haptic", "Sound", "Music"}) {
        SCOPED_TRACE(name);
        const std::string n = name;
        const engine::Rect parts[] = {Find(n + "Icon").GetComponent<engine::RectTransform>()->GetScreenRect(),
                                      Find(n + "Caption").GetComponent<engine::RectTransform>()->GetScreenRect(),
                                      Find(n + "Button").GetComponent<engine::RectTransform>()->GetScreenRect()};
        for (int i = 0; i < 3; ++i) {
            // Only the left and right edges are held against the panel; the height is not checked.
            EXPECT_TRUE(panel.x <= parts[i].x && parts[i].max().x <= panel.max().x) << "part " << i;
            // Starting at i + 1 takes each pair once: 0 with 1, 0 with 2, then 1 with 2.
            for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(Overlap(parts[i], parts[j])) << "parts " << i << " and " << j;
        }
        // The caption starts where its box starts, after the icon.
        EXPECT_NE(Find(n + "Caption").GetComponent<engine::Text>()->alignment(), engine::TextAlignment::MiddleCenter);
    }
}

// The screen clicks when it opens and after every switch: turning sound off is silent, since
// the click comes after the switch changed; turning it back on clicks.
TEST_F(SettingsTest, TheScreenClicksWhenItOpensAndAfterEachSwitch) {
    // The remote value is set before the sound manager is created, so it is there from the
    // manager's first frame.
    SetVersionedRemote("sound_enable", "true");
    auto* sound = world->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    world->Step(kFrame);
    OpenSettings();
    // The later counts build on this single click, so the test stops here if it is wrong.
    ASSERT_EQ(sound->played().size(), 1u) << "opening";
    Tap(Find("SoundButton"));
    EXPECT_FALSE(SettingsManager::SoundOn);
    EXPECT_EQ(sound->played().size(), 1u) << "the click after turning sound off is silent";
    Tap(Find("SoundButton"));
    Tap(Find("HapticButton"));
    // One click for opening, one for sound coming back on and one for the haptic switch; turning
    // sound off added none.
    EXPECT_EQ(sound->played().size(), 3u);
    for (const auto& p : sound->played()) EXPECT_EQ(p.type, SoundManager::AudioType::Button);
}

}  // namespace
