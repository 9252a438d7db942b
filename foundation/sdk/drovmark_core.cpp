/*
 * Restores the player's identity, session, request queue and last open document in Awake, then
 * settles the open step and keeps queued requests moving. Start raises onInitialized and either
 * finishes the open step at once (offline) or starts NetworkLoop, one routine that repeats the
 * open request until it is settled and then sends queued requests from the front. SendRequest only
 * fills that queue, while IsIapBanned and PostEnvelope go straight to the HTTP client and may
 * overtake requests still waiting in it. Update counts play time meanwhile.
 */
#include "foundation/sdk/drovmark_core.h"

#include <array>
#include <chrono>
#include <map>
#include <random>

#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/sdk/config_response.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/meta_data_utils.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/scratch_text.h"
#include "foundation/sdk/utils.h"
#include "foundation/type_name.h"

namespace {

// The SDK's own entries of the preferences store (not in the game's key registry).
constexpr const char* kUserIdKey = "drovmark_user_id";
constexpr const char* kSessionCountKey = "drovmark_session_count";
constexpr const char* kEventOrderKey = "drovmark_event_order";
constexpr const char* kOpenDocumentKey = "drovmark_open_response";
constexpr const char* kConsentStatusKey = "drovmark_consent_status";
constexpr const char* kTosVersionKey = "drovmark_tos_version";
constexpr const char* kConsentGranted = "granted";

constexpr std::chrono::milliseconds kRequestTimeout{30000};

// The filter of every record's request line.
const std::string kRequestFilter = "REQUEST";
// Every record writes it: its text is made at load.
const std::string kEventOrderKeyText = kEventOrderKey;

// The line an offline request writes depends on its path alone, and a frame's records use
// two or three paths: the last few lines are kept by their path.
struct OfflineLine {
    std::string path;
    std::string text;
    // What StartLine returned before the message was appended; LogLine needs it together with the
    // text.
    size_t messageAt = 0;
};
// Trivially destroyed: still readable while the thread's objects are destroyed.
thread_local bool t_offlineLinesGone = false;
// A ring of four lines: next is the slot the next miss overwrites, so a fifth path replaces the
// line built first, however recently that one was used.
struct OfflineLines {
    std::array<OfflineLine, 4> lines;
    size_t next = 0;
    ~OfflineLines() { t_offlineLinesGone = true; }
};
const OfflineLine& OfflineLineOf(const std::string& path) {
    thread_local OfflineLines kept;
    // Empty text marks an unused slot. Without that test an empty path would match such a slot and
    // return a blank line.
    for (const OfflineLine& line : kept.lines)
        if (!line.text.empty() && line.path == path) return line;
    OfflineLine& line = kept.lines[kept.next];
    // Wraps round the ring: after slot 3 comes (3 + 1) % 4 = 0.
    kept.next = (kept.next + 1) % kept.lines.size();
    line.path = path;
    line.text.clear();
    line.messageAt = DrovmarkLog::StartLine(line.text, kRequestFilter);
    line.text.append("Offline, not sent: ").append(path);
    return line;
}

// A request sent from inside a line's listeners builds its own line: the kept one may be
// the line still being written.
thread_local bool t_loggingOffline = false;
// Uses the kept line when it can. Once this thread's kept lines are destroyed, or while one is
// being logged, it builds a separate line, so neither a dead array nor a line in use is touched.
void LogOffline(const std::string& path) {
    if (t_loggingOffline || t_offlineLinesGone) {
        ScratchText line;
        const size_t at = DrovmarkLog::StartLine(line.str(), kRequestFilter);
        line.str().append("Offline, not sent: ").append(path);
        DrovmarkLog::LogLine(kRequestFilter, line.str(), at);
        return;
    }
    t_loggingOffline = true;
    const OfflineLine& line = OfflineLineOf(path);
    DrovmarkLog::LogLine(kRequestFilter, line.text, line.messageAt);
    t_loggingOffline = false;
}

// Built on first use, so it does not depend on the order in which statics of different source
// files are initialized.
engine::Ref<DrovmarkCore>& InstanceRef() {
    static engine::Ref<DrovmarkCore> instance;
    return instance;
}

engine::PrefsStore& Store() { return engine::PrefsStore::Instance(); }

// A random version-4 UUID; drawn from the OS, not the game's seeded generator, so that
// making an id never shifts the game's random sequence.
std::string NewUserId() {
    std::random_device rd;
    std::uniform_int_distribution<int> nibble(0, 15);
    const char* hex = "0123456789abcdef";
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    // The fixed 4 matches neither branch and stays as the version digit. The y position must hold
    // 8, 9, a or b: a draw of 13 gives 8 + 13 % 4 = 9.
    for (char& c : id) {
        if (c == 'x') c = hex[nibble(rd)];
        else if (c == 'y') c = hex[8 + nibble(rd) % 4];
    }
    return id;
}

// Strings pass through without JSON quotes; other values become compact JSON text, so true gives
// "true" and [1, 2] gives "[1,2]". Invalid UTF-8 is replaced, where the default handler would
// throw.
std::string RemoteText(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

DrovmarkCore* DrovmarkCore::Create(engine::World& world) {
    if (DrovmarkCore* running = Instance(); running && &running->gameObject().world() == &world) return running;
    return world.CreateGameObject(ObjectName)->AddComponent<DrovmarkCore>();
}

// A core that is being destroyed counts as absent, so callers must be ready for null during
// shutdown as well as before start-up.
DrovmarkCore* DrovmarkCore::Instance() {
    DrovmarkCore* core = InstanceRef().get();
    return core && !core->IsDestroying() ? core : nullptr;
}

void DrovmarkCore::Awake() {
    if (DrovmarkCore* running = Instance(); running && running != this) {
        engine::Log::Warning("A second DrovmarkCore was removed; the first one keeps running.");
        // The other life-cycle methods test this flag. Without it the rejected component would
        // start its own network loop, and its Update would write a play time counted from zero
        // over the stored one.
        duplicate_ = true;
        gameObject().world().Destroy(this);
        return;
    }
    InstanceRef() = engine::Ref<DrovmarkCore>(this);
    gameObject().world().DontDestroyOnLoad(&gameObject());

    // Settings come first: online() reads them, and the log switch has to be set before the steps
    // below write any lines.
    settings_ = SdkSettings::FromLaunchOptions();
    DrovmarkLog::SetEnabled(settings_.loggingEnabled);
    gameID = settings_.gameId;
    gameSecret = settings_.gameSecret;

    LoadIdentity();
    StartSession();
    queue_.emplace();
    ApplyStoredOpenDocument();
    ApplyLaunchRemoteConfig();
    // http_ stays null offline, so code that uses it must check online() first or run only inside
    // NetworkLoop.
    if (online()) http_ = std::make_unique<engine::HttpClient>(gameObject().world().mainThreadQueuePtr());
    DrovmarkLog::Log("INIT", online() ? "Drovmark SDK started online" : "Drovmark SDK started offline");
}

void DrovmarkCore::Start() {
    if (duplicate_) return;
    // Listeners should be subscribed to the open events by the end of this call: offline,
    // FinishOpen raises them before Start returns, and a later subscriber has to ask opened()
    // instead.
    onInitialized.Invoke();
    if (online()) {
        StartRoutine(NetworkLoop());
    } else {
        DrovmarkLog::Log("OPEN", "Offline: remote values come from the stored open response and the launch options");
        FinishOpen();
    }
}

// started() keeps the first enable from launching a loop that Start launches itself; two loops
// would each post the same front request.
void DrovmarkCore::OnEnable() {
    // Disabling drops the routine; pick the network work up again where it stopped.
    if (!duplicate_ && started() && online()) StartRoutine(NetworkLoop());
}

void DrovmarkCore::OnDestroy() {
    if (duplicate_) return;
    SaveTimeSpend();
    // Clears the shared reference only if it still points here, so a newer core is not
    // unregistered by an older one's destruction.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void DrovmarkCore::Update() {
    if (duplicate_) return;
    // Unscaled time, so slowing or pausing the game clock does not slow this count. The fraction
    // is carried over: two frames of 16.7 ms add 16 and then 17, leaving 0.4, where plain
    // truncation would lose 1 ms.
    timeSpendCarryMs_ += gameObject().world().time().unscaledDeltaTime * 1000.0;
    auto whole = static_cast<int64_t>(timeSpendCarryMs_);
    timeSpend += whole;
    timeSpendCarryMs_ -= static_cast<double>(whole);
    // Writes the file only after at least a second of new play time, not each frame; an abrupt end
    // loses about that much.
    if (timeSpend - savedTimeSpend_ >= 1000) SaveTimeSpend();
}

void DrovmarkCore::OnApplicationQuit() {
    if (duplicate_) return;
    SaveTimeSpend();
    if (session_) {
        session_->end_time = Utils::Timestamp();
        DrovmarkLog::Log("SESSION", "Session ended after " +
                                        std::to_string(session_->end_time - session_->start_time) + " ms");
        // With the session gone, a later GetCurrentSession logs an error and starts, and counts, a
        // new one.
        session_.reset();
    }
}

void DrovmarkCore::LoadIdentity() {
    auto& store = Store();
    userId = store.GetString(kUserIdKey, "");
    if (userId.empty()) {
        userId = NewUserId();
        store.SetString(kUserIdKey, userId);
    }
    firstInstallTime = Utils::ReadLongFromFile(DrovmarkConstants::FIRST_OPEN_TS, 0);
    // Zero is the fallback for a first-open time that could not be read, so zero or less means
    // none is recorded: the current time is taken and written for later runs.
    if (firstInstallTime <= 0) {
        firstInstallTime = Utils::Timestamp();
        Utils::WriteToFile(DrovmarkConstants::FIRST_OPEN_TS, std::to_string(firstInstallTime));
    }
    installTime = firstInstallTime;
    idfv = engine::SystemInfo::deviceUniqueIdentifier();
    // Both start equal, so SaveTimeSpend writes nothing until new time has been counted.
    timeSpend = savedTimeSpend_ = Utils::ReadLongFromFile(DrovmarkConstants::TimeSpend, 0);
    eventOrder_ = store.GetInt(kEventOrderKey, 0);
    consentStatus = store.GetString(kConsentStatusKey, consentStatus);
}

// Records only what was asked: with terms required but no GDPR question, the consent status stays
// as it was and just the terms version is stored.
void DrovmarkCore::AcceptConsent(bool gdprRequired, const ComplianceTosResponse& tos) {
    auto& store = Store();
    if (gdprRequired) {
        consentStatus = kConsentGranted;
        store.SetString(kConsentStatusKey, consentStatus);
    }
    if (tos.required) store.SetString(kTosVersionKey, tos.version);
    store.Save();
}

std::string DrovmarkCore::acceptedTosVersion() const { return Store().GetString(kTosVersionKey, ""); }

void DrovmarkCore::StartSession() {
    session_.emplace();
    session_->start_time = Utils::Timestamp();
    // The stored count doubles as the session id: a stored 4 makes this session 5, and 5 is
    // written back.
    realSessionId = MathExtensions::AddClamped(Store().GetInt(kSessionCountKey, 0), 1);
    Store().SetInt(kSessionCountKey, static_cast<int>(realSessionId));
    MetaDataUtils::GetInstance().ResetSessionCounters();
}

void DrovmarkCore::SaveTimeSpend() {
    if (timeSpend == savedTimeSpend_) return;
    Utils::WriteToFile(DrovmarkConstants::TimeSpend, std::to_string(timeSpend));
    savedTimeSpend_ = timeSpend;
}

// At 7 the caller gets 7 and 8 is stored at once, without waiting for the event that uses the
// number to be sent.
int32_t DrovmarkCore::TakeEventOrder() {
    int32_t current = eventOrder_;
    eventOrder_ = MathExtensions::AddClamped(eventOrder_, 1);
    Store().SetInt(kEventOrderKeyText, eventOrder_);
    return current;
}

// The reference points into session_, so it must not be kept past OnApplicationQuit or another
// StartSession.
SessionData& DrovmarkCore::GetCurrentSession() {
    if (!session_) {
        DrovmarkLog::LogError("SESSION", "Current session was null when accessed");
        StartSession();
    }
    return *session_;
}

// Counts full 24-hour spans (86,400,000 ms), not calendar dates: 36 hours after the first open
// this is 1.
int64_t DrovmarkCore::DaysSinceFirstInstall() const { return (Utils::Timestamp() - firstInstallTime) / 86400000; }

// Null is ignored. Registration order matters, since GetAdapter returns the first object that
// serves the asked interface.
void DrovmarkCore::AddAdapters(std::shared_ptr<IDrovmarkAdapter> adapter) {
    if (!adapter) return;
    // typeid on a reference to a polymorphic object gives its real class, so the log names the
    // concrete adapter. This has to be read before the pointer is moved into the list.
    const IDrovmarkAdapter& a = *adapter;
    DrovmarkLog::Log("Adapters", "Adapter added: " + ReadableTypeName(typeid(a).name()));
    adapters_.push_back(std::move(adapter));
}

void DrovmarkCore::SendRequest(const std::string& path, std::string body) {
    if (!online()) {
        LogOffline(path);
        return;
    }
    queue_->Enqueue(path, std::move(body));
}

void DrovmarkCore::RequestRateUs(int level) {
    DrovmarkLog::Log("RATE_US", "Rate us requested on level " + std::to_string(level));
    onRateUsRequested.Invoke(level);
}

void DrovmarkCore::ShowSettingsView() {
    DrovmarkLog::Log("SETTINGS", "Settings view requested");
    onSettingsViewRequested.Invoke();
}

void DrovmarkCore::IsIapBanned(std::function<void(bool banned, std::string message)> callback) {
    if (!callback) return;
    if (!online()) {
        // Posted, not called directly, so that offline too the callback runs after this function
        // has returned.
        gameObject().world().mainThreadQueue().Post([callback] { callback(false, ""); });
        return;
    }
    auto onAnswer = [callback](engine::HttpResponse r) {
        if (!r.ok()) {
            DrovmarkLog::Log("IAP", "Purchase ban check failed: " + Describe(r));
            callback(false, "");
            return;
        }
        nlohmann::json j = engine::ParseJsonOrDiscarded(r.body);
        // Text that did not parse is a discarded value and fails is_object() too, so this one test
        // covers bad JSON, a missing flag and a flag of another type.
        if (!j.is_object() || !j.contains("banned") || !j["banned"].is_boolean()) {
            DrovmarkLog::LogError("IAP", "Purchase ban check answered without a \"banned\" flag");
            callback(false, "");
            return;
        }
        auto message = j.find("message");
        callback(j["banned"].get<bool>(),
                 message != j.end() && message->is_string() ? message->get<std::string>() : std::string());
    };
    BaseData envelope;
    envelope.FillBaseData(GetCurrentSession().start_time);
    http_->Send(JsonPost(DrovmarkConstants::IapBannedPath, engine::ToJsonText(envelope)), std::move(onAnswer));
}

void DrovmarkCore::PostEnvelope(const std::string& path,
                                std::function<void(bool, const std::string&, const std::string&)> callback) {
    // Without a callback nothing is sent at all, so this cannot serve as a send-and-forget call;
    // SendRequest is the one for that.
    if (!callback) return;
    if (!online()) {
        DrovmarkLog::Log("REQUEST", "Offline, not sent: " + path);
        return;
    }
    BaseData envelope;
    envelope.FillBaseData(GetCurrentSession().start_time);
    http_->Send(JsonPost(path, engine::ToJsonText(envelope)), [callback](engine::HttpResponse r) {
        if (r.ok())
            callback(true, r.body, "");
        else
            callback(false, "", Describe(r));
    });
}

void DrovmarkCore::ApplyStoredOpenDocument() {
    std::string stored = Store().GetString(kOpenDocumentKey, "");
    if (!stored.empty() && !ApplyOpenDocument(stored))
        DrovmarkLog::LogError("OPEN", "The stored open response was ignored");
}

// Reads the same text twice, once for the remote values and once for the sections. Both go into
// locals first, so a text that fails either reading leaves the current values and openResponse
// untouched.
bool DrovmarkCore::ApplyOpenDocument(const std::string& text) {
    ConfigResponse values;
    OpenResponse sections;
    std::string error;
    if (!engine::TryFromJsonText(text, values, &error) || !engine::TryFromJsonText(text, sections, &error)) {
        DrovmarkLog::LogError("OPEN", "Unusable open response: " + error);
        return false;
    }
    RemoteConfig::GetInstance().Init(values);
    openResponse = std::move(sections);
    return true;
}

// Runs at start and again after each usable download, because RemoteConfig::Init has just brought
// in the document's values. A null entry sets nothing: {"a": null, "b": 3} gives only b = "3".
void DrovmarkCore::ApplyLaunchRemoteConfig() {
    const nlohmann::json& given = engine::LaunchOptions::Current().remoteConfig;
    if (!given.is_object() || given.empty()) return;
    std::map<std::string, std::string> values;
    for (auto& [name, value] : given.items())
        if (!value.is_null()) values[name] = RemoteText(value);
    RemoteConfig::GetInstance().SetValues(values);
    DrovmarkLog::Log("REMOTE_CONFIG", std::to_string(values.size()) + " remote values from the launch options");
}

void DrovmarkCore::FinishOpen() {
    // Set before the events, so a listener that asks opened() gets true; it also ends the first
    // loop of NetworkLoop. If the document had no terms section, listeners get a default one.
    opened_ = true;
    onOpen.Invoke(openResponse.gdpr_required, openResponse.tos.value_or(ComplianceTosResponse{}));
    onRemoteConfigLoaded.Invoke();
}

engine::HttpRequest DrovmarkCore::JsonPost(const std::string& path, std::string body) const {
    engine::HttpRequest request;
    request.method = "POST";
    // Plain concatenation: path has to bring its own leading slash, as the paths in
    // DrovmarkConstants do.
    request.url = settings_.publisherUrl + path;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.timeout = kRequestTimeout;
    return request;
}

std::shared_ptr<DrovmarkCore::Pending> DrovmarkCore::Post(const std::string& path, const std::string& body) {
    auto pending = std::make_shared<Pending>();
    // The result lands in shared state: the routine waiting for it may be gone by then.
    http_->Send(JsonPost(path, body), [pending](engine::HttpResponse r) {
        pending->response = std::move(r);
        pending->done = true;
    });
    return pending;
}

// Decides whether a request is finished with or tried again. 404 is Refused, while 429, 503 or a
// transport error is Failed, and so is any other status that is neither ok nor a 4xx.
DrovmarkCore::Outcome DrovmarkCore::Classify(const engine::HttpResponse& r) {
    if (r.ok()) return Outcome::Delivered;
    bool answered = r.error.empty() && r.status > 0;
    if (answered && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429) return Outcome::Refused;
    return Outcome::Failed;
}

std::string DrovmarkCore::Describe(const engine::HttpResponse& r) {
    return r.error.empty() ? "status " + std::to_string(r.status) : r.error;
}

// Can be dropped at any wait and started anew: opened_ skips a finished open step, and a queued
// request leaves the queue only after its answer, so an interrupted one is posted again.
engine::Routine DrovmarkCore::NetworkLoop() {
    int failures = 0;
    while (!opened_) {
        BaseData envelope;
        // The envelope is rebuilt for each attempt, so a retry carries the values current at that
        // time.
        envelope.FillBaseData(GetCurrentSession().start_time);
        auto pending = Post(DrovmarkConstants::OpenPath, engine::ToJsonText(envelope));
        // Polled a frame at a time: g++ 12 destroys a WaitUntil temporary holding a capturing
        // lambda twice when it is awaited inside a loop.
        while (!pending->done) co_await engine::NextFrame{};
        const engine::HttpResponse& r = pending->response;
        Outcome outcome = Classify(r);
        if (outcome == Outcome::Delivered) {
            if (ApplyOpenDocument(r.body)) {
                // Stored only after it was applied, so an unusable answer does not replace the
                // last good document. The open step finishes either way.
                Store().SetString(kOpenDocumentKey, r.body);
                ApplyLaunchRemoteConfig();
                DrovmarkLog::Log("OPEN", "Open response received");
            }
            FinishOpen();
        } else if (outcome == Outcome::Refused) {
            DrovmarkLog::LogError("OPEN", "Open request refused (" + Describe(r) + "); the stored values stay");
            FinishOpen();
        } else {
            // Failures are info lines, not errors: the error forwarder would turn each retry
            // into one more queued event while the device is offline.
            float wait = RequestQueue::RetryDelaySeconds(++failures);
            DrovmarkLog::Log("OPEN", "Open request failed (" + Describe(r) + "); retry in " +
                                         std::to_string(static_cast<int>(wait)) + " s");
            co_await engine::WaitForSecondsRealtime{wait};
        }
    }

    // Failures of the open step do not count here, so the queue's back-off begins at its shortest
    // delay.
    failures = 0;
    while (true) {
        while (queue_->empty()) co_await engine::NextFrame{};
        // The id and a copy are taken before waiting, because SendRequest may add to the queue
        // while the post is under way; PopFront is then given the id of the request that was
        // answered.
        int64_t id = queue_->FrontId();
        QueuedRequest request = queue_->Front();
        auto pending = Post(request.path, request.body);
        while (!pending->done) co_await engine::NextFrame{};
        const engine::HttpResponse& r = pending->response;
        switch (Classify(r)) {
            case Outcome::Delivered:
                queue_->PopFront(id);
                failures = 0;
                DrovmarkLog::Log("REQUEST", "Sent " + request.path);
                break;
            case Outcome::Refused:
                queue_->PopFront(id);
                // A refusal also shows that the backend is answering, so the back-off starts over
                // as it does after a delivery.
                failures = 0;
                DrovmarkLog::LogError("REQUEST", "Dropped a request to " + request.path +
                                                     " that the backend refused (" + Describe(r) + ")");
                break;
            case Outcome::Failed: {
                // The request stays at the front and is read again after the wait, which keeps the
                // order but holds back everything behind it. A third failure in a row waits 4 s.
                float wait = RequestQueue::RetryDelaySeconds(++failures);
                DrovmarkLog::Log("REQUEST", "Sending to " + request.path + " failed (" + Describe(r) + "); retry in " +
                                                std::to_string(static_cast<int>(wait)) + " s");
                co_await engine::WaitForSecondsRealtime{wait};
                break;
            }
        }
    }
}
