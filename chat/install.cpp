/*
 * Registers the script commands in every case; the host is added only if hostStartsSocial holds
 * when the scene callback runs.
 */
#include "chat/install.h"

#include "chat/team_chat/chat_script_session.h"
#include "chat/team_chat/team_chat_host.h"
#include "foundation/game_install.h"
#include "social/endpoints/social_settings.h"

void chat::Install(GameInstall& game) {
    ChatScriptSession::RegisterScriptCommands();
    game.AddManagers([](GameSceneBuilder& scene) {
        if (!SocialSettings::Current().hostStartsSocial) return;
        scene.AddManager<TeamChatHost>("TeamChatHost");
    });
}
