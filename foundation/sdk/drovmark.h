#pragma once
// The publisher SDK's calls that the game makes: analytics events, level progress and
// currency transactions. Each builds a request record and hands it to the SDK core; with
// no core running it warns and sends nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/event.h"
#include "foundation/sdk/base_data.h"
#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/params.h"

class Drovmark {
public:
    // Raised by LevelCompleted.
    inline static engine::Event<> OnLevelCompleted;
    // Every event and transaction the SDK records, as built (tests and developer tools).
    inline static engine::Event<const EventData&> onEventRecorded;
    inline static engine::Event<const TransactionData&> onTransactionRecorded;

    // The lifetime ad revenue written into each event's ltv; the ad revenue tracker installs
    // it. Without one (or after SetLtvProvider(nullptr)) events carry 0.
    using LtvProvider = std::function<float()>;
    static void SetLtvProvider(LtvProvider provider);

    // A custom event. level_id is originalLevelId, or the current level's id when empty;
    // a null bag sends the event without parameters.
    static void Event(const std::string& type, int level, const Params* params = nullptr,
                      const std::string& originalLevelId = "");
    // An ad event with its level time (ms).
    static void AdEvent(const std::string& type, int level, const std::string& originalLevelId, int64_t levelTime,
                        const Params* params);
    // An ad step's record (JSON text): logged under "AD", and recorded as the ad event
    // "AdEvent_" + type (the JSON as its custom data) only when the open response's ad
    // configuration asks for ad callback logs.
    static void AdEventV2(const std::string& type, const std::string& json);
    // The same, with the log line showing loggedJson in the record's place (ids left out).
    static void AdEventV2(const std::string& type, const std::string& json, const std::string& loggedJson);
    static void CustomEvent(const std::string& type, int level, const std::string& levelId, const Params* params);
    // Ad placement events: "ad_placement_source", "mediation_info" (info + "_" + uuid) and
    // "result"; the rewarded one adds "ad_placement_category" and "ad_placement_item".
    static void InterstitialEvent(const std::string& type, const LevelRecord& level, const std::string& source,
                                  const std::string& uuid, int result, const std::string& mediationInfo);
    static void RewardedEvent(const std::string& type, const LevelRecord& level, const std::string& source,
                              const std::string& uuid, int result, const std::string& mediationInfo,
                              const std::string& category, const std::string& item);

    static void LevelStarted(int level, const std::string& originalLevelId, const Params* params = nullptr);
    static void LevelCompleted(int level, const std::string& originalLevelId, const Params* params = nullptr);
    static void LevelFailed(int level, const std::string& originalLevelId, const Params* params = nullptr);

    static void Transaction(const std::string& type, int level, int64_t amount, int64_t finalAmount,
                            const std::string& source);

    // The SDK's privacy and settings view (consent management).
    static void ShowSettingsView();

    // After an ad: with the core's sound fix on, 3 s of real time later every sounding audio
    // source is handed to the audio back end again (as a re-opened output would need);
    // otherwise nothing. Runs on the core.
    static void ResetSoundWithDelay();
    static constexpr float SoundResetDelaySeconds = 3.f;
};
