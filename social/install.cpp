/*
 * Registers the script commands at once, whatever the options say, and leaves the choice of the
 * social host to a callback that builds the scene. Settings are stored before they are read there,
 * since Current() must show this run's options.
 */
#include "social/install.h"

#include "foundation/game_install.h"
#include "social/endpoints/social_settings.h"
#include "social/leaderboard/leaderboard_host.h"
#include "social/social_host.h"
#include "social/team/team_script_session.h"
#include "social/tournament/tournament_host.h"

void social::Install(GameInstall& game) {
    TournamentHost::RegisterScriptCommands();
    TeamScriptSession::RegisterScriptCommands();
    LeaderboardHost::RegisterScriptCommands();
    game.AddManagers([](GameSceneBuilder& scene) {
        // Each run reads its own launch options (a test process runs several).
        SocialSettings::SetCurrent(SocialSettings::FromLaunchOptions());
        if (!SocialSettings::Current().hostStartsSocial) return;
        scene.AddManager<SocialHost>("SocialHost");
    });
}
