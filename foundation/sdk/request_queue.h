#pragma once
// The SDK's outgoing requests, oldest first, kept in the preferences store so that nothing
// waiting for the network is lost when the app stops. Each request is its own entry
// ("<prefix><n>", between the head and tail counters), so adding or removing one writes
// one entry rather than the whole queue. The entries are the SDK's own and stay out of
// the game's key registry and its export.
#include <cstdint>
#include <deque>
#include <string>

struct QueuedRequest {
    std::string path;
    std::string body;  // JSON text
};

class RequestQueue {
public:
    // Beyond this the oldest request is dropped (with an error line): a device offline for
    // months must not grow the store without bound.
    static constexpr size_t MaxRequests = 1000;

    // Loads what an earlier run left under the prefix.
    explicit RequestQueue(std::string prefix = "drovmark_request_queue");
    // One queue object per stored queue: a copy would remove entries the other still holds.
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    void Enqueue(std::string path, std::string body);
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    const QueuedRequest& Front() const { return items_.front().request; }
    // Identifies the front request, so a sender can remove exactly the one it sent even if
    // the queue overflowed meanwhile.
    int64_t FrontId() const { return items_.front().seq; }
    void PopFront();
    // Removes the front request when it is still the one with that id.
    void PopFront(int64_t id) {
        if (!items_.empty() && items_.front().seq == id) PopFront();
    }

    // Wait before the next attempt after `failures` failed ones in a row: 1, 2, 4 ... 60 s.
    static float RetryDelaySeconds(int failures);

private:
    struct Item {
        int64_t seq;
        QueuedRequest request;
    };
    std::string EntryKey(int64_t seq) const;
    void SaveCounters();

    std::string prefix_;
    int64_t head_ = 0;  // sequence number of the oldest entry
    int64_t tail_ = 0;  // sequence number the next entry gets
    std::deque<Item> items_;
};
