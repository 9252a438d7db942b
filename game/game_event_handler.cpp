/*
 * Turns events raised by the level, throw, shop and boss code into calls on screens and tutorial
 * cards. The subscriptions are made on waking and kept in one token set, which is cleared on
 * destruction. Boss, goal, shredder, shop and chest events go from their lambda straight to a
 * screen or card, while objective and unlock events pass through public methods that other code
 * may also call directly. An unlock first passes a remote switch, then is matched by its number
 * and by its name. Targets are looked up when an event arrives, and a missing one is skipped.
 */
#include "game/game_event_handler.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "foundation/remote_config_utility.h"
#include "level_play/boss_manager.h"
#include "level_play/level_flow_events.h"
#include "level_play/level_manager.h"
#include "level_play/scene_lookup.h"
#include "level_play/throw/collected_board_objects.h"
#include "level_play/throw/throw_handler.h"
#include "merge_board/shop/shop_grid_controller.h"
#include "presentation/screens/boss_level_canvas_controller.h"
#include "presentation/screens/goal_popup_canvas_controller.h"
#include "presentation/screens/level_goal_component.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screens/settings_button_canvas.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/ui_manager.h"

namespace {

// Pairs an object kind's number with the card it brings up. Two numbers may share a card: 56 and
// 57 both give PuzzleWall.
struct UnlockCard {
    int objectType;
    TutorialPopUpType card;
};

// Not the level builder's placement table: ice cubes and puzzle walls have cards here,
// the vertical firework has none.
constexpr UnlockCard kUnlockCards[] = {
    {41, TutorialPopUpType::Rocket},           // FireworkHorizontal
    {43, TutorialPopUpType::Tnt},              // Tnt
    {54, TutorialPopUpType::UnbreakableWall},  // prfb_unbreakable_wall
    {55, TutorialPopUpType::IceCube},          // IceCube
    {56, TutorialPopUpType::PuzzleWall},       // PuzzleWall
    {57, TutorialPopUpType::PuzzleWall},       // PuzzleDoor
    {59, TutorialPopUpType::Helicopter},       // Helicopter
    {60, TutorialPopUpType::DiscoBall},        // DiscoBall
    {62, TutorialPopUpType::Laser},            // Laser
    {67, TutorialPopUpType::Downgrade},        // DowngradeBomb
    {70, TutorialPopUpType::AcidBarrel},       // AcidBarrel
    {71, TutorialPopUpType::SuperSonic},       // SuperSonic
    {76, TutorialPopUpType::TipUpgrader},      // tip_upgrader
    {77, TutorialPopUpType::GoldenBomb},       // GoldenBomb
};

// Scans the table and returns the first match. A number without a row, such as 42, gives nullopt,
// which the caller takes as no card.
std::optional<TutorialPopUpType> CardFor(int objectType) {
    for (const auto& c : kUnlockCards)
        if (c.objectType == objectType) return c.card;
    return std::nullopt;
}

// Takes the name by value because it lowercases its own copy. The match may sit anywhere in the
// name: "SHIELDED_VAN" becomes "shielded_van" and counts.
bool NamesShield(std::string name) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name.find("shield") != std::string::npos;
}

}  // namespace

void GameEventHandler::Awake() {
    // The lambdas hold this Ref and test it before use, so an event that comes after the object
    // has gone does nothing.
    engine::Ref<GameEventHandler> self(this);
    _tokens += LevelFlowEvents::OnObjectiveUpdate.Subscribe([self](const LevelObjective& objective) {
        if (self) self->OnObjectiveUpdate(objective);
    });
    _tokens += LevelFlowEvents::OnNewItemUnlocked.Subscribe([self](int objectType, const std::string& name) {
        if (self) self->OnNewItemUnlocked(objectType, name);
    });
    SubscribeScreenRequests();
}

// Found as the level logic found them before: quietly, through the scene's UI manager.
void GameEventHandler::SubscribeScreenRequests() {
    using scene_lookup::FindInScene;
    using scene_lookup::FindScreen;
    engine::Ref<GameEventHandler> self(this);
    _tokens += BossManager::OnBossScreen.Subscribe([self](bool shown) {
        // A lost handler also gives a null screen, so the one test below covers both cases.
        auto* screen = self ? FindScreen<BossLevelCanvasController>() : nullptr;
        if (!screen) return;
        if (shown)
            screen->Show();
        else
            screen->Hide();
    });
    _tokens += BossManager::OnRevealScreens.Subscribe([self](bool shown) {
        if (!self) return;
        auto* topBar = FindScreen<TopBarCanvasController>();
        auto* settings = FindInScene<SettingsButtonCanvas>();
        // The two screens are tested separately, so a scene with just one of them still has that
        // one switched.
        if (shown) {
            if (topBar) topBar->Show();
            if (settings) settings->Show();
        } else {
            if (topBar) topBar->Hide();
            if (settings) settings->Hide();
        }
    });
    _tokens += LevelManager::OnGoalPopUp.Subscribe([self](int level, int goal) {
        if (auto* popup = self ? FindScreen<GoalPopupCanvasController>() : nullptr) popup->Show(level, goal, nullptr);
    });
    // The counterpart of GameManager::HideCanvases, which hides the piggy bank at the throw in
    // shredder mode.
    _tokens += ThrowHandler::OnShredderPull.Subscribe([self] {
        if (auto* piggy = self ? UiManager::Get<PiggyBankCanvasController>() : nullptr) piggy->Show();
    });
    // This path does not go through CheckAndShowTutorialIfPossible, so the remote switch is not
    // read here.
    _tokens += ShopGridController::OnShopTutorial.Subscribe([self] {
        if (auto* popUps = self ? TutorialPopUpManager::Instance() : nullptr) popUps->DisplayTutorial(TutorialPopUpType::Shop);
    });
    _tokens += CollectedBoardObjects::OnPiggyBankChest.Subscribe([self](glm::vec3 position, int amount) {
        if (auto* piggy = self ? UiManager::Get<PiggyBankCanvasController>() : nullptr) piggy->AddChest(position, amount);
    });
}

void GameEventHandler::OnDestroy() { _tokens.Clear(); }

// GameManager also calls this directly after loading a level, so it must cope with repeated calls;
// a new objective replaces the icons of the last one.
void GameEventHandler::OnObjectiveUpdate(const LevelObjective& objective) {
    auto* topBar = UiManager::Get<TopBarCanvasController>();
    if (!topBar) return;
    if (auto* goal = topBar->GetLevelGoalComponent()) goal->Initialize(objective);
}

void GameEventHandler::OnNewItemUnlocked(int objectType, const std::string& objectName) {
    CheckAndShowTutorialIfPossible(objectType, objectName);
}

// The number and the name are checked independently. A kind that has a table row and also "shield"
// in its name asks for two cards, the table's first.
void GameEventHandler::CheckAndShowTutorialIfPossible(int objectType, const std::string& objectName) {
    if (!RemoteConfigUtility::GetInstance().GetBool(RemoteKey::IS_TUTORIAL_POPUP_ENABLED)) return;
    auto* popUps = TutorialPopUpManager::Instance();
    if (!popUps) return;
    if (auto card = CardFor(objectType)) popUps->DisplayTutorial(*card);
    if (NamesShield(objectName)) popUps->DisplayTutorial(TutorialPopUpType::Shield);
}
