#include "game/game_event_handler.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "foundation/remote_config_utility.h"
#include "level_play/level_flow_events.h"
#include "presentation/screens/level_goal_component.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/ui_manager.h"

namespace {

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

std::optional<TutorialPopUpType> CardFor(int objectType) {
    for (const auto& c : kUnlockCards)
        if (c.objectType == objectType) return c.card;
    return std::nullopt;
}

bool NamesShield(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name.find("shield") != std::string::npos;
}

}  // namespace

void GameEventHandler::Awake() {
    engine::Ref<GameEventHandler> self(this);
    _tokens += LevelFlowEvents::OnObjectiveUpdate.Subscribe([self](const LevelObjective& objective) {
        if (self) self->OnObjectiveUpdate(objective);
    });
    _tokens += LevelFlowEvents::OnNewItemUnlocked.Subscribe([self](int objectType, const std::string& name) {
        if (self) self->OnNewItemUnlocked(objectType, name);
    });
}

void GameEventHandler::OnDestroy() { _tokens.Clear(); }

void GameEventHandler::OnObjectiveUpdate(const LevelObjective& objective) {
    auto* topBar = UiManager::Get<TopBarCanvasController>();
    if (!topBar) return;
    if (auto* goal = topBar->GetLevelGoalComponent()) goal->Initialize(objective);
}

void GameEventHandler::OnNewItemUnlocked(int objectType, const std::string& objectName) {
    CheckAndShowTutorialIfPossible(objectType, objectName);
}

void GameEventHandler::CheckAndShowTutorialIfPossible(int objectType, const std::string& objectName) {
    if (!RemoteConfigUtility::GetInstance().GetBool(RemoteKey::IS_TUTORIAL_POPUP_ENABLED)) return;
    auto* popUps = TutorialPopUpManager::Instance();
    if (!popUps) return;
    if (auto card = CardFor(objectType)) popUps->DisplayTutorial(*card);
    if (NamesShield(objectName)) popUps->DisplayTutorial(TutorialPopUpType::Shield);
}
