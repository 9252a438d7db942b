/*
 * Builds the top bar, the success screen and the settings screens as trees of rects, images, texts
 * and buttons. Each screen starts from a hidden root with a sorting order, gets its children, and
 * only then its controller component, which is handed the finished parts through setters or public
 * fields. Positions are centres relative to the parent, so moving a holder moves everything in it.
 * Object names double as lookup keys and, for the switches, as the source of sprite names, so
 * renaming a part has effects beyond this code. The sorting orders stack the roots: top bar 1,
 * settings button 2, success 10, settings 20.
 */
#include "presentation/screens/hud_screen_builder.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/level_objective_component.h"
#include "presentation/multiplier_bar.h"
#include "presentation/screen_parts.h"
#include "presentation/screens/level_goal_component.h"
#include "presentation/screens/settings_button_canvas.h"
#include "presentation/screens/settings_canvas_controller.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"

namespace HudScreens {

namespace {

using ScreenParts::AddButton;
using ScreenParts::AddImage;
using ScreenParts::AddRect;
using ScreenParts::AddText;

// The alpha lets the scene show faintly through the settings panel; the top bar takes only the rgb
// part and sets its own alpha of 1.
const glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.85f};
const glm::vec4 kDim{0.f, 0.f, 0.f, 0.7f};
const glm::vec4 kMoney{0.35f, 0.8f, 0.3f, 1.f};
const glm::vec4 kGold{1.f, 0.8f, 0.15f, 1.f};
const glm::vec4 kGreen{0.2f, 0.7f, 0.25f, 1.f};
const glm::vec4 kBlue{0.2f, 0.5f, 0.9f, 1.f};
const glm::vec4 kGrey{0.45f, 0.45f, 0.5f, 1.f};
const glm::vec4 kRed{0.9f, 0.2f, 0.2f, 1.f};
const glm::vec4 kWhite{1.f};

// A stretched rect filling its parent, for groups that only hold other parts.
engine::RectTransform* AddFill(engine::World& world, engine::Transform& parent, const std::string& name) {
    auto* rect = AddRect(world, parent, name, {0.f, 0.f}, {0.f, 0.f});
    rect->StretchToParent();
    return rect;
}

// Returns the holder and hands the icon back through the reference, because the top bar controller
// takes both separately. The name does two jobs: it prefixes the children ("MoneyIcon",
// "MoneyText") and picks the sprite, where exactly "Money" gives icon_money and anything else
// gives icon_gold.
engine::GameObject* Balance(engine::World& world, engine::Transform& bar, const std::string& name, float x,
                            glm::vec4 colour, engine::RectTransform*& icon) {
    // At x = -360 and 320 wide the money holder spans -520 to -200, which leaves 20 units before
    // the level text, spanning -180 to 180. Widening either means moving the other.
    auto* holder = AddRect(world, bar, name, {x, 880.f}, {320.f, 110.f});
    icon = AddImage(world, holder->transform(), name + "Icon", {-110.f, 0.f}, {93.f, 93.f}, colour,
                    name == "Money" ? "icon_money" : "icon_gold")
               ->rectTransform();
    AddText(world, holder->transform(), name + "Text", {50.f, 0.f}, {200.f, 90.f}, "0", 56);
    return &holder->gameObject();
}

// A reward amount after its currency's icon, the icon the top bar shows with the balance.
engine::Text* Amount(engine::World& world, engine::Transform& parent, const std::string& name, float y,
                     glm::vec4 colour, const std::string& sprite) {
    AddImage(world, parent, name + "Icon", {-90.f, y}, {76.f, 76.f}, colour, sprite)->SetRaycastTarget(false);
    // The text spans 170 - 220 = -50 to 390 and is left-aligned, so digits begin 2 units after the
    // icon's right edge at -90 + 38 = -52, however long the amount is. It stays empty until the
    // screen's controller fills it.
    engine::Text* amount = AddText(world, parent, name + "Text", {170.f, y}, {440.f, 90.f}, "", 60);
    amount->SetAlignment(engine::TextAlignment::MiddleLeft);
    return amount;
}

}  // namespace

TopBarCanvasController* BuildTopBar(engine::World& world, engine::Transform& canvasRoot) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, canvasRoot, "TopBarCanvas", 1);
    auto& t = go->transform();
    // Opaque: the lane's far captions pass under the bar and must not show through its texts.
    AddImage(world, t, "TopBarPanel", {0.f, 880.f}, {1080.f, 160.f}, glm::vec4(glm::vec3(kPanel), 1.f));

    engine::RectTransform* moneyIcon = nullptr;
    engine::RectTransform* goldIcon = nullptr;
    engine::GameObject* money = Balance(world, t, "Money", -360.f, kMoney, moneyIcon);
    engine::GameObject* gold = Balance(world, t, "Gold", 360.f, kGold, goldIcon);
    engine::Text* level = AddText(world, t, "LevelText", {0.f, 880.f}, {360.f, 100.f}, "LEVEL 1", 60);

    auto* goalRect = AddRect(world, t, "LevelGoal", {0.f, 770.f}, {300.f, 90.f});
    auto* goal = goalRect->gameObject().AddComponent<LevelGoalComponent>();
    std::vector<LevelObjectiveComponent*> slots;
    for (int i = 0; i < GoalSlots; ++i) {
        // Three slots land at x = -95, 0 and 95, 15 units apart and inside the 300-wide holder.
        // The "- 1" centres the row for three slots only, so a change to GoalSlots needs a new
        // offset and perhaps a wider holder.
        engine::Image* icon = AddImage(world, goalRect->transform(), "GoalIcon" + std::to_string(i),
                                       {(static_cast<float>(i) - 1.f) * 95.f, 0.f}, {80.f, 80.f}, kGold, "icon_chest");
        // The tick is a child of the icon, so it moves and hides with it. It starts inactive and
        // is handed to the slot, which then has the object to switch on.
        engine::Image* check =
            AddImage(world, icon->transform(), "GoalCheck", {22.f, -22.f}, {40.f, 40.f}, kGreen, "icon_tick");
        check->gameObject().SetActive(false);
        auto* slot = icon->gameObject().AddComponent<LevelObjectiveComponent>();
        slot->SetCheckIcon(&check->gameObject());
        slots.push_back(slot);
    }
    goal->SetObjectiveList(slots);

    engine::Button* challenge = AddButton(world, t, "ChallengeButton", {430.f, 720.f}, {180.f, 110.f}, "CHALLENGE", kBlue);
    // The badge spans 53 to 97 across and 23 to 67 up, overhanging the button's top right corner
    // at (90, 55). Without the raycast switched off it would take taps meant for the button. Badge
    // and button are deactivated separately, so activating the button does not bring up the badge.
    engine::Image* alert = AddImage(world, challenge->transform(), "ChallengeAlert", {75.f, 45.f}, {44.f, 44.f}, kRed);
    alert->SetRaycastTarget(false);
    alert->gameObject().SetActive(false);
    challenge->gameObject().SetActive(false);

    auto* bar = go->AddComponent<TopBarCanvasController>();
    bar->SetBalanceIcons(moneyIcon, goldIcon);
    bar->SetBalanceObjects(money, gold);
    bar->SetLevelText(level);
    bar->SetLevelGoalComponent(goal);
    bar->SetChallengeButton(&challenge->gameObject());
    bar->SetChallengeAlert(alert);
    return bar;
}

// Puts two components on one object: the manager that holds the segments, and the mini game that
// gets that manager and the indicator. The segments must be complete before the mini game is wired
// up.
LevelEndMiniGameManager* BuildMultiplierBar(engine::World& world, engine::Transform& parent, glm::vec2 pos) {
    auto* barRect = AddRect(world, parent, "MultiplierBar", pos, {950.f, 220.f});
    auto& b = barRect->transform();
    auto* segments = barRect->gameObject().AddComponent<WinUiMultiplierManager>();
    std::vector<WinUiMultiplierController*> controllers;
    // Left to right under an indicator swinging from +45 to -45 degrees: 18 degrees each,
    // the outer two reaching past the ends so the turning points are never between segments.
    for (int i = 0; i < MultiplierSegments; ++i) {
        const std::string name = "Segment" + std::to_string(i);
        // Cells sit 185 apart and are 180 wide, leaving gaps of 5; the row runs from -460 to 460
        // inside the 950-wide bar. The "- 2" centres five cells only.
        engine::Image* cell = AddImage(world, b, name, {(static_cast<float>(i) - 2.f) * 185.f, 40.f}, {180.f, 110.f},
                                       i % 2 ? kBlue : kGreen);
        cell->SetRaycastTarget(false);
        engine::Text* label = AddText(world, cell->transform(), name + "Text", {0.f, 0.f}, {180.f, 110.f}, "", 52);
        auto* segment = cell->gameObject().AddComponent<WinUiMultiplierController>();
        segment->SetText(label);
        // The larger angle comes first in each range. Segment 0 gets {90, 27}, then {27, 9}, {9,
        // -9}, {-9, -27}, and segment 4 gets {-27, -90}. Neighbours share a bound, so there is no
        // gap between them. The 18 is the 90 degree swing divided by five segments and has to
        // change with MultiplierSegments.
        const float upper = 45.f - 18.f * static_cast<float>(i);
        const float lower = upper - 18.f;
        segment->ActiveSpace = {i == 0 ? 90.f : upper, i == MultiplierSegments - 1 ? -90.f : lower};
        controllers.push_back(segment);
    }
    segments->SetControllers(controllers);
    // Runs after the loop, when every segment already has its label and range and the manager has
    // the whole list.
    segments->InitializeControllers();
    // Reaches from -140 up to 20, so its tip overlaps the cells, whose lower edge is at -15.
    engine::Image* indicator = AddImage(world, b, "Indicator", {0.f, -60.f}, {16.f, 160.f}, kRed);
    indicator->SetRaycastTarget(false);
    auto* bar = barRect->gameObject().AddComponent<LevelEndMiniGameManager>();
    bar->SetIndicator(&indicator->transform());
    bar->SetMultiplierManager(segments);
    return bar;
}

SuccessCanvasController* BuildSuccess(engine::World& world, engine::Transform& canvasRoot) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, canvasRoot, "SuccessCanvas", 10);
    AddImage(world, go->transform(), "SuccessDim", {0.f, 0.f}, {1080.f, 1920.f}, kDim);
    auto* content = AddFill(world, go->transform(), "SuccessContainer");
    // The group sits on the container and not on the screen's root, so whatever is done to the
    // group leaves the dim behind it untouched. Parts that should follow the group must go under
    // the container.
    auto* container = content->gameObject().AddComponent<engine::CanvasGroup>();
    auto& t = content->transform();

    AddText(world, t, "SuccessTitle", {0.f, 620.f}, {900.f, 140.f}, "LEVEL COMPLETED!", 80);

    auto* unlock = AddRect(world, t, "UnlockProgress", {0.f, 330.f}, {600.f, 400.f});
    auto& u = unlock->transform();
    engine::Image* shadow = AddImage(world, u, "VehicleShadow", {0.f, 40.f}, {360.f, 220.f}, kGrey);
    // Same place and size as the grey shadow and added after it, so a partial horizontal fill
    // shows the picture over the shadow. The fill amount is left to the controller.
    engine::Image* picture = AddImage(world, u, "VehicleImage", {0.f, 40.f}, {360.f, 220.f}, kWhite);
    picture->SetType(engine::Image::Type::Filled);
    picture->SetFillMethod(engine::Image::FillMethod::Horizontal);
    picture->SetRaycastTarget(false);
    shadow->SetRaycastTarget(false);
    engine::Text* progress = AddText(world, u, "VehicleProgressText", {0.f, -140.f}, {600.f, 120.f}, "", 48);

    LevelEndMiniGameManager* bar = BuildMultiplierBar(world, t, {0.f, -20.f});

    engine::Text* moneyText = Amount(world, t, "SuccessMoney", -220.f, kMoney, "icon_money");
    engine::Text* goldText = Amount(world, t, "SuccessGold", -310.f, kGold, "icon_gold");

    engine::Button* rewarded =
        AddButton(world, t, "SuccessRewardedButton", {0.f, -480.f}, {640.f, 150.f}, "CLAIM X2", kGreen);
    // AddButton returns only the button, so its caption is looked up among the children; the
    // controller gets it as the text that shows the multiplier.
    auto* multiplierText = rewarded->gameObject().GetComponentInChildren<engine::Text>(true);
    engine::Button* plain = AddButton(world, t, "SuccessClaimButton", {0.f, -680.f}, {420.f, 110.f}, "CLAIM", kGrey);
    // Starts inactive, and nothing in this builder turns it on; the controller receives it as
    // loseItButton.
    plain->gameObject().SetActive(false);

    auto* screen = go->AddComponent<SuccessCanvasController>();
    SuccessCanvasController::Parts parts;
    parts.miniGame = bar;
    auto* rewardedButton = rewarded->gameObject().AddComponent<VeskRewardedButton>();
    rewardedButton->m_button = rewarded;
    parts.rewardedButton = rewardedButton;
    parts.multiplierText = multiplierText;
    parts.loseItButton = plain;
    parts.vehicleProgressText = progress;
    parts.vehicleShadowImage = shadow;
    parts.vehicleImage = picture;
    parts.moneyText = moneyText;
    parts.goldText = goldText;
    // The parent of shadow, picture and progress text, so the whole unlock block can be switched
    // through one object.
    parts.unlockObjectParent = &unlock->gameObject();
    parts.container = container;
    screen->SetParts(parts);
    return screen;
}

namespace {

// The name gives object names and sprite keys, while the caption is only what the player reads:
// "Haptic" makes "HapticButton" and "settings_haptic_on" but shows "Vibration".
SettingsButtonGroup* Switch(engine::World& world, engine::Transform& panel, const std::string& name,
                            const std::string& caption, float y) {
    // Icon, caption and switch side by side, the caption starting after the icon.
    engine::Image* icon = AddImage(world, panel, name + "Icon", {-330.f, y}, {90.f, 90.f}, kWhite);
    icon->SetRaycastTarget(false);
    AddText(world, panel, name + "Caption", {-100.f, y}, {320.f, 100.f}, caption, 52)
        ->SetAlignment(engine::TextAlignment::MiddleLeft);
    // White under the state's sprite, whose tint tells on from off.
    engine::Button* button = AddButton(world, panel, name + "Button", {220.f, y}, {240.f, 110.f}, "On", kWhite);
    auto* group = button->gameObject().AddComponent<SettingsButtonGroup>();
    group->Button = button;
    // The image is on the button's own object, the text on a child, hence the two different
    // lookups.
    group->ButtonImage = button->gameObject().GetComponent<engine::Image>();
    group->Icon = icon;
    group->ButtonText = button->gameObject().GetComponentInChildren<engine::Text>(true);
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    group->OnSprite = "settings_" + lower + "_on";
    group->OffSprite = "settings_" + lower + "_off";
    // The two states of the icon differ by tint, white for on and grey for off, under names of
    // their own for each switch.
    engine::Sprites::Register(group->OnSprite, {group->OnSprite, kWhite, {}});
    engine::Sprites::Register(group->OffSprite, {group->OffSprite, kGrey, {}});
    return group;
}

}  // namespace

SettingsButtonCanvas* BuildSettings(engine::World& world, engine::Transform& canvasRoot) {
    engine::GameObject* settingsGo = ScreenParts::HiddenScreenObject(world, canvasRoot, "SettingsCanvas", 20);
    auto& s = settingsGo->transform();
    AddImage(world, s, "SettingsDim", {0.f, 0.f}, {1080.f, 1920.f}, kDim);
    AddImage(world, s, "SettingsPanel", {0.f, 0.f}, {820.f, 1000.f}, kPanel);
    AddText(world, s, "SettingsTitle", {0.f, 400.f}, {600.f, 120.f}, "SETTINGS", 72);
    // Rows are 150 apart with buttons 110 high, which leaves 40 between them.
    SettingsButtonGroup* haptic = Switch(world, s, "Haptic", "Vibration", 220.f);
    SettingsButtonGroup* sound = Switch(world, s, "Sound", "Sound", 70.f);
    SettingsButtonGroup* music = Switch(world, s, "Music", "Music", -80.f);
    engine::Text* version = AddText(world, s, "VersionText", {0.f, -420.f}, {400.f, 70.f}, "", 40);
    engine::Button* privacy = AddButton(world, s, "PrivacyButton", {0.f, -270.f}, {420.f, 110.f}, "PRIVACY", kBlue);
    engine::Button* close = AddButton(world, s, "SettingsCloseButton", {350.f, 440.f}, {100.f, 100.f}, "X", kRed);

    auto* settings = settingsGo->AddComponent<SettingsCanvasController>();
    settings->HapticButtonGroup = haptic;
    settings->SoundButtonGroup = sound;
    settings->MusicButtonGroup = music;
    settings->SettingsText = version;
    // No pictures ship, so each state's tint is its look: an "Off" switch reads as off.
    engine::Sprites::Register(settings->OnButtonSprite, {settings->OnButtonSprite, kGreen, {}});
    engine::Sprites::Register(settings->OffButtonSprite, {settings->OffButtonSprite, kGrey, {}});
    // Starts each switch with the on look, matching the "On" caption it was built with.
    for (SettingsButtonGroup* group : {haptic, sound, music})
        if (auto* image = group->ButtonImage.get()) image->SetSprite(settings->OnButtonSprite);
    // The listeners hold a Ref and test it, so a click after the controller is gone does nothing;
    // a raw pointer would dangle.
    engine::Ref<SettingsCanvasController> ref(settings);
    close->onClick.AddListener([ref] {
        if (ref) ref->OnHide();
    });
    privacy->onClick.AddListener([ref] {
        if (ref) ref->ShowDrovmarkSettings();
    });

    // A root of its own, so the button can be shown while the settings screen stays hidden. It is
    // given only its button here, no pointer to the settings controller.
    engine::GameObject* buttonGo = ScreenParts::HiddenScreenObject(world, canvasRoot, "SettingsButtonCanvas", 2);
    engine::Button* open =
        AddButton(world, buttonGo->transform(), "SettingsButton", {-440.f, 720.f}, {150.f, 110.f}, "SETTINGS", kGrey);
    auto* buttonCanvas = buttonGo->AddComponent<SettingsButtonCanvas>();
    buttonCanvas->SetButton(open);
    return buttonCanvas;
}

}  // namespace HudScreens
