/*
 * Checks the request queue both as an object and through what it leaves in the preferences store.
 * Several tests build a second queue on the same prefix, which sees only what was stored, to stand
 * for a later run of the app. Draining compares the bodies in order and deletes the entries as it
 * goes.
 */
#include "foundation/sdk/request_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs_store.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

class RequestQueueTest : public SdkTest {
protected:
    // Empties the queue (and its stored entries) reading it.
    static std::vector<std::string> Drain(RequestQueue&& q) {
        std::vector<std::string> out;
        while (!q.empty()) {
            // The body is copied out first, because Front refers to the item that PopFront
            // destroys.
            out.push_back(q.Front().body);
            q.PopFront();
        }
        return out;
    }
};

TEST_F(RequestQueueTest, RetryDelaysDoubleFromOneSecondUpToAMinute) {
    // The index is the number of failures; 0 is treated like 1.
    const float expected[] = {1, 1, 2, 4, 8, 16, 32, 60, 60, 60};
    for (int failures = 0; failures < 10; ++failures)
        EXPECT_EQ(RequestQueue::RetryDelaySeconds(failures), expected[failures]) << failures;
    EXPECT_EQ(RequestQueue::RetryDelaySeconds(1000), 60.f);
}

TEST_F(RequestQueueTest, AQueueLoadedAgainHoldsWhatWasLeftInOrder) {
    {
        // The inner scope ends this queue before the next is built. It leaves head 1 and tail 3
        // behind, with "a" already removed.
        RequestQueue q("test_queue");
        q.Enqueue("/v3/event", "a");
        q.Enqueue("/v3/transaction", "b");
        q.Enqueue("/v3/event", "c");
        q.PopFront();
    }
    RequestQueue again("test_queue");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.Front().path, "/v3/transaction");
    // This request gets number 3, so finding "d" last below shows that numbering continued after
    // the load.
    again.Enqueue("/v3/event", "d");
    EXPECT_EQ(Drain(RequestQueue("test_queue")), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_TRUE(RequestQueue("other_queue").empty());
}

TEST_F(RequestQueueTest, RemovingByIdLeavesANewerFrontAlone) {
    RequestQueue q("test_queue");
    q.Enqueue("/p", "a");
    int64_t sent = q.FrontId();
    q.PopFront();  // as the overflow rule would
    q.Enqueue("/p", "b");
    // "a" had number 0 and "b" has 1, so the id no longer matches the front and nothing is
    // removed.
    q.PopFront(sent);
    // The move only lets Drain bind to q; Drain works on q itself and does not take its contents.
    EXPECT_EQ(Drain(std::move(q)), std::vector<std::string>{"b"});
}

TEST_F(RequestQueueTest, AFullQueueDropsItsOldestRequest) {
    RequestQueue q("test_queue");
    // The bound is inclusive, so 1001 requests go in, "0" to "1000", and only "0" is pushed out.
    for (size_t i = 0; i <= RequestQueue::MaxRequests; ++i) q.Enqueue("/p", std::to_string(i));
    EXPECT_EQ(q.size(), RequestQueue::MaxRequests);
    EXPECT_EQ(q.Front().body, "1");
    EXPECT_EQ(RequestQueue("test_queue").size(), RequestQueue::MaxRequests);
    EXPECT_TRUE(AnyLogContains("Queue full; dropped the oldest request to /p"));
}

TEST_F(RequestQueueTest, AnUnreadableStoredEntryIsDroppedAndTheRestKept) {
    {
        RequestQueue q("test_queue");
        q.Enqueue("/p", "a");
        q.Enqueue("/p", "b");
    }
    // With empty preferences numbering starts at 0, so this overwrites the entry of "a".
    engine::PrefsStore::Instance().SetString("test_queue_0", "{broken");
    RequestQueue again("test_queue");
    EXPECT_EQ(Drain(std::move(again)), std::vector<std::string>{"b"});
    EXPECT_TRUE(AnyLogContains("Dropped an unreadable stored request 0"));
}

}  // namespace
