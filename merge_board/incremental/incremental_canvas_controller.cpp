/*
 * Runs the button row at the bottom of the board screen: buying a hook, offering a rewarded one
 * and entering throw mode. Awake builds a layout when the scene supplied none, then SetVersion
 * picks the one that the other methods reach through the _version pointer. Start shows the screen,
 * which refreshes the buy button and wires the throw button. While the screen is enabled, upgrade
 * and money events go through SetButtons to the setters of that layout. The rewarded button stays
 * outside this path and works by its own timer.
 */
#include "merge_board/incremental/incremental_canvas_controller.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "merge_board/board_feedback.h"
#include "merge_board/incremental/incremental_button_setter.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/incremental/incremental_rewarded_button.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_container_resizer.h"
#include "presentation/haptic_manager.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"

namespace {

// Buy, rewarded hook and throw side by side on the bottom edge, below the board's cells.
constexpr glm::vec2 kButtonSize{400.f, 220.f};
// The side buttons are 400 wide and centred at x -320 and 320, so their inner edges lie at -120
// and 120. The 200 wide hook button at x 0 reaches from -100 to 100, which leaves a gap of 20 on
// either side. A change to one of these sizes or to kButtonX has to keep that gap.
constexpr float kButtonX = 320.f;
constexpr float kButtonY = -760.f;
constexpr glm::vec4 kBuyColour{0.18f, 0.62f, 0.25f, 1.f};
constexpr glm::vec4 kThrowColour{0.86f, 0.36f, 0.12f, 1.f};
constexpr glm::vec2 kRewardedHookSize{200.f, 200.f};
constexpr glm::vec4 kRewardedHookColour{0.55f, 0.3f, 0.8f, 1.f};

}  // namespace

void IncrementalCanvasController::Awake() {
    CanvasController::Awake();
    // The layouts must be in place before SetVersion runs, because it keeps a pointer to one of
    // them.
    if (buttonVersions.empty()) BuildDefaultLayout();
    SetVersion();
}

// One layout: the buy button on the left with its price, bar and next hook, the rewarded
// hook button beside it and the throw button on the right.
void IncrementalCanvasController::BuildDefaultLayout() {
    engine::World& world = gameObject().world();
    // The whole screen, its bottom edge raised above the banner while one shows.
    engine::RectTransform* layout = ScreenParts::AddRect(world, transform(), "IncrementalLayout0", {0.f, 0.f}, {0.f, 0.f});
    layout->StretchToParent();
    layout->gameObject().AddComponent<CanvasContainerResizer>();
    engine::Transform& root = layout->transform();

    engine::Button* buy = ScreenParts::AddButton(world, root, BuyHarpoonButtonName, {-kButtonX, kButtonY}, kButtonSize, "", kBuyColour);
    engine::Transform& b = buy->transform();
    IncrementalButtonSetter::Parts parts;
    // The level and bar on top; below, the next hook on the left and its price on the right,
    // after the money icon the top bar shows with the balance (it had overlapped the hook).
    parts.moneyText = ScreenParts::AddText(world, b, "BuyHarpoonMoneyText", {100.f, -45.f}, {180.f, 80.f}, "", 56);
    parts.moneyIcon = &ScreenParts::AddImage(world, b, "BuyHarpoonMoneyIcon", {-20.f, -45.f}, {60.f, 60.f},
                                             {0.35f, 0.8f, 0.3f, 1.f}, "icon_money")->gameObject();
    parts.levelText = ScreenParts::AddText(world, b, "BuyHarpoonLevelText", {-130.f, 65.f}, {140.f, 50.f}, "", 40);
    engine::Image* bar = ScreenParts::AddImage(world, b, "BuyHarpoonBar", {60.f, 65.f}, {220.f, 36.f}, {1.f, 0.8f, 0.2f, 1.f});
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    parts.harpoonBar = bar;
    parts.harpoonProgressText = ScreenParts::AddText(world, b, "BuyHarpoonProgressText", {60.f, 65.f}, {220.f, 36.f}, "", 30);
    parts.currentHarpoonIcon = ScreenParts::AddImage(world, b, "BuyHarpoonHookIcon", {-130.f, -20.f}, {90.f, 90.f}, {1.f, 1.f, 1.f, 1.f});
    engine::Image* passive = ScreenParts::AddImage(world, b, "BuyHarpoonPassive", {0.f, 0.f}, kButtonSize, {0.f, 0.f, 0.f, 0.45f});
    parts.passiveView = &passive->gameObject();
    // The tap has to land on the button's own graphic, so every icon, text and cover laid over it
    // stops catching rays. The loop runs after the last child is added; a graphic added below it
    // would still take taps.
    for (engine::Graphic* g : b.gameObject().GetComponentsInChildren<engine::Graphic>(true))
        if (&g->gameObject() != &b.gameObject()) g->SetRaycastTarget(false);
    auto* setter = b.gameObject().AddComponent<IncrementalButtonSetter>();
    // GetButton looks setters up by this kind, so SetActiveButton and GetButtonPos depend on it as
    // well.
    setter->SetDataType(DataType::BuyHarpoon);
    setter->SetParts(parts);
    setter->SetButton(DataType::BuyHarpoon);

    // The button gets no click handler here; SetThrowButton attaches it when the screen is shown.
    engine::Button* thrower = ScreenParts::AddButton(world, root, ThrowButtonName, {kButtonX, kButtonY}, kButtonSize, "THROW", kThrowColour);
    engine::Button* rewarded = BuildRewardedHookButton(root);
    // The buttons keep their distance to the layout's bottom edge, so they rise with it.
    for (engine::Button* button : {buy, thrower, rewarded}) {
        auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        // With the anchor on the bottom edge the offset counts from there, so 960 is added to y:
        // -760 becomes 200 above the edge. The anchor stays at the horizontal middle, so x needs
        // no change.
        rect->SetAnchorMin({0.5f, 0.f});
        rect->SetAnchorMax({0.5f, 0.f});
        rect->SetAnchoredPosition({rect->anchoredPosition().x, rect->anchoredPosition().y + 960.f});
    }

    IncrementalButtonVersion version;
    // 0 is also the default SetVersion passes when it reads INCREMENTAL_VERSION, so this layout
    // matches without the fallback.
    version.Version = 0;
    version.Parent = &layout->gameObject();
    // SetButtons and GetButton walk this list. The rewarded button is not in it, so upgrade and
    // money events do not reach it through this screen.
    version.ButtonSetters.emplace_back(setter);
    version.ThrowButton = thrower;
    buttonVersions.push_back(std::move(version));
}

// The rewarded hook button between the buy and throw buttons: the offered hook with its
// level, framed by its rarity, the frame draining to the next roll.
engine::Button* IncrementalCanvasController::BuildRewardedHookButton(engine::Transform& root) {
    engine::World& world = gameObject().world();
    const glm::vec2 at{0.f, kButtonY};
    engine::Button* button = ScreenParts::AddButton(world, root, IncrementalRewardedButton::ButtonName, at,
                                                    kRewardedHookSize, "", kRewardedHookColour);
    engine::Transform& b = button->transform();
    IncrementalRewardedButton::Parts parts;
    engine::Image* frame = ScreenParts::AddImage(world, b, "RewardedHookFrame", {0.f, 0.f}, kRewardedHookSize,
                                                 {1.f, 1.f, 1.f, 0.35f});
    // A radial fill, because IncrementalRewardedButton::OnUpdate lowers the fill amount of this
    // image from 1 towards 0 as the seconds pass.
    frame->SetType(engine::Image::Type::Filled);
    frame->SetFillMethod(engine::Image::FillMethod::Radial360);
    parts.fillImage = frame;
    parts.hookImage = ScreenParts::AddImage(world, b, "RewardedHookImage", {0.f, 15.f}, {110.f, 110.f}, {1.f, 1.f, 1.f, 1.f});
    parts.hookLevelText = ScreenParts::AddText(world, b, "RewardedHookLevelText", {0.f, -70.f}, {180.f, 50.f}, "", 36);
    engine::Image* shine = ScreenParts::AddImage(world, b, "RewardedHookShine", {-90.f, 0.f}, {24.f, 180.f},
                                                 {1.f, 1.f, 1.f, 0.4f});
    parts.shineEffect = &shine->transform();
    // A rect without an image that only marks a place: the shine starts at x -90 and travels to
    // 90, across 180 of the button's 200 width.
    parts.shineTarget = &ScreenParts::AddRect(world, b, "RewardedHookShineTarget", {90.f, 0.f}, {1.f, 1.f})->transform();
    for (engine::Graphic* g : b.gameObject().GetComponentsInChildren<engine::Graphic>(true))
        if (&g->gameObject() != &b.gameObject()) g->SetRaycastTarget(false);
    // This component comes first because the IncrementalRewardedButton added below receives it in
    // its parts and calls Init on it in Start.
    auto* ad = b.gameObject().AddComponent<VeskRewardedButton>();
    ad->m_button = button;
    parts.rewardedButton = ad;
    b.gameObject().AddComponent<IncrementalRewardedButton>()->SetParts(parts);
    return button;
}

void IncrementalCanvasController::SetVersion() {
    _versionNumber = RemoteConfigUtility::GetInstance().GetRemoteIntWithKey(RemoteKey::INCREMENTAL_VERSION, 0, true);
    // The pointer refers to an element inside buttonVersions, so the vector must not grow or be
    // replaced while _version is in use.
    _version = nullptr;
    for (const auto& v : buttonVersions)
        if (v.Version == _versionNumber) {
            _version = &v;
            break;
        }
    // With layouts 0 and 2 and a remote value of 5, the first one listed is taken, but
    // _versionNumber stays 5. versionNumber() can therefore differ from the Version of the active
    // layout.
    if (!_version && !buttonVersions.empty()) _version = &buttonVersions.front();
    // Hiding all layouts before showing the chosen one keeps it visible even if two versions share
    // a Parent.
    for (const auto& v : buttonVersions)
        if (auto* parent = v.Parent.get()) parent->SetActive(false);
    if (_version)
        if (auto* parent = _version->Parent.get()) parent->SetActive(true);
}

void IncrementalCanvasController::Start() { Show(); }

void IncrementalCanvasController::OnEnable() {
    // Both handlers capture this, so the tokens must be cleared in OnDisable. A money change
    // refreshes the buy button too, since its price may have come within reach or out of it.
    _tokens += IncrementalManager::OnUpgrade.Subscribe([this](DataType type) { SetButtons(type); });
    _tokens += CurrencyManager::OnMoneyChanged.Subscribe([this] { SetButtons(DataType::BuyHarpoon); });
}

void IncrementalCanvasController::OnDisable() { _tokens.Clear(); }

void IncrementalCanvasController::Show(ScreenCallback onAction) {
    // Covers a call that comes before a layout was chosen. If there are no layouts at all,
    // _version stays null and the refreshes below return early.
    if (!_version) SetVersion();
    SetButtons(DataType::BuyHarpoon);
    SetThrowButton();
    CanvasController::Show(std::move(onAction));
}

void IncrementalCanvasController::SetButtons(DataType type) {
    if (!_version) return;
    // Hidden setters are passed over here, while GetButton still finds them.
    for (const auto& setter : _version->ButtonSetters)
        if (setter && setter->isActiveAndEnabled()) setter->SetButton(type);
}

void IncrementalCanvasController::SetThrowButton() {
    engine::Button* thrower = GetThrowButton();
    if (!thrower) return;
    // Show may run many times; without this, each run would add one more handler and a single tap
    // would fire them all.
    thrower->onClick.RemoveAllListeners();
    thrower->onClick.AddListener([] {
        // Without a session or flow the mode does not change, but the event and the haptic tap
        // still happen.
        if (GameSession* session = GameSession::Current())
            if (IGameFlow* flow = session->Flow()) flow->SetStateThrowMode();
        VeskEvent::ThrowButtonClicked();
        HapticManager::Light();
    });
}

IncrementalButtonSetter* IncrementalCanvasController::GetButton(DataType type) const {
    if (!_version) return nullptr;
    // Activity is not checked, so SetActiveButton can find a button it has hidden and show it
    // again.
    for (const auto& setter : _version->ButtonSetters)
        if (setter && setter->GetDataType() == type) return setter.get();
    return nullptr;
}

void IncrementalCanvasController::SetActiveButton(DataType type, bool active) {
    if (IncrementalButtonSetter* setter = GetButton(type)) setter->gameObject().SetActive(active);
}

void IncrementalCanvasController::SetActiveThrowButton(bool active) {
    if (engine::Button* thrower = GetThrowButton()) thrower->gameObject().SetActive(active);
}

glm::vec2 IncrementalCanvasController::GetButtonPos(DataType type) const {
    IncrementalButtonSetter* setter = GetButton(type);
    auto* rect = setter ? setter->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // (0, 0) is returned when the layout has no such button or the button has no rect, so a caller
    // cannot tell that from a real point there.
    return rect ? ScreenPoints::PivotOf(*rect) : glm::vec2(0.f);
}

engine::Button* IncrementalCanvasController::GetThrowButton() const {
    return _version ? _version->ThrowButton.get() : nullptr;
}

void IncrementalCanvasController::TestButton() { StartRoutine(TestRoutine()); }

// Ends every routine of this component, so one added later for another purpose would stop as well.
void IncrementalCanvasController::StopTest() { StopAllRoutines(); }

engine::Routine IncrementalCanvasController::TestRoutine() {
    for (;;) {
        // Checked anew on each pass: an empty list would otherwise loop without ever reaching the
        // wait below and hang the frame.
        if (!_version || _version->ButtonSetters.empty()) co_return;
        for (const auto& setter : _version->ButtonSetters) {
            // Raises the setters' shared click event directly, without a press on the UI button.
            // The wait stands outside the condition, so an empty reference also costs a frame.
            if (setter) IncrementalButtonSetter::OnClick.Invoke(setter.get());
            co_await engine::NextFrame{};
        }
    }
}
