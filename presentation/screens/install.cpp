/*
 * Hands the game one callback that builds the level road's screens in the scene it is given. The
 * callback captures nothing and takes world and canvas root from the scene builder, so it holds no
 * state between scenes. Order matters in one place: the fly-ins need the finished top bar.
 */
#include "presentation/screens/install.h"

#include "foundation/game_install.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screens/ad_break_canvas_controller.h"
#include "presentation/screens/boss_level_canvas_controller.h"
#include "presentation/screens/coin_offer_canvas_controller.h"
#include "presentation/screens/fail_canvas_controller.h"
#include "presentation/screens/goal_popup_canvas_controller.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/idle_state_canvas.h"
#include "presentation/screens/intro_canvas_controller.h"
#include "presentation/screens/intro_swipe_to_play_canvas_controller.h"
#include "presentation/screens/merge_offer_canvas_controller.h"
#include "presentation/screens/notification_canvas_controller.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/text_effect_controller.h"

void screens::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) {
        auto& world = scene.world();
        auto& root = scene.canvasRoot();
        // The one result kept from the screen builders, because the fly-ins aim at its images; the
        // other returned pointers are not needed here.
        auto* topBar = HudScreens::BuildTopBar(world, root);
        PiggyBankCanvasController::Create(world, root);
        HudScreens::BuildSuccess(world, root);
        HudScreens::BuildSettings(world, root);
        SkipLevelCanvasController::Create(world, root);
        CoinOfferCanvasController::Create(world, root);
        MergeOfferCanvasController::Create(world, root);
        GoalPopupCanvasController::Create(world, root);
        BossLevelCanvasController::Create(world, root);
        FailCanvasController::Create(world, root);
        IdleStateCanvas::Create(world, root);
        IntroSwipeToPlayCanvasController::Create(world, root);
        IntroCanvasController::Create(world, root);
        AdBreakCanvasController::Create(world, root);
        NotificationCanvasController::Create(world, root);
        // Rewards fly to the top bar's counters.
        auto* flyIns = ResourcesAnimationController::Create(world, root);
        // Both images are dereferenced here, so the top bar must already be built and wired. The
        // targets are transforms, not copied positions. The third target is given as null.
        flyIns->SetTargets(&topBar->moneyImage()->transform(), &topBar->goldImage()->transform(), nullptr);
        // The last two are created from the world alone and are not handed the canvas root.
        TextEffectController::Create(world);
        HoveringTextCanvasController::Create(world);
    });
}
