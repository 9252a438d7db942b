/*
 * Checks the dump's key order, its handling of a provider that throws, and a provider that changes
 * the list during a collection. Most checks compare the dumped text, which shows order and values
 * together.
 */
#include "engine/state_dump.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {

class StateDumpTest : public ::testing::Test {
protected:
    // The key list outlives each test, so it is emptied on both sides to keep keys from leaking
    // between tests.
    void SetUp() override { StateDump::Clear(); }
    void TearDown() override { StateDump::Clear(); }
};

TEST_F(StateDumpTest, KeysComeOutInRegistrationOrderAndReRegisteringKeepsThePlace) {
    StateDump::Register("zeta", [] { return nlohmann::ordered_json(1); });
    StateDump::Register("alpha", [] { return nlohmann::ordered_json("a"); });
    StateDump::Register("mid", [] { return nlohmann::ordered_json::array({1, 2}); });
    StateDump::Register("zeta", [] { return nlohmann::ordered_json(2); });
    EXPECT_EQ(StateDump::Collect().dump(), R"({"zeta":2,"alpha":"a","mid":[1,2]})");

    // Unregistering gives up the place, so alpha moves from second to last when it comes back.
    StateDump::Unregister("alpha");
    StateDump::Register("alpha", [] { return nlohmann::ordered_json(true); });
    EXPECT_EQ(StateDump::Keys(), (std::vector<std::string>{"zeta", "mid", "alpha"}));
}

TEST_F(StateDumpTest, ThrowingProviderReadsNullAndIsLogged) {
    int errors = 0;
    int id = Log::AddListener([&](const LogEntry& e) {
        if (e.type == LogType::Error && e.message.find("broken") != std::string::npos) ++errors;
    });
    // The failure is expected, so it is kept off stderr while the listener still counts it.
    Log::SetStderrEnabled(false);
    StateDump::Register("broken", []() -> nlohmann::ordered_json { throw std::runtime_error("no board"); });
    StateDump::Register("after", [] { return nlohmann::ordered_json(3); });
    auto dump = StateDump::Collect();
    Log::SetStderrEnabled(true);
    Log::RemoveListener(id);
    EXPECT_EQ(dump.dump(), R"({"broken":null,"after":3})");
    EXPECT_EQ(errors, 1);
}

TEST_F(StateDumpTest, ProviderMayUnregisterDuringCollect) {
    StateDump::Register("once", [] {
        StateDump::Unregister("once");
        return nlohmann::ordered_json(1);
    });
    StateDump::Register("other", [] { return nlohmann::ordered_json(2); });
    EXPECT_EQ(StateDump::Collect().dump(), R"({"once":1,"other":2})");
    EXPECT_EQ(StateDump::Collect().dump(), R"({"other":2})");
}

}  // namespace
}  // namespace engine
