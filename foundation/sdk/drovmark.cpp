/*
 * Turns the game's calls into logged, numbered request records. An event or transaction writes its
 * log line and asks the core for the session; then it builds the record, sends it and raises it to
 * listeners, or, when nobody would read it, goes through the side effects alone. The level calls
 * wrap this: they set the crash keys, update the stored progress, record the event and then tell
 * the ads adapter. Stored counters move even with no core running. Completion and failure take
 * their level time from the same monitor that a level start informs.
 */
#include "foundation/sdk/drovmark.h"

#include <charconv>
#include <exception>
#include <initializer_list>
#include <string_view>

#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "engine/log.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/kept_adapter.h"
#include "foundation/sdk/meta_data_utils.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/scratch_text.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{"kelvash_rate_us_show_on_level_completed"};

namespace {

// The keys a level's start and end write, as texts made at load: each write would
// otherwise build its key's text again.
const std::string kCurrentLevelKey = MetaDataUtils::CurrentLevel, kCurrentLevelIdKey = MetaDataUtils::CurrentLevelId,
                  kStartCountKey = MetaDataUtils::LevelStartCount,
                  kSessionStartCountKey = MetaDataUtils::SessionLevelStartCount,
                  kLastLevelKey = MetaDataUtils::LastLevel, kLastLevelStateKey = MetaDataUtils::LastLevelState,
                  kLastLevelIdKey = MetaDataUtils::LastLevelId, kCompleteCountKey = MetaDataUtils::LevelCompleteCount,
                  kSessionCompleteCountKey = MetaDataUtils::SessionLevelCompleteCount,
                  kSessionFailCountKey = MetaDataUtils::SessionLevelFailCount,
                  kRecurringFailCountKey = MetaDataUtils::SessionLevelRecurringFailCount;
const std::string kSuccess = "SUCCESS", kFailed = "FAILED";
// The crash reporter's keys.
const std::string kCrashLevelKey = "last_completed_level", kCrashLevelIdKey = "last_completed_level_id",
                  kCrashCompletesKey = "total_level_completes";
const std::string kRateUsKey = "kelvash_rate_us_show_on_level_completed";
// Every record sends to one of these.
const std::string kEventPathText = DrovmarkConstants::EventPath,
                  kTransactionPathText = DrovmarkConstants::TransactionPath;

// Built on first use, so a provider can be installed during another file's static initialization,
// whatever order the files are initialized in.
Drovmark::LtvProvider& Ltv() {
    static Drovmark::LtvProvider provider;
    return provider;
}

// The pieces as one text, sized once: every event and transaction writes a log line.
std::string Joined(std::initializer_list<std::string_view> pieces) {
    size_t size = 0;
    for (std::string_view p : pieces) size += p.size();
    std::string text;
    text.reserve(size);
    for (std::string_view p : pieces) text += p;
    return text;
}

// What std::to_string writes, without a text of its own.
template <class Int>
void AppendNumber(std::string& out, Int value) {
    // A 64-bit number takes at most 20 characters with its sign, so the conversion cannot run out
    // of room and its error code is not looked at.
    char digits[24];
    auto res = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, res.ptr);
}

// what and name make the warning's text, built only when there is no core.
DrovmarkCore* RunningCore(std::string_view what, std::string_view name = {}) {
    DrovmarkCore* core = DrovmarkCore::Instance();
    if (!core)
        engine::Log::Warning(
            Joined({"Drovmark SDK is not set up: add DrovmarkCore to the first scene. Not sent: ", what, name}));
    return core;
}

// A bag's entries of one type into that type's numbered slots, in order.
template <class Map, class Keys, class Values>
void FillSlots(const Map& map, Keys& keys, Values& values) {
    // Entries past the last slot are left out of the record, and slots past the bag's size keep
    // their empty key and empty or zero value. Three entries fill slots 1 to 3; of ten, the first
    // eight are written.
    for (size_t i = 0; i < map.size() && i < keys.size(); ++i) {
        keys[i] = map[i].first;
        values[i] = map[i].second;
    }
}

// A record is read only by the network (online) or by a listener. Without either, only what
// building one does besides happens: the session asked for, the event order taken (as the
// envelope takes it), the lifetime value asked, the request logged.
template <class Record>
bool Unread(const DrovmarkCore& core, const engine::Event<const Record&>& recorded) {
    return !core.online() && recorded.SubscriberCount() == 0;
}

// Keeps the numbering the same whether or not a record is built: an unread event between two read
// ones still uses its number. The body can be empty because Unread is true only while the core is
// offline.
void TakeOrderUnread(DrovmarkCore& core, const std::string& path) {
    try {
        core.TakeEventOrder();
    } catch (const std::exception& e) {
        // The same text as FillBaseData logs, so a failure looks alike on both paths. The request
        // is still passed on afterwards.
        DrovmarkLog::LogError("BASE_DATA", std::string("Filling the request envelope failed: ") + e.what());
    }
    core.SendRequest(path, std::string());
}

// A missing provider gives 0, and so does one that throws a standard exception, after a log line.
// A failing provider therefore costs the event its ltv but not its sending.
float AskLtv(const char* filter) {
    try {
        return Ltv() ? Ltv()() : 0.f;
    } catch (const std::exception& ex) {
        DrovmarkLog::LogError(filter, std::string("Lifetime value unavailable: ") + ex.what());
    }
    return 0.f;
}

// The one path for all events; filter is the tag of their log lines. Callers without a level time
// pass 0. The bag is only read during the call, so callers may pass one from their own stack.
void RecordEvent(const char* filter, const std::string& type, int level, const std::string& originalLevelId,
                 int64_t levelTime, const Params* params) {
    DrovmarkCore* core = RunningCore("event ", type);
    if (!core) return;
    {
        // The scratch text is given up at the end of this block, before the provider and the
        // listeners run, so none of their calls happens while it is held.
        ScratchText line;
        std::string& text = line.str();
        const size_t at = DrovmarkLog::StartLine(text, filter);
        text.append("Event: ").append(type).append(", Level: ");
        AppendNumber(text, level);
        text.append(", Parameters: ");
        if (params) params->AppendTo(text);
        DrovmarkLog::LogLine(filter, text, at);
    }
    // Asked for before the branch, so that an unread event asks for the session too.
    const int64_t sessionId = core->GetCurrentSession().start_time;
    if (Unread(*core, Drovmark::onEventRecorded)) {
        TakeOrderUnread(*core, kEventPathText);
        AskLtv(filter);
        return;
    }
    EventData e;
    e.FillBaseData(sessionId);
    e.type = type;
    e.level = level;
    e.level_id = originalLevelId.empty() ? LevelMonitor::GetInstance().current().levelId : originalLevelId;
    e.level_time = levelTime;
    e.ltv = AskLtv(filter);
    if (params) {
        FillSlots(params->stringVals, e.key_string, e.value_string);
        FillSlots(params->intVals, e.key_int, e.value_int);
        FillSlots(params->doubleVals, e.key_double, e.value_double);
        e.custom_data = params->customData;
    }
    // Offline the request is only logged: no body to build.
    core->SendRequest(kEventPathText, core->online() ? engine::ToJsonText(e) : std::string());
    // The record is a local that ends with this call: a listener that wants it later has to copy
    // it. The request has already been handed to the core by now.
    Drovmark::onEventRecorded.Invoke(e);
}

// The ads adapter's values at a level's start and end: one map per thread, its value written
// in place, so no tree node and no texts are made each time. A call from inside the adapter
// (the map is then being read) makes its own.
struct AdsValues {
    AdapterTextMap map{{"value", std::string()}};
    bool inUse = false;
};
// A plain bool has no destructor, so it can still be read while the thread ends. A call made after
// the holder is destroyed sees true here and does not touch the dead map.
thread_local bool t_adsValuesGone = false;
struct AdsValuesHolder {
    AdsValues values;
    ~AdsValuesHolder() { t_adsValuesGone = true; }
};

void TrackLevelEvent(IAdsDrovmarkAdapter& ads, const std::string& name, int level) {
    if (t_adsValuesGone) {
        ads.TrackEvent(name, {{"value", std::to_string(level)}});
        return;
    }
    thread_local AdsValuesHolder holder;
    AdsValues& kept = holder.values;
    if (kept.inUse) {
        ads.TrackEvent(name, {{"value", std::to_string(level)}});
        return;
    }
    // The map has the single entry it was made with, so begin() is "value". Only its text is
    // replaced, which reuses the node and usually the text's storage.
    std::string& text = kept.map.begin()->second;
    // Enough for any 32-bit level: "-2147483648" is 11 characters.
    char digits[16];
    text.assign(digits, std::to_chars(digits, digits + sizeof digits, level).ptr);
    kept.inUse = true;
    try {
        ads.TrackEvent(name, kept.map);
    } catch (...) {
        // Cleared on a throw as well; left set, it would make every later call on this thread
        // build a map of its own.
        kept.inUse = false;
        throw;
    }
    kept.inUse = false;
}

// Without a core or an ads adapter this does nothing. A standard exception from the adapter is
// logged and stops here, so the caller's remaining steps, such as raising OnLevelCompleted, still
// run.
void TellAdsAdapter(const std::string& name, int level) {
    DrovmarkCore* core = DrovmarkCore::Instance();
    auto ads = core ? KeptAdapter<IAdsDrovmarkAdapter>(*core) : nullptr;
    if (!ads) return;
    try {
        TrackLevelEvent(*ads, name, level);
    } catch (const std::exception& e) {
        DrovmarkLog::LogError("Adapters", "Ads adapter event " + name + " failed: " + e.what());
    }
}

// Called by level start, completion and failure alike, so the two level keys hold the level last
// reported by any of them.
void SetLevelCrashKeys(int level, const std::string& levelId) {
    DrovmarkLog::LogCustomKey(kCrashLevelKey, std::to_string(level));
    DrovmarkLog::LogCustomKey(kCrashLevelIdKey, levelId);
    // What GetLevelCompleteCount reads, through the key's text made at load.
    DrovmarkLog::LogCustomKey(kCrashCompletesKey,
                              std::to_string(MetaDataUtils::GetInstance().GetFromPrefs(kCompleteCountKey, 0)));
}

}  // namespace

void Drovmark::SetLtvProvider(LtvProvider provider) { Ltv() = std::move(provider); }

void Drovmark::Event(const std::string& type, int level, const Params* params, const std::string& originalLevelId) {
    RecordEvent("EVENT", type, level, originalLevelId, 0, params);
}

void Drovmark::AdEvent(const std::string& type, int level, const std::string& originalLevelId, int64_t levelTime,
                       const Params* params) {
    RecordEvent("AD", type, level, originalLevelId, levelTime, params);
}

void Drovmark::AdEventV2(const std::string& type, const std::string& json) { AdEventV2(type, json, json); }

void Drovmark::AdEventV2(const std::string& type, const std::string& json, const std::string& loggedJson) {
    // Logged ahead of the checks, so the step shows in the log even with no core or no ad
    // configuration. Unlike RecordEvent, a missing core gives no warning here.
    DrovmarkLog::Log("AD", "Event: " + type + " JSON: " + loggedJson);
    DrovmarkCore* core = DrovmarkCore::Instance();
    if (!core || !core->openResponse.ad_config || !core->openResponse.ad_config->ad_callback_logs) return;
    Params bag;
    bag.customData = json;
    // A type "shown" is recorded as "AdEvent_shown" with level -1 and level time 0. The empty id
    // makes the record take the current level's id.
    AdEvent("AdEvent_" + type, -1, "", 0, &bag);
}

// Records just what Event does for the same values; only the order of the arguments differs.
void Drovmark::CustomEvent(const std::string& type, int level, const std::string& levelId, const Params* params) {
    RecordEvent("EVENT", type, level, levelId, 0, params);
}

// Goes through CustomEvent, so its log line carries the "EVENT" tag and not "AD". An info of "net"
// with the uuid "42" is sent as "net_42".
void Drovmark::InterstitialEvent(const std::string& type, const LevelRecord& level, const std::string& source,
                                 const std::string& uuid, int result, const std::string& mediationInfo) {
    Params bag;
    bag.Set("ad_placement_source", source).Set("mediation_info", mediationInfo + "_" + uuid).Set("result", result);
    CustomEvent(type, level.level, level.levelId, &bag);
}

void Drovmark::RewardedEvent(const std::string& type, const LevelRecord& level, const std::string& source,
                             const std::string& uuid, int result, const std::string& mediationInfo,
                             const std::string& category, const std::string& item) {
    Params bag;
    bag.Set("ad_placement_source", source)
        .Set("mediation_info", mediationInfo + "_" + uuid)
        .Set("result", result)
        .Set("ad_placement_category", category)
        .Set("ad_placement_item", item);
    CustomEvent(type, level.level, level.levelId, &bag);
}

// The monitor is told first, so that an event with an empty originalLevelId finds the level just
// started as the current one. The stored values are written before the event, so its listeners
// already see them.
void Drovmark::LevelStarted(int level, const std::string& originalLevelId, const Params* params) {
    auto& meta = MetaDataUtils::GetInstance();
    SetLevelCrashKeys(level, originalLevelId);
    LevelMonitor::GetInstance().StartLevel(level, originalLevelId);
    meta.SetToPrefs(kCurrentLevelKey, level);
    meta.IncrementByOne(kStartCountKey);
    meta.IncrementByOne(kSessionStartCountKey);
    meta.SetToPrefs(kCurrentLevelIdKey, originalLevelId);
    RecordEvent("EVENT", "level_started", level, originalLevelId, 0, params);
    TellAdsAdapter("level_start", level);
}

void Drovmark::LevelCompleted(int level, const std::string& originalLevelId, const Params* params) {
    auto& meta = MetaDataUtils::GetInstance();
    SetLevelCrashKeys(level, originalLevelId);
    // Read before the stored values are written and the listeners run, so the time does not
    // include their work.
    int64_t levelTime = LevelMonitor::GetInstance().LevelTimeMs();
    meta.SetToPrefs(kLastLevelKey, level);
    meta.SetToPrefs(kLastLevelStateKey, kSuccess);
    meta.SetToPrefs(kLastLevelIdKey, originalLevelId);
    meta.IncrementByOne(kCompleteCountKey);
    meta.IncrementByOne(kSessionCompleteCountKey);
    meta.AddLevelResult('W');
    RecordEvent("EVENT", "level_completed", level, originalLevelId, levelTime, params);
    TellAdsAdapter("level_complete", level);
    // Raised after the event is recorded and the adapter told, so anything a listener records,
    // such as the next level's start, comes after this completion.
    OnLevelCompleted.Invoke();
    int rateUsLevel = RemoteConfig::GetInstance().GetInt(kRateUsKey, -1);
    // -1 is the default for a missing value and means that no level asks for a rating. With 10
    // configured, completing level 10 asks and completing 9 or 11 does not.
    if (rateUsLevel != -1 && rateUsLevel == level)
        if (DrovmarkCore* core = DrovmarkCore::Instance()) core->RequestRateUs(level);
}

void Drovmark::LevelFailed(int level, const std::string& originalLevelId, const Params* params) {
    auto& meta = MetaDataUtils::GetInstance();
    SetLevelCrashKeys(level, originalLevelId);
    int64_t levelTime = LevelMonitor::GetInstance().LevelTimeMs();
    meta.IncrementByOne(kSessionFailCountKey);
    // A failure counts while the count is 0, or when the level is the one last completed or
    // failed. Failing level 5 takes the count from 0 to 1, and failing it again takes it to 2.
    if (meta.GetFromPrefs(kRecurringFailCountKey, 0) == 0 || level == meta.GetFromPrefs(kLastLevelKey, 0))
        meta.IncrementByOne(kRecurringFailCountKey);
    // Has to follow the comparison above: written earlier, the level would be compared with itself
    // and each failure would count.
    meta.SetToPrefs(kLastLevelKey, level);
    meta.SetToPrefs(kLastLevelStateKey, kFailed);
    meta.AddLevelResult('F');
    meta.SetToPrefs(kLastLevelIdKey, originalLevelId);
    RecordEvent("EVENT", "level_failed", level, originalLevelId, levelTime, params);
    TellAdsAdapter("level_failed", level);
}

void Drovmark::Transaction(const std::string& type, int level, int64_t amount, int64_t finalAmount,
                           const std::string& source) {
    DrovmarkCore* core = RunningCore("transaction ", type);
    if (!core) return;
    {
        ScratchText line;
        std::string& text = line.str();
        const size_t at = DrovmarkLog::StartLine(text, "TRANSACTION");
        text.append("Transaction: ").append(type).append(", Level: ");
        AppendNumber(text, level);
        text.append(", Amount: ");
        AppendNumber(text, amount);
        text.append(", Final amount: ");
        AppendNumber(text, finalAmount);
        text.append(", Source: ").append(source);
        DrovmarkLog::LogLine("TRANSACTION", text, at);
    }
    const int64_t sessionId = core->GetCurrentSession().start_time;
    // Shared by both branches below. It captures by reference, so it must not be kept beyond this
    // call. The adapter's standard exceptions are logged here and do not keep the listeners from
    // being told.
    auto tellPublishing = [&] {
        auto publishing = KeptAdapter<IHalvoPublishingDrovmarkAdapter>(*core);
        if (!publishing) return;
        try {
            publishing->LogTransaction(type, level, amount, finalAmount, source);
        } catch (const std::exception& e) {
            DrovmarkLog::LogError("Adapters", std::string("Publishing adapter transaction failed: ") + e.what());
        }
    };
    // The publishing adapter takes the plain values and not the record, so it is told even when no
    // record is built.
    if (Unread(*core, onTransactionRecorded)) {
        TakeOrderUnread(*core, kTransactionPathText);
        tellPublishing();
        return;
    }
    TransactionData t;
    t.FillBaseData(sessionId);
    t.type = type;
    t.amount = amount;
    t.final_amount = finalAmount;
    t.source = source;
    t.level = level;
    core->SendRequest(kTransactionPathText, core->online() ? engine::ToJsonText(t) : std::string());
    tellPublishing();
    onTransactionRecorded.Invoke(t);
}

void Drovmark::ShowSettingsView() {
    if (DrovmarkCore* core = RunningCore("settings view")) core->ShowSettingsView();
}

namespace {

engine::Routine ResetSoundAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // Asked for only after the wait, as the core may have gone in the meantime; no pointer to it
    // is held across the wait.
    auto* core = DrovmarkCore::Instance();
    if (!core) co_return;
    for (auto* source : core->gameObject().world().FindObjectsOfType<engine::AudioSource>()) {
        // Sources that are not playing are passed over, since UnPause could set going one that the
        // game had paused.
        if (!source->isPlaying()) continue;
        source->Pause();
        source->UnPause();
    }
}

}  // namespace

void Drovmark::ResetSoundWithDelay() {
    auto* core = DrovmarkCore::Instance();
    // The flag is read when the call is made, not after the wait, so switching it off later does
    // not stop a reset already started. Each call starts a routine of its own.
    if (!core || !core->isSoundFixEnabled) return;
    core->StartRoutine(ResetSoundAfter(SoundResetDelaySeconds));
}
