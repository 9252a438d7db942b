/*
 * Takes one channel through adding, raising, removing and clearing, with its built-in empty
 * listener included in the counts.
 */
#include "presentation/data_asset_vars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventVar, RunsItsListenersInOrderOnTopOfTheEmptyOne) {
    EventVar channel;
    EXPECT_EQ(channel.listenerCount(), 1u);
    channel.Invoke();  // only the empty listener: nothing to see, nothing thrown

    std::vector<std::string> calls;
    const int a = channel.AddListener([&] { calls.push_back("a"); });
    // Sits between the two recording listeners, so c is reached only if Invoke catches the throw
    // and goes on.
    channel.AddListener([&] { throw std::runtime_error("broken listener"); });
    channel.AddListener([&] { calls.push_back("c"); });
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"})) << "a throwing listener does not stop the rest";

    EXPECT_TRUE(channel.RemoveListener(a));
    // The id was erased by the call above, so a second removal finds nothing and returns false.
    EXPECT_FALSE(channel.RemoveListener(a));
    calls.clear();
    channel.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"c"});

    channel.Clear();
    EXPECT_EQ(channel.listenerCount(), 1u);
    calls.clear();
    channel.Invoke();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
