#include "presentation/install.h"

#include "foundation/game_install.h"
#include "presentation/banner_controller.h"
#include "presentation/camera_manager.h"
#include "presentation/canvas_container_resizer_manager.h"
#include "presentation/camera_rig.h"
#include "presentation/haptic_manager.h"
#include "presentation/particle_effects.h"
#include "presentation/screen_match_updater.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_manager.h"

void presentation::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) {
        // On the root's scaler before any screen, so tablets lay every screen out by height.
        scene.canvasRoot().gameObject().AddComponent<ScreenMatchUpdater>();
        BannerController::Create(scene.world(), scene.canvasRoot());
    });
    game.AddManagers([](GameSceneBuilder& scene) {
        // After the screens, so it finds their containers when it wakes.
        scene.AddManager<CanvasContainerResizerManager>("CanvasContainerResizerManager");
        scene.AddManager<UiManager>("UiManager")->SetCanvasParent(&scene.canvasRoot());
        CameraRig::Build(scene.world(), *scene.AddManager<CameraManager>("CameraManager"));
        ParticleEffects::BuildPool(scene.world());
        scene.AddManager<SoundManager>("SoundManager");
        scene.AddManager<HapticManager>("HapticManager");
    });
}
