#include "engine/event.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EventTest, SubscribersRunInOrderAndMayUnsubscribeDuringACall) {
    Event<int> ev;
    std::vector<std::string> calls;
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
    t.Reset();
    EXPECT_FALSE(t.active());
}

TEST(EventTest, SelfUnsubscribeInsideCall) {
    Event<> ev;
    int n = 0;
    EventToken t;
    t = ev.Subscribe([&] { ++n; t.Reset(); });
    ev();
    ev();
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace engine
