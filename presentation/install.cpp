#include "presentation/install.h"

#include "foundation/game_install.h"
#include "presentation/camera_manager.h"
#include "presentation/camera_rig.h"
#include "presentation/haptic_manager.h"
#include "presentation/particle_effects.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_manager.h"

void presentation::Install(GameInstall& game) {
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<UiManager>("UiManager")->SetCanvasParent(&scene.canvasRoot());
        CameraRig::Build(scene.world(), *scene.AddManager<CameraManager>("CameraManager"));
        ParticleEffects::BuildPool(scene.world());
        scene.AddManager<SoundManager>("SoundManager");
        scene.AddManager<HapticManager>("HapticManager");
    });
}
