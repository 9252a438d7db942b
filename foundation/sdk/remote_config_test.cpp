/*
 * Exercises the process-wide remote store through its public calls: how documents and offline
 * values are layered, and which texts count as a bool, an int or a number. The fixture empties the
 * shared store around each test, so none depends on another's names or tag. The table tests send
 * each text first through the static parser and then through the getter, by way of a stored value.
 * That way the parser's verdict and the fallback to the caller's default are checked against the
 * same expected result.
 */
#include "foundation/sdk/remote_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The store is a singleton, so a name or tag left by one test would be visible to the next.
// Clearing in SetUp as well covers what other suites in the same program stored.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { rc.Clear(); }
    void TearDown() override { rc.Clear(); }
    // Each call overwrites the one name "k", so a table loop can reuse it without clearing the
    // store between cases.
    void Store(const std::string& text) { rc.SetValues({{"k", text}}); }

    RemoteConfig& rc = RemoteConfig::GetInstance();
};

TEST_F(RemoteConfigTest, InitTakesTheTagAndPairsNamesWithValues) {
    rc.SetValues({{"kept", "1"}, {"replaced", "old"}});
    // Three names meet two values: "replaced" takes "new", "nulled" takes the null at its
    // position, and "short" at position 2 has no value at all. The last two must end up alike.
    rc.Init(engine::FromJsonText<ConfigResponse>(
        R"({"tag":"group_b","data":{"keys":["replaced","nulled","short"],"values":["new",null]}})"));

    EXPECT_EQ(rc.userTag, "group_b");
    EXPECT_EQ(rc.Get("kept", "-"), "1") << "a document only lays its names over the store";
    EXPECT_EQ(rc.Get("replaced", "-"), "new");
    // A name without a value is known but reads as the default.
    EXPECT_EQ(rc.Get("nulled", "-"), "-");
    EXPECT_EQ(rc.Get("short", "-"), "-");
    // Names stored as null are listed too, and "kept" comes from SetValues rather than from the
    // document. The order is that of the names, not of arrival.
    EXPECT_EQ(rc.GetKeys(), (std::vector<std::string>{"kept", "nulled", "replaced", "short"}));
}

TEST_F(RemoteConfigTest, SetValuesKeepsTheTag) {
    rc.Init(ConfigResponse{"t", {{"a"}, {"1"}}});
    rc.SetValues({{"a", "2"}, {"b", ""}});
    EXPECT_EQ(rc.userTag, "t");
    EXPECT_EQ(rc.Get("a"), "2");
    EXPECT_EQ(rc.Get("b", "-"), "") << "an empty text is a value, not an absence";
}

TEST_F(RemoteConfigTest, DocumentWithAWrongValueTypeIsRefused) {
    ConfigResponse out;
    // A number is not turned into the text "3"; an element has to be a text or null. The second
    // document is refused because its values are a single text instead of a list.
    EXPECT_FALSE(engine::TryFromJsonText(R"({"tag":"t","data":{"keys":["a"],"values":[3]}})", out));
    EXPECT_FALSE(engine::TryFromJsonText(R"({"tag":"t","data":{"keys":["a"],"values":"x"}})", out));
}

TEST_F(RemoteConfigTest, DocumentRoundTrips) {
    // The null has to come back as null at its own position: were it left out, the two lists would
    // no longer pair up. Comparing the text also fixes the order of the members.
    ConfigResponse doc{"t", {{"a", "b"}, {std::string("1"), std::nullopt}}};
    auto back = engine::FromJsonText<ConfigResponse>(engine::ToJsonText(doc));
    EXPECT_EQ(engine::ToJsonText(back), R"({"tag":"t","data":{"keys":["a","b"],"values":["1",null]}})");
}

TEST_F(RemoteConfigTest, AbsentNamesGiveTheDefault) {
    EXPECT_EQ(rc.Get("missing", "d"), "d");
    EXPECT_TRUE(rc.GetBool("missing", true));
    // Each default here differs from what an empty value of its type would be, so a getter
    // returning 0, false or "" would fail.
    EXPECT_EQ(rc.GetInt("missing", 7), 7);
    EXPECT_EQ(rc.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(rc.GetDouble("missing", 2.5), 2.5);
}

// An empty parsed means the text must be refused and the getter must fall back to its default.
struct BoolCase {
    const char* text;
    std::optional<bool> parsed;
};

TEST_F(RemoteConfigTest, BoolTexts) {
    const BoolCase cases[] = {
        {"true", true},      {"FALSE", false},      {"TrUe", true},     {"  false\t", false},    {"1", std::nullopt},
        {"0", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"true!", std::nullopt},
    };
    for (auto& c : cases) {
        EXPECT_EQ(RemoteConfig::ParseBool(c.text), c.parsed) << '"' << c.text << '"';
        Store(c.text);
        // Both defaults are tried because one alone cannot tell a refusal from a parsed value
        // equal to it: "yes" gives true and then false, while "FALSE" gives false both times.
        EXPECT_EQ(rc.GetBool("k", true), c.parsed.value_or(true)) << '"' << c.text << '"';
        EXPECT_EQ(rc.GetBool("k", false), c.parsed.value_or(false)) << '"' << c.text << '"';
    }
}

struct IntCase {
    const char* text;
    std::optional<int> parsed;
};

TEST_F(RemoteConfigTest, IntTexts) {
    // Both ends of the 32-bit range are accepted and one past the upper end is refused. The lowest
    // value is written as a subtraction because 2147483648 does not fit an int, even with a minus
    // in front.
    const IntCase cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"- 1", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
    };
    for (auto& c : cases) {
        EXPECT_EQ(RemoteConfig::ParseInt(c.text), c.parsed) << '"' << c.text << '"';
        Store(c.text);
        // No text in the table parses to -99, so that result can only mean the default was used.
        EXPECT_EQ(rc.GetInt("k", -99), c.parsed.value_or(-99)) << '"' << c.text << '"';
    }
}

struct NumberCase {
    const char* text;
    std::optional<double> parsed;
};

TEST_F(RemoteConfigTest, NumberTextsInTheInvariantCulture) {
    // Only one way of marking a negative is allowed at a time, so "(3)" is -3 but "(-3)" is
    // refused. A comma needs a digit before it: "1,0,0" is 100, ",5" is nothing. "1e400" is well
    // formed but beyond the largest double.
    const NumberCase cases[] = {
        {"2.5", 2.5},
        {"2,5", 25.0},  // the comma groups thousands
        {"1,000.25", 1000.25},
        {"1,0,0", 100.0},
        {"  -0.5  ", -0.5},
        {"+4", 4.0},
        {"4-", -4.0},
        {"(3)", -3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"- 1", std::nullopt},
        {"(-3)", std::nullopt},
        {"1 2", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e400", std::nullopt},
        {"0x1A", std::nullopt},
    };
    for (auto& c : cases) {
        EXPECT_EQ(RemoteConfig::ParseDouble(c.text), c.parsed) << '"' << c.text << '"';
        Store(c.text);
        EXPECT_EQ(rc.GetDouble("k", -99.0), c.parsed.value_or(-99.0)) << '"' << c.text << '"';
        // Every accepted value in the table is within float range, so the float getter must equal
        // the double result narrowed.
        EXPECT_EQ(rc.GetFloat("k", -99.f), static_cast<float>(c.parsed.value_or(-99.0))) << '"' << c.text << '"';
    }
}

TEST_F(RemoteConfigTest, FloatOutOfRangeGivesTheDefault) {
    // 1e39 lies above the largest float, about 3.4e38, but well inside double, so the same stored
    // text is a value for one getter and the default for the other.
    Store("1e39");
    EXPECT_EQ(rc.GetFloat("k", 3.f), 3.f);
    EXPECT_EQ(rc.GetDouble("k", 3.0), 1e39);
}

}  // namespace
