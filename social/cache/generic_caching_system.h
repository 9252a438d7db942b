#pragma once
// The last value of an asynchronous fetch, handed out again for a fixed number of seconds.
// While no fresh value is held at most one fetch runs: callers arriving meanwhile wait and
// are answered together, on success with the value and on failure each with the error (a
// waiting caller must hear the outcome of the fetch it waited on). Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"

template <class T>
class GenericCachingSystem {
public:
    using OnValue = std::function<void(const std::shared_ptr<T>&)>;
    using OnError = std::function<void(const std::string&)>;
    // The fetch must answer exactly once through one of the two callbacks it is given.
    using Fetch = std::function<void(OnValue, OnError)>;

    GenericCachingSystem(Fetch fetch, int32_t intervalSeconds)
        : dataRequestAction(std::move(fetch)), cachingIntervalSeconds(intervalSeconds) {}
    GenericCachingSystem(Fetch fetch, int32_t intervalSeconds, std::shared_ptr<T> initial)
        : GenericCachingSystem(std::move(fetch), intervalSeconds) {
        cachedData = std::move(initial);
        lastCachingDateTime = engine::Clock::Now();
    }
    virtual ~GenericCachingSystem() { *alive_ = false; }
    GenericCachingSystem(const GenericCachingSystem&) = delete;
    GenericCachingSystem& operator=(const GenericCachingSystem&) = delete;

    // onResponse gets the value now from the cache or when the fetch succeeds; onError
    // (may be empty) the text of a failed fetch this call waited on.
    void GetData(OnValue onResponse, OnError onError) {
        if (cachedData && lastCachingDateTime && Elapsed() <= static_cast<double>(cachingIntervalSeconds)) {
            if (onResponse) onResponse(cachedData);
            return;
        }
        waitingResponses.push_back({std::move(onResponse), std::move(onError)});
        if (requestInProgress) return;
        requestInProgress = true;
        uint64_t fetchId = ++fetchCount_;
        std::shared_ptr<bool> alive = alive_;
        dataRequestAction(
            [this, alive, fetchId](const std::shared_ptr<T>& v) {
                if (*alive) OnFetched(fetchId, v);
            },
            [this, alive, fetchId](const std::string& e) {
                if (*alive) OnFailed(fetchId, e);
            });
    }

    // Forgets the value and every waiting caller (unanswered).
    void ClearCache() {
        cachedData.reset();
        requestInProgress = false;
        lastCachingDateTime.reset();
        waitingResponses.clear();
    }

    bool isRequestInProgress() const { return requestInProgress; }
    size_t waitingCount() const { return waitingResponses.size(); }

private:
    struct Waiter {
        OnValue onResponse;
        OnError onError;
    };

    // Seconds on the local clock since the value was stamped (negative if it was set back).
    double Elapsed() const {
        return std::chrono::duration<double>(engine::Clock::Now() - *lastCachingDateTime).count();
    }

    void OnFetched(uint64_t fetchId, const std::shared_ptr<T>& v) {
        lastCachingDateTime = engine::Clock::Now();
        cachedData = v;
        std::vector<Waiter> waiting = std::move(waitingResponses);
        waitingResponses.clear();
        if (fetchId == fetchCount_) requestInProgress = false;
        for (auto& w : waiting)
            if (w.onResponse) Run([&] { w.onResponse(cachedData); });
    }

    void OnFailed(uint64_t fetchId, const std::string& e) {
        std::vector<Waiter> waiting = std::move(waitingResponses);
        waitingResponses.clear();
        if (fetchId == fetchCount_) requestInProgress = false;
        for (auto& w : waiting)
            if (w.onError) Run([&] { w.onError(e); });
    }

    // A caller's callback that throws must not keep the others from their answer.
    static void Run(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("GenericCachingSystem: a caller's callback failed: ") + ex.what());
        } catch (...) {
            engine::Log::Error("GenericCachingSystem: a caller's callback failed");
        }
    }

    Fetch dataRequestAction;
    int32_t cachingIntervalSeconds = 0;
    std::shared_ptr<T> cachedData;
    std::optional<engine::Clock::TimePoint> lastCachingDateTime;  // none: never stamped
    std::vector<Waiter> waitingResponses;
    bool requestInProgress = false;
    uint64_t fetchCount_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
