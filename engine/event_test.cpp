/*
 * Checks the order in which an Event calls its subscribers, and what a call does when the list
 * changes, a subscriber throws or the event itself goes away while it runs. The subscribers note
 * their runs in locals captured by reference, and the tests compare those notes with the expected
 * sequence. Tokens are kept in variables because a token unsubscribes when destroyed.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, SubscribersRunInOrderAndMayUnsubscribeDuringACall) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared empty ahead of the first subscriber so that its lambda can capture it; the real
    // token is moved in below.
    EventToken second;
    EventToken first = ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Reset();  // drops a later subscriber during the call
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    EventToken third = ev.Subscribe([&](int) { calls.push_back("third"); });
    ev.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third"}));
    EXPECT_EQ(ev.SubscriberCount(), 2u);
}

TEST(EventTest, ThrowingSubscriberIsLoggedAndOthersStillRun) {
    Event<> ev;
    int ran = 0, logged = 0;
    // The listener refers to this test's locals, so it has to be removed before they go out of
    // scope.
    int id = Log::AddListener([&](const LogEntry& e) { if (e.type == LogType::Exception) ++logged; });
    auto a = ev.Subscribe([] { throw std::runtime_error("oops"); });
    auto b = ev.Subscribe([&] { ++ran; });
    ev();
    Log::RemoveListener(id);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(logged, 1);
}

TEST(EventTest, TokenOutlivingTheEventIsSafe) {
    EventToken t;
    {
        Event<> ev;
        t = ev.Subscribe([] {});
    }
    // The token reaches the event's state through a weak pointer; with the event gone the lock
    // fails, and Reset merely empties the token.
    t.Reset();
    EXPECT_FALSE(t.active());
}

TEST(EventTest, SelfUnsubscribeInsideCall) {
    Event<> ev;
    int n = 0;
    EventToken t;
    // The slot stays in the list, marked dead, until the call ends, so the lambda is not destroyed
    // while it runs.
    t = ev.Subscribe([&] { ++n; t.Reset(); });
    ev();
    ev();
    EXPECT_EQ(n, 1);
}

// A call walks the subscribers there when it started: one added meanwhile waits for the next
// call, a clear stops the rest, and a call made from a subscriber sees the list as it is then.
TEST(EventTest, ChangesDuringACallTakeEffectAsTheCallsStart) {
    Event<> ev;
    std::vector<std::string> calls;
    EventTokens tokens;
    bool nested = false;
    tokens += ev.Subscribe([&] {
        calls.push_back("a");
        // The size is 1 again after calls.clear() below: that call adds another "late" beyond its
        // starting count, and the Clear that follows drops it.
        if (calls.size() == 1) tokens += ev.Subscribe([&] { calls.push_back("late"); });
    });
    tokens += ev.Subscribe([&] {
        calls.push_back("b");
        if (!nested) {
            nested = true;
            ev.Invoke();  // sees "late" already
        }
    });
    ev.Invoke();
    // The outer call started with two slots and gives the first "a" and "b"; the nested one starts
    // with three and gives the rest.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b", "late"}));
    EXPECT_EQ(ev.SubscriberCount(), 3u);

    calls.clear();
    EventToken clearer = ev.Subscribe([&] {
        calls.push_back("clear");
        ev.Clear();
    });
    EventToken after = ev.Subscribe([&] { calls.push_back("after clear"); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "late", "clear"}));
    EXPECT_EQ(ev.SubscriberCount(), 0u);
    calls.clear();
    ev.Invoke();
    EXPECT_TRUE(calls.empty());
    after.Reset();
    clearer.Reset();
    tokens.Clear();
    auto again = ev.Subscribe([&] { calls.push_back("again"); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

TEST(EventTest, ASubscriberMayDestroyTheEventItRunsFrom) {
    auto ev = std::make_unique<Event<>>();
    int ran = 0;
    auto a = ev->Subscribe([&] {
        ++ran;
        // Invoke holds its own reference to the state, so the slots and this lambda outlive the
        // event.
        ev.reset();
    });
    auto b = ev->Subscribe([&] { ++ran; });
    ev->Invoke();
    EXPECT_EQ(ran, 2) << "the call goes on over the subscribers it started with";
    a.Reset();
    b.Reset();
}

}  // namespace
}  // namespace engine
