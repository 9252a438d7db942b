#pragma once
// The SDK's attribution milestones: the 10th, 25th and 50th interstitial and rewarded ad
// ever, an impression worth 1, 2, 5 or 10 dollars, levels 20 to 1000 and 30 to 210 minutes
// of play, each sent as its attribution token; and the server's "dynamic" events, whose
// conditions (expressions over level, counters, play time and lifetime value) are checked
// after each of those, a unique one sent at most once per installation. Tokens that are
// empty (all of this build's) send nothing. One per process; main thread only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "engine/routine.h"
#include "monetization/ad_kit/expression_parser.h"

// The attribution event tokens of this build: all empty, so no milestone is sent.
struct AttributionTokens {
    std::string FullScreenWatched_10, FullScreenWatched_25, FullScreenWatched_50;
    std::string Level_20, Level_50, Level_100, Level_200, Level_300, Level_500, Level_1000;
    std::string RewardedWatched_10, RewardedWatched_25, RewardedWatched_50;
    std::string Timespend_30, Timespend_60, Timespend_120, Timespend_210;
    std::string Revenue_1, Revenue_2, Revenue_5, Revenue_10;
    std::string Ds_payment;
};

// One dynamic event from the server.
struct Events {
    std::string token;
    std::string condition;
    bool unique = false;
};
JSON_RECORD(Events, token, condition, unique)

struct EventLogicResponse {
    std::vector<Events> events;
};
JSON_RECORD(EventLogicResponse, events)

class QuorvikEventUtils {
public:
    static constexpr const char* LogTag = "[QuorvikEventUtils]";
    static constexpr const char* SentTokensKey = "QV_Sent_Tokens";
    static constexpr const char* PlayTimeCounterKey = "QV_PlayTime_Counter_v2";
    static constexpr const char* SessionInterstitialWatchCounter = "drovmark_session_QV_Interstitial_watch_Counter";
    static constexpr const char* SessionRewardedWatchCounter = "drovmark_session_QV_rewarded_watch_Counter";
    static constexpr const char* EventLogicPath = "/v3/event/retrieve";
    static constexpr int TimeSpendMinutes[4] = {30, 60, 120, 210};

    static QuorvikEventUtils& GetInstance();
    // The build's tokens (tests fill them in).
    static AttributionTokens& Tokens();

    void SendInterstitialEvents();
    void SendRewardedEvents();
    void SendRevenueEvents(float revenue);
    void SendLevelEvents(int level);
    void SendTimeSpendEvents(int64_t minutes);
    void CheckDynamicEvents();
    // Asks the publisher's event-logic endpoint for the dynamic event list.
    void FetchTokenLogicsFromEndpoint();
    void SendAttributionToken(const std::string& token);

    // The context a dynamic condition is evaluated against, as now.
    ExpressionContext BuildContext() const;
    void SetDynamicEvents(std::vector<Events> events) { _events = std::move(events); }
    const std::vector<Events>& dynamicEvents() const { return _events; }
    const std::set<std::string>& sentTokens() const { return _sentTokens; }

    // The endpoint's answer: {"data": {"events": [...]}}; anything else empties the list.
    void OnEventLogicAnswer(bool ok, const std::string& body, const std::string& error);

    // The stored state again and a new app run (tests).
    void Reload();

private:
    QuorvikEventUtils() { Reload(); }
    void StoreSentTokens() const;

    std::vector<Events> _events;
    std::set<std::string> _sentTokens;
    bool dynamicEventsLoggedOnce = false;
    bool hasProcessedAppLaunch = false;
};
