/*
 * Checks the order in which UiEvent calls its listeners, removal by id, changes made during a run
 * and a listener that throws. Listeners write to locals captured by reference, which are read once
 * Invoke has returned.
 */
#include "engine/ui_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

TEST(UiEventTest, ListenersRunInOrderAndGoByTheirIds) {
    UiEvent<int> ev;
    std::vector<std::string> calls;
    int a = ev.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    int b = ev.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_NE(a, b);
    ev.Invoke(1);
    EXPECT_TRUE(ev.RemoveListener(a));
    EXPECT_FALSE(ev.RemoveListener(a));
    ev.Invoke(2);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST(UiEventTest, ListenersMayChangeTheListWhileItRuns) {
    UiEvent<> ev;
    std::vector<std::string> calls;
    int second = 0;
    ev.AddListener([&] {
        calls.push_back("first");
        // Captured by reference because the id is known only after this listener is added. Invoke
        // walks a copy of the list: the removed slot is no longer live there, and the added one is
        // not in it.
        ev.RemoveListener(second);
        ev.AddListener([&] { calls.push_back("added"); });
    });
    second = ev.AddListener([&] { calls.push_back("second"); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed ones are skipped, added ones wait";
    // Two listeners, less the removed one, plus the added one.
    EXPECT_EQ(ev.listenerCount(), 2u);
}

TEST(UiEventTest, AThrowingListenerIsLoggedAndTheRestStillRun) {
    UiEvent<> ev;
    int errors = 0, ran = 0;
    int logId = Log::AddListener([&](const LogEntry& e) { errors += e.type == LogType::Exception; });
    ev.AddListener([] { throw std::runtime_error("boom"); });
    ev.AddListener([&] { ++ran; });
    ev.Invoke();
    // The log listener refers to a local counter, so it must go before the test returns.
    Log::RemoveListener(logId);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine
