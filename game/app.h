#pragma once
// Connects the game to the publisher's services: on wake it starts the social-network
// SDK; while enabled it listens to the SDK
// core's start-up callbacks (which only log) and to the level events, and reports each
// level to the SDK; a won level also sends its attribution milestone, may open the review
// prompt and sends the social SDK's level milestone.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "foundation/sdk/open_response.h"

class VeskGameManager;

class App : public engine::Component {
public:
    static constexpr const char* LogFilter = "App";
    static constexpr float LevelStartReportDelay = 1.5f;  // real seconds after the throw

    // A level number with its attribution event token.
    struct Milestone {
        int level;
        const char* token;
    };
    // Settings of the build, supplied with the attribution service's configuration.
    static const std::array<Milestone, 11> AttributionMilestones;

    bool AnalyticsServiceAvailable = false;

    // The scene's game manager, found at Start (else on first use); null when there is none.
    VeskGameManager* GameManager();

    // The social-network SDK has finished starting.
    void InitCallback();
    void OnInitialized();
    void OnOpen(bool gdprRequired, const ComplianceTosResponse& tos);
    void OnRemoteConfigLoaded();
    void OnLevelStart();
    void OnLevelFail();
    void OnLevelComplete();
    void SendAttributionEvent(int level);
    void ShowRateApp(int level);

    // The "reached_column" text: each collected chest's x, sorted, as its board column
    // (1..5 for x -4..4 in steps of 2; other values unchanged), each followed by ';'.
    static std::string ReachedColumnText(std::vector<int> finishXList);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    engine::Routine ReportLevelStart();
    engine::Routine ShowAndroidRateApp(int level);

    engine::Ref<VeskGameManager> _veskGameManager;
    engine::EventTokens _sdkTokens;
    engine::EventTokens _levelTokens;
};
