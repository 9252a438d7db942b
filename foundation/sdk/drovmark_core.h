#pragma once
// The publisher SDK's core: one persistent object that outlives scene loads. It holds the
// player's SDK identity and session, the envelope values of every request, the adapters,
// the open response and the request queue, and it hosts the SDK's network routines (other
// components may start routines on it too).
//
// Start-up: the loader scene calls DrovmarkCore::Create(world). On its first frame the core
// raises onInitialized, then runs the open step:
//  - online (SdkSettings::publisherUrl set): POST <url>/v3/open with a BaseData envelope; the
//    answer is one JSON document
//        {"tag": "...", "data": {"keys": [...], "values": [...]},
//         "gdpr_required": false, "tos": {...}, "ad_config": {...},
//         "internal_config": {...}, "segment_config": {...}}
//    whose tag and data are the remote values (RemoteConfig::Init) and whose other members
//    are the open response sections (any may be absent). The document is kept for the next
//    start; then onOpen and onRemoteConfigLoaded are raised. A failed open is retried with
//    back-off (requests wait for it in the queue); one the backend refuses (a 4xx) is given
//    up, keeping the stored document.
//  - offline: the open step completes at once from what the last successful open stored.
// Either way remote values start from the stored document, and the command line's
// --remote-config values are laid over them (and over every later download).
//
// Requests (events, transactions) are queued and POSTed as JSON, in order, one at a time,
// to the paths they name, after the open step. A 2xx removes a request; a 4xx other than
// 408 and 429 (the backend refusing that body) drops it with an error line, so one bad
// request cannot block the rest; anything else (no answer, 5xx, 408, 429 ...) keeps it and
// retries after 1, 2, 4 ... 60 s. Delivery is at least once: a request whose answer was
// lost is sent again. Offline, requests are only logged.
//
// The user id, first-open time, time spent, event counter, request queue and stored open
// document are the SDK's own entries of the preferences store: they stay out of the game's
// key registry, so a player-state export or import never carries or replays them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/http_client.h"
#include "engine/routine.h"
#include "foundation/sdk/base_data.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/open_response.h"
#include "foundation/sdk/request_queue.h"
#include "foundation/sdk/sdk_settings.h"

namespace engine {
class World;
}

class DrovmarkCore : public engine::Component {
public:
    static constexpr const char* ObjectName = "DrovmarkCore";

    // The running core, or a new one on its own persistent object.
    static DrovmarkCore* Create(engine::World& world);
    // Null before the SDK starts and after its object is destroyed.
    static DrovmarkCore* Instance();

    inline static engine::Event<> onInitialized;
    inline static engine::Event<bool /*gdprRequired*/, ComplianceTosResponse> onOpen;
    inline static engine::Event<> onRemoteConfigLoaded;
    // The rate-us prompt is due for this level (the platform's review flow subscribes).
    inline static engine::Event<int> onRateUsRequested;
    // The privacy and settings view was asked for (the screen layer subscribes).
    inline static engine::Event<> onSettingsViewRequested;

    // Identity and envelope values (BaseData::FillBaseData reads these).
    std::string userId;
    std::string gameID;      // secret
    std::string gameSecret;  // secret
    std::string adid;        // attribution id
    std::string idfa;        // advertising id; none on this platform
    std::string idfv;
    std::string bundle = "com.vesk.throwline";
    std::string buildNumber = "1";
    std::string consentStatus;
    std::string networkName;
    std::string campaignName;
    std::string adgroupName;
    std::string creativeName;
    double uaCost = 0;
    std::vector<MirrorData> mirrorData;
    int64_t realSessionId = 0;
    int64_t firstInstallTime = 0;  // ms since 1970 UTC
    int64_t installTime = 0;
    int64_t timeSpend = 0;  // recorded play time, ms
    bool isSoundFixEnabled = false;
    OpenResponse openResponse;

    // The event counter: returns the current value and raises it by one (kept across runs).
    int32_t TakeEventOrder();
    int32_t eventOrder() const { return eventOrder_; }

    SessionData& GetCurrentSession();
    int64_t DaysSinceFirstInstall() const;
    // Asks the backend whether purchases are barred for this player: POST /v3/iap/banned
    // with a BaseData envelope, answered {"banned": bool, "message": "..."}. The callback
    // runs on the main thread, with (false, "") offline or when there is no usable answer.
    void IsIapBanned(std::function<void(bool banned, std::string message)> callback);

    // POSTs a BaseData envelope to path and hands the answer to the callback on the main
    // thread: ok with the body for a 2xx, else not ok with what went wrong. Offline nothing
    // is sent (one log line) and the callback never runs.
    void PostEnvelope(const std::string& path,
                      std::function<void(bool ok, const std::string& body, const std::string& error)> callback);

    void AddAdapters(std::shared_ptr<IDrovmarkAdapter> adapter);
    // The first registered adapter serving T, or null.
    template <class T>
    std::shared_ptr<T> GetAdapter() const {
        for (auto& a : adapters_)
            if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<IDrovmarkAdapter>>& adapters() const { return adapters_; }

    // Queues a POST of body to path (online) or logs it (offline).
    void SendRequest(const std::string& path, std::string body);
    size_t pendingRequests() const { return queue_ ? queue_->size() : 0; }
    const SdkSettings& settings() const { return settings_; }
    bool online() const { return settings_.online(); }
    // The open step has finished (answered, given up, or offline).
    bool opened() const { return opened_; }

    // The player's answer to the loader's consent or terms pop-up, kept across runs: consent
    // is granted when it was asked for, and the shown terms version is the accepted one.
    void AcceptConsent(bool gdprRequired, const ComplianceTosResponse& tos);
    std::string acceptedTosVersion() const;

    void RequestRateUs(int level);
    void ShowSettingsView();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct Pending {
        bool done = false;
        engine::HttpResponse response;
    };
    enum class Outcome { Delivered, Refused, Failed };

    void LoadIdentity();
    void StartSession();
    void SaveTimeSpend();
    void ApplyStoredOpenDocument();
    // Remote values and sections from an open answer; false (with a log line) when unusable.
    bool ApplyOpenDocument(const std::string& text);
    void ApplyLaunchRemoteConfig();
    void FinishOpen();
    engine::HttpRequest JsonPost(const std::string& path, std::string body) const;
    std::shared_ptr<Pending> Post(const std::string& path, const std::string& body);
    static Outcome Classify(const engine::HttpResponse& r);
    static std::string Describe(const engine::HttpResponse& r);
    engine::Routine NetworkLoop();

    SdkSettings settings_;
    std::unique_ptr<engine::HttpClient> http_;
    std::optional<RequestQueue> queue_;
    std::vector<std::shared_ptr<IDrovmarkAdapter>> adapters_;
    std::optional<SessionData> session_;
    int32_t eventOrder_ = 0;
    bool duplicate_ = false;
    bool opened_ = false;
    double timeSpendCarryMs_ = 0;
    int64_t savedTimeSpend_ = 0;
};
