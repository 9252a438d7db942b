#include "foundation/drovmark_logger.h"

#include <thread>
#include <utility>

#include "engine/object.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/params.h"

namespace {

DrovmarkLogger::LevelSource& Level() {
    static DrovmarkLogger::LevelSource source;
    return source;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Trim(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

// What the log listener may touch from any thread: the main thread's id, the world's queue
// and a weak handle to the component (only ever followed on the main thread).
struct DrovmarkLogger::Shared {
    std::thread::id mainThread;
    std::weak_ptr<engine::MainThreadQueue> queue;
    engine::Ref<DrovmarkLogger> self;
};

void DrovmarkLogger::SetLevelSource(LevelSource source) { Level() = std::move(source); }

bool DrovmarkLogger::IsIgnored(const std::string& message, const std::string& ignoreList) {
    const std::string line = Lower(message);
    size_t start = 0;
    while (start <= ignoreList.size()) {
        size_t end = ignoreList.find(';', start);
        if (end == std::string::npos) end = ignoreList.size();
        // "" is inside every text: an empty entry (or an empty list) must not drop everything.
        std::string entry = Lower(Trim(ignoreList.substr(start, end - start)));
        if (!entry.empty() && line.find(entry) != std::string::npos) return true;
        start = end + 1;
    }
    return false;
}

void DrovmarkLogger::Start() {
    bool submit = RemoteConfigUtility::GetInstance().GetBool(RemoteKey::SUBMIT_LOGS);
    SetEnabled(submit);
    if (submit) Subscribe();
}

void DrovmarkLogger::OnEnable() {
    // The remote switch is read on the first frame; a later re-enable resumes forwarding.
    if (started()) Subscribe();
}

void DrovmarkLogger::OnDisable() { Unsubscribe(); }

void DrovmarkLogger::OnDestroy() { Unsubscribe(); }

void DrovmarkLogger::Subscribe() {
    if (listener_ != 0) return;
    shared_ = std::make_shared<Shared>();
    shared_->mainThread = std::this_thread::get_id();
    shared_->queue = gameObject().world().mainThreadQueuePtr();
    shared_->self = engine::Ref<DrovmarkLogger>(this);
    std::shared_ptr<Shared> shared = shared_;
    listener_ = engine::Log::AddListener([shared](const engine::LogEntry& entry) {
        if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) return;
        if (std::this_thread::get_id() == shared->mainThread) {
            if (auto* self = shared->self.get()) self->Forward(entry);
            return;
        }
        if (auto queue = shared->queue.lock()) {
            queue->Post([shared, entry] {
                if (auto* self = shared->self.get()) self->Forward(entry);
            });
        }
    }, /*keepsStackTraces=*/true);
}

void DrovmarkLogger::Unsubscribe() {
    if (listener_ == 0) return;
    engine::Log::RemoveListener(listener_);
    listener_ = 0;
    // Lines already queued from other threads find no component and are dropped.
    if (shared_) shared_->self = nullptr;
    shared_.reset();
}

void DrovmarkLogger::Forward(const engine::LogEntry& entry) {
    if (listener_ == 0) return;
    std::string ignoreList = RemoteConfigUtility::GetInstance().GetString(RemoteKey::IGNORED_LOG_STRINGS);
    if (IsIgnored(entry.message, ignoreList)) return;
    int level = Level() ? Level()() : -1;
    Params params = Params::New()
                        .Set("log_string", entry.message)
                        .Set("stacktrace", entry.stackTrace)
                        .Set("type", entry.type == engine::LogType::Exception ? "Exception" : "Error");
    Drovmark::Event("log", level, &params);
    // Info lines are not forwarded, so the echo does not come back.
    engine::Log::Info(entry.message);
}
