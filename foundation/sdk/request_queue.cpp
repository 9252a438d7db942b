/*
 * Holds outgoing requests in memory and mirrors each change in the preferences store, one JSON
 * entry per request plus a head and a tail counter. The constructor walks the numbers from head to
 * tail to rebuild the list; Enqueue and PopFront then change the entry, the list and the counters
 * together. Numbers in the list always rise but may have gaps, and the head never passes the tail.
 */
#include "foundation/sdk/request_queue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/prefs_store.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

constexpr const char* kFilter = "REQUEST_QUEUE";

// Counters are stored as text: an int preference would wrap after two billion requests.
int64_t ReadCounter(const engine::PrefsStore& store, const std::string& key) {
    std::string text = store.GetString(key, "0");
    try {
        // stoll stops at the first character it cannot use, so "12x" would read as 12; comparing
        // the used length refuses it. Negative, unreadable and overflowing texts all count as 0.
        size_t used = 0;
        long long v = std::stoll(text, &used);
        return used == text.size() && v >= 0 ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

RequestQueue::RequestQueue(std::string prefix) : prefix_(std::move(prefix)) {
    auto& store = engine::PrefsStore::Instance();
    head_ = ReadCounter(store, prefix_ + "_head");
    // A lost tail reads as 0. With a head of 5 it is raised to 5, so the loop below finds nothing
    // and numbering goes on from 5.
    tail_ = std::max(head_, ReadCounter(store, prefix_ + "_tail"));
    for (int64_t seq = head_; seq < tail_; ++seq) {
        std::string key = EntryKey(seq);
        // Gaps are normal: dropping an unreadable entry below deletes it without moving the head,
        // so a later load can meet its number again.
        if (!store.HasKey(key)) continue;
        nlohmann::json j = engine::ParseJsonOrDiscarded(store.GetString(key));
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string() || !j.contains("body") ||
            !j["body"].is_string()) {
            DrovmarkLog::LogError(kFilter, "Dropped an unreadable stored request " + std::to_string(seq));
            store.DeleteKey(key);
            continue;
        }
        items_.push_back({seq, {j["path"].get<std::string>(), j["body"].get<std::string>()}});
    }
    if (!items_.empty()) DrovmarkLog::Log(kFilter, "Restored " + std::to_string(items_.size()) + " requests");
}

std::string RequestQueue::EntryKey(int64_t seq) const { return prefix_ + "_" + std::to_string(seq); }

void RequestQueue::SaveCounters() {
    auto& store = engine::PrefsStore::Instance();
    store.SetString(prefix_ + "_head", std::to_string(head_));
    store.SetString(prefix_ + "_tail", std::to_string(tail_));
}

void RequestQueue::Enqueue(std::string path, std::string body) {
    if (items_.size() >= MaxRequests) {
        // The line is written before PopFront, which destroys the front request and its path.
        DrovmarkLog::LogError(kFilter, "Queue full; dropped the oldest request to " + items_.front().request.path);
        PopFront();
    }
    int64_t seq = tail_++;
    nlohmann::json j = {{"path", path}, {"body", body}};
    // By default dump throws on bytes that are not valid UTF-8. Here they are replaced in the
    // stored copy, while the request in memory keeps its original bytes.
    engine::PrefsStore::Instance().SetString(EntryKey(seq),
                                             j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    items_.push_back({seq, {std::move(path), std::move(body)}});
    SaveCounters();
}

void RequestQueue::PopFront() {
    if (items_.empty()) return;
    engine::PrefsStore::Instance().DeleteKey(EntryKey(items_.front().seq));
    items_.pop_front();
    // The head jumps over gaps: with 3 and 7 queued, removing 3 moves it to 7. An empty queue puts
    // it at the tail, so numbers are not reused.
    head_ = items_.empty() ? tail_ : items_.front().seq;
    SaveCounters();
}

float RequestQueue::RetryDelaySeconds(int failures) {
    if (failures <= 1) return 1.f;
    // The cut comes before the shift, since shifting an int by a large count is undefined. Six
    // failures give 1 << 5, or 32 seconds; seven would give 64, hence 60.
    if (failures > 6) return 60.f;
    return std::min(60.f, static_cast<float>(1 << (failures - 1)));
}
