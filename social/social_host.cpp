#include "social/social_host.h"

#include <nlohmann/json.hpp>

#include "engine/state_dump.h"
#include "foundation/sdk/drovmark_core.h"
#include "social/leaderboard/leaderboard_host.h"
#include "social/player/social.h"
#include "social/team/team_script_session.h"
#include "social/tournament/tournament_host.h"

namespace {
bool g_started = false;
std::string g_outcome;
}  // namespace

const std::string& SocialHost::lastOutcome() { return g_outcome; }

bool SocialHost::HasStarted() { return Social::Instance().internal().IsInitialized() || !g_outcome.empty(); }

void SocialHost::Reset() {
    g_started = false;
    g_outcome.clear();
    TournamentHost::Reset();
    TeamScriptSession::Reset();
    LeaderboardHost::Reset();
}

void SocialHost::Awake() {
    engine::StateDump::Register(DumpKey, [] {
        Social& social = Social::Instance();
        nlohmann::ordered_json player = social.GetPlayer();
        nlohmann::ordered_json teams = TeamScriptSession::Dump();
        return nlohmann::ordered_json{{"environment", ToString(social.socialConfig().drovmarkEnvironment)},
                                      {"initialized", social.internal().IsInitialized()},
                                      {"outcome", g_outcome},
                                      {"player", player},
                                      {"tournaments", TournamentHost::DumpState()},
                                      {"leaderboards", LeaderboardHost::DumpState()},
                                      {"team", teams["team"]},
                                      {"membership", teams["membership"]}};
    });
}

void SocialHost::Update() {
    TeamScriptSession::Pump();
    LeaderboardHost::Pump();
    if (g_started) return;
    if (!DrovmarkCore::Instance()) return;  // the loader scene starts it
    g_started = true;
    Social& social = Social::Instance();
    social.OnInitializeCallback = [] { g_outcome = "ok"; };
    social.OnInitializeFailedCallback = [](const std::string& text) { g_outcome = text; };
    social.Init(SocialConfig(DrovmarkEnvironment::Production));
    // Offline it starts from the stored replies, whatever the player request answers.
    TournamentHost::Start();
}

void SocialHost::OnDestroy() { engine::StateDump::Unregister(DumpKey); }
