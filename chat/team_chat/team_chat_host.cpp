#include "chat/team_chat/team_chat_host.h"

#include "chat/core/drovmark_chat.h"
#include "chat/team_chat/chat_script_session.h"
#include "chat/team_chat/team_chat_manager.h"
#include "engine/state_dump.h"
#include "social/player/social.h"

void TeamChatHost::Reset() {
    ChatScriptSession::Reset();
    TeamChatManager::Reset();
    DrovmarkChat::Reset();
}

void TeamChatHost::Awake() {
    // Social raises it once its start-up has succeeded; the manager it opens is the current one.
    chatStart_ = Social::OnTeamChatStart.Subscribe([] { TeamChatManager::GetCurrentTeamChatAsync(); });
    engine::StateDump::Register(DumpKey, [] { return ChatScriptSession::Dump(); });
}

void TeamChatHost::Update() { ChatScriptSession::Pump(); }

void TeamChatHost::OnDestroy() {
    chatStart_.Reset();
    engine::StateDump::Unregister(DumpKey);
}
