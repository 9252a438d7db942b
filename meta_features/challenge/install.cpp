#include "meta_features/challenge/install.h"

#include "foundation/game_install.h"
#include "meta_features/challenge/challenge_manager.h"
#include "meta_features/challenge/challenge_success_canvas.h"

void challenge::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) { scene.AddScreen<ChallengeSuccessCanvas>("ChallengeSuccessCanvas"); });
    game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<ChallengeManager>("ChallengeManager"); });
}
