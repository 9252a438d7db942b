#include "monetization/ad_kit/quorvik_event_utils.h"

#include <sstream>

#include "engine/json_record.h"
#include "engine/prefs_store.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/meta_data_utils.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/quorvik_ad_services.h"

namespace {

constexpr const char* kTag = QuorvikEventUtils::LogTag;

// One more ad of a kind: the token of the count before it, and both counters raised.
const std::string& CountMilestone(const char* total, const char* session, const std::string& at10,
                                  const std::string& at25, const std::string& at50) {
    static const std::string none;
    auto& meta = MetaDataUtils::GetInstance();
    const int before = meta.GetFromPrefs(total, 0);
    meta.IncrementByOne(total);
    meta.IncrementByOne(session);
    return before == 10 ? at10 : before == 25 ? at25 : before == 50 ? at50 : none;
}

}  // namespace

QuorvikEventUtils& QuorvikEventUtils::GetInstance() {
    static QuorvikEventUtils instance;
    return instance;
}

AttributionTokens& QuorvikEventUtils::Tokens() {
    static AttributionTokens tokens;
    return tokens;
}

void QuorvikEventUtils::Reload() {
    _events.clear();
    _sentTokens.clear();
    std::stringstream stored(engine::PrefsStore::Instance().GetString(SentTokensKey, ""));
    for (std::string token; std::getline(stored, token, ',');)
        if (!token.empty()) _sentTokens.insert(token);
    dynamicEventsLoggedOnce = hasProcessedAppLaunch = false;
}

void QuorvikEventUtils::StoreSentTokens() const {
    std::string joined;
    for (const auto& token : _sentTokens) joined += (joined.empty() ? "" : ",") + token;
    auto& prefs = engine::PrefsStore::Instance();
    prefs.SetString(SentTokensKey, joined);
    prefs.Save();
}

void QuorvikEventUtils::SendAttributionToken(const std::string& token) {
    if (token.empty()) {
        DrovmarkLog::Log(kTag, "Token is not filled, no condition is matched");
        return;
    }
    if (token.find("TEMP_KELVASH") != std::string::npos) {
        DrovmarkLog::LogError(kTag, "Token is not injected. Make sure you imported the kelvash correctly.");
        return;
    }
    auto* core = DrovmarkCore::Instance();
    if (auto attribution = core ? core->GetAdapter<IAttributionDrovmarkAdapter>() : nullptr)
        attribution->TrackAttributionEvent(token);
}

void QuorvikEventUtils::SendInterstitialEvents() {
    const auto& t = Tokens();
    SendAttributionToken(CountMilestone(QuorvikAdServices::InterstitialWatchCounter, SessionInterstitialWatchCounter,
                                        t.FullScreenWatched_10, t.FullScreenWatched_25, t.FullScreenWatched_50));
    CheckDynamicEvents();
}

void QuorvikEventUtils::SendRewardedEvents() {
    const auto& t = Tokens();
    SendAttributionToken(CountMilestone(QuorvikAdServices::RewardedWatchCounter, SessionRewardedWatchCounter,
                                        t.RewardedWatched_10, t.RewardedWatched_25, t.RewardedWatched_50));
    CheckDynamicEvents();
}

void QuorvikEventUtils::SendRevenueEvents(float revenue) {
    if (!(revenue >= 1.f)) return;  // below a dollar (or not a number): no milestone, no check
    const auto& t = Tokens();
    SendAttributionToken(revenue >= 10.f ? t.Revenue_10 : revenue >= 5.f ? t.Revenue_5 : revenue >= 2.f ? t.Revenue_2 : t.Revenue_1);
    CheckDynamicEvents();
}

void QuorvikEventUtils::SendLevelEvents(int level) {
    const auto& t = Tokens();
    static const std::string none;
    const std::pair<int, const std::string*> levels[] = {{20, &t.Level_20},   {50, &t.Level_50},   {100, &t.Level_100},
                                                         {200, &t.Level_200}, {300, &t.Level_300}, {500, &t.Level_500},
                                                         {1000, &t.Level_1000}};
    const std::string* token = &none;
    for (auto& [at, text] : levels)
        if (level == at) token = text;
    SendAttributionToken(*token);
    CheckDynamicEvents();
}

void QuorvikEventUtils::SendTimeSpendEvents(int64_t minutes) {
    auto& prefs = engine::PrefsStore::Instance();
    const int index = prefs.GetInt(PlayTimeCounterKey, 0);
    if (index < 0 || index >= 4) return;
    if (minutes >= TimeSpendMinutes[index]) {
        const auto& t = Tokens();
        const std::string* tokens[] = {&t.Timespend_30, &t.Timespend_60, &t.Timespend_120, &t.Timespend_210};
        SendAttributionToken(*tokens[index]);
        prefs.SetInt(PlayTimeCounterKey, index + 1);
        prefs.Save();
    }
    CheckDynamicEvents();
}

ExpressionContext QuorvikEventUtils::BuildContext() const {
    auto& meta = MetaDataUtils::GetInstance();
    return {{"level", int32_t(meta.GetCurrentLevel())},
            {"levelCompleteCount", int32_t(meta.GetLevelCompleteCount())},
            {"totalInterstitialCount", int32_t(QuorvikAdServices::GetTotalInterstitialCount())},
            {"totalRewardedCount", int32_t(QuorvikAdServices::GetTotalRewardedCount())},
            {"timespend", int64_t(QuorvikAdServices::GetTimeSpentInMinutes())},
            {"ltv", float(LtvManager::GetInstance().LifeTimeRevenue())},
            {"newSession", !hasProcessedAppLaunch}};
}

void QuorvikEventUtils::CheckDynamicEvents() {
    auto* core = DrovmarkCore::Instance();
    if (!core || !core->openResponse.internal_config) return;
    if (!core->openResponse.internal_config->dynamic_events_enabled) {
        if (!dynamicEventsLoggedOnce) DrovmarkLog::Log(kTag, "Dynamic Events Disabled");
        dynamicEventsLoggedOnce = true;
        return;
    }
    const ExpressionContext context = BuildContext();
    if (_events.empty()) {
        DrovmarkLog::Log(kTag, "No dynamic events to check");
        return;
    }
    // A copy: sending a token may reach code that sets a new list.
    const std::vector<Events> events = _events;
    for (const auto& event : events) {
        if (event.unique && _sentTokens.count(event.token)) continue;
        if (!ExpressionParser::EvaluateExpression(context, event.condition)) continue;
        SendAttributionToken(event.token);
        if (event.unique) {
            _sentTokens.insert(event.token);
            StoreSentTokens();
        }
    }
    hasProcessedAppLaunch = true;
}

void QuorvikEventUtils::FetchTokenLogicsFromEndpoint() {
    auto* core = DrovmarkCore::Instance();
    if (!core) return;
    core->PostEnvelope(EventLogicPath, [](bool ok, const std::string& body, const std::string& error) {
        GetInstance().OnEventLogicAnswer(ok, body, error);
    });
}

void QuorvikEventUtils::OnEventLogicAnswer(bool ok, const std::string& body, const std::string& error) {
    _events.clear();
    if (!ok) {
        DrovmarkLog::LogError(kTag, "Error parsing JSON: " + error);
        return;
    }
    const nlohmann::json answer = engine::ParseJsonOrDiscarded(body);
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (!answer.is_object() || data == answer.end() || data->is_null()) {
        DrovmarkLog::Log(kTag, "No logic received from the server");
        return;
    }
    EventLogicResponse logic;
    std::string problem;
    if (!engine::TryFromJsonText(data->dump(), logic, &problem)) {
        DrovmarkLog::LogError(kTag, "Error parsing JSON: " + problem);
        return;
    }
    _events = std::move(logic.events);
}
