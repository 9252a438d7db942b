#include "game/game_scene.h"

#include <string>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "game/app.h"
#include "foundation/currency_manager.h"
#include "foundation/device_quality_manager.h"
#include "game/game_event_handler.h"
#include "game/game_manager.h"
#include "game/rewarded_offer_manager.h"
#include "foundation/time_manager.h"
#include "level_play/boss_manager.h"
#include "level_play/level_manager.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_templates.h"
#include "merge_board/incremental/incremental_manager.h"
#include "meta_features/challenge/challenge_manager.h"
#include "meta_features/challenge/challenge_success_canvas.h"
#include "meta_features/race/race_manager.h"
#include "monetization/ad_manager.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "presentation/camera_manager.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/level_end_tracker.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_log.h"
#include "presentation/screens/boss_level_canvas_controller.h"
#include "presentation/screens/fail_canvas_controller.h"
#include "presentation/screens/goal_popup_canvas_controller.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/idle_state_canvas.h"
#include "presentation/screens/intro_canvas_controller.h"
#include "presentation/screens/intro_swipe_to_play_canvas_controller.h"
#include "presentation/text_effect_controller.h"
#include "presentation/screens/coin_offer_canvas_controller.h"
#include "presentation/screens/incremental_canvas_controller.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/ui_manager.h"

namespace {

// A screen object: canvas and fade group first, so the screen finds them when it wakes;
// every screen starts hidden.
template <class Screen>
Screen* AddScreen(engine::World& world, engine::Transform& root, const std::string& name) {
    auto* go = world.CreateGameObject(name, &root);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetEnabled(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return go->AddComponent<Screen>();
}

template <class Manager>
Manager* AddManager(engine::World& world, const std::string& name) {
    return world.CreateGameObject(name)->AddComponent<Manager>();
}

}  // namespace

void BuildGameScene(engine::World& world, const GameSceneOptions& options) {
    auto* canvasRoot = world.CreateGameObject("Canvas");
    canvasRoot->AddComponent<engine::RectTransform>();
    canvasRoot->AddComponent<engine::Canvas>();
    canvasRoot->AddComponent<engine::CanvasScaler>();
    auto& root = canvasRoot->transform();
    auto* topBar = HudScreens::BuildTopBar(world, root);
    AddScreen<IncrementalCanvasController>(world, root, "IncrementalCanvas");
    AddScreen<PiggyBankCanvasController>(world, root, "PiggyBankCanvas");
    HudScreens::BuildSuccess(world, root);
    HudScreens::BuildSettings(world, root);
    AddScreen<SkipLevelCanvasController>(world, root, "SkipLevelCanvas");
    AddScreen<CoinOfferCanvasController>(world, root, "CoinOfferCanvas");
    AddScreen<NoAdsUiController>(world, root, "NoAdsCanvas");
    AddScreen<ChallengeSuccessCanvas>(world, root, "ChallengeSuccessCanvas");
    AddScreen<GridDebugCanvasController>(world, root, "GridDebugCanvas");
    GoalPopupCanvasController::Create(world, root);
    BossLevelCanvasController::Create(world, root);
    FailCanvasController::Create(world, root);
    IdleStateCanvas::Create(world, root);
    IntroSwipeToPlayCanvasController::Create(world, root);
    IntroCanvasController::Create(world, root);
    auto* flyIns = ResourcesAnimationController::Create(world, root);
    flyIns->SetTargets(&topBar->moneyImage()->transform(), &topBar->goldImage()->transform(), nullptr);
    TextEffectController::Create(world);
    HoveringTextCanvasController::Create(world);

    AddManager<UiManager>(world, "UiManager")->SetCanvasParent(&root);
    AddManager<CurrencyManager>(world, "CurrencyManager");
    AddManager<TimeManager>(world, "TimeManager");
    if (options.deviceQuality) AddManager<DeviceQualityManager>(world, "DeviceQualityManager");
    CreateBoardCamera(world);
    AddManager<CameraManager>(world, "CameraManager");
    AddManager<GridManager>(world, "GridManager");
    AddManager<IncrementalManager>(world, "IncrementalManager");
    AddManager<GameEventHandler>(world, "GameEventHandler");
    AddManager<RewardedOfferManager>(world, "RewardedOfferManager");
    AddManager<TutorialPopUpManager>(world, "TutorialPopUpManager");
    AddManager<LevelManager>(world, "LevelManager")->gameObject().AddComponent<LevelEndTracker>();
    AddManager<BossManager>(world, "BossManager");
    AddManager<ThrowManager>(world, "ThrowManager");
    AddManager<IAPurchaseManager>(world, "IAPurchaseManager");
    AddManager<AdManager>(world, "AdManager");
    AddManager<RaceManager>(world, "RaceManager");
    AddManager<ChallengeManager>(world, "ChallengeManager");
    AddManager<App>(world, "App");
    AddManager<ScreenLog>(world, "ScreenLog");
    // Last: when it wakes it starts every manager above, in its own fixed order.
    AddManager<GameManager>(world, "GameManager");
}

