#include "foundation/sdk/params.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/testing/log_capture.h"

namespace {

class ParamsTest : public ::testing::Test {
protected:
    engine::testing::LogCapture errorLog{engine::LogType::Error};
    std::vector<std::string>& errors = errorLog.messages;
};

// One row per value type: how to set name i, how many names the bag holds, the refusal text.
struct TypeCase {
    const char* type;
    std::function<void(Params&, const std::string&, int)> set;
    std::function<size_t(const Params&)> count;
    std::function<std::string(const Params&, size_t)> valueAt;
};

const TypeCase kTypes[] = {
    {"string", [](Params& p, const std::string& k, int i) { p.Set(k, "v" + std::to_string(i)); },
     [](const Params& p) { return p.stringVals.size(); },
     [](const Params& p, size_t i) { return p.stringVals[i].second; }},
    {"int", [](Params& p, const std::string& k, int i) { p.Set(k, i); },
     [](const Params& p) { return p.intVals.size(); },
     [](const Params& p, size_t i) { return std::to_string(p.intVals[i].second); }},
    {"double", [](Params& p, const std::string& k, int i) { p.Set(k, static_cast<double>(i)); },
     [](const Params& p) { return p.doubleVals.size(); },
     [](const Params& p, size_t i) { return std::to_string(static_cast<int>(p.doubleVals[i].second)); }},
};

TEST_F(ParamsTest, NinthNameOfATypeIsRefusedWithItsMessageButReplacingOneOfTheEightWorks) {
    for (const auto& c : kTypes) {
        SCOPED_TRACE(c.type);
        errors.clear();
        Params p = Params::New();
        for (int i = 1; i <= Params::MaxParameterCount; ++i) c.set(p, "k" + std::to_string(i), i);
        ASSERT_TRUE(errors.empty());

        c.set(p, "k9", 9);
        EXPECT_EQ(c.count(p), 8u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::string("You cannot set more than 8 ") + c.type + " values for event parameters.");

        c.set(p, "k3", 42);
        EXPECT_EQ(c.count(p), 8u);
        EXPECT_EQ(c.valueAt(p, 2), c.type == std::string("string") ? "v42" : "42");
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(ParamsTest, SettingANameTwiceKeepsOneEntryAndDoesNotCountTwice) {
    Params p;
    p.Set("count", 1).Set("count", 2);
    ASSERT_EQ(p.intVals.size(), 1u);
    EXPECT_EQ(p.intVals[0].second, 2);
    for (int i = 0; i < 7; ++i) p.Set("other" + std::to_string(i), i);
    EXPECT_EQ(p.intVals.size(), 8u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParamsTest, TypesAreSeparateAndEntriesKeepTheirFirstSetOrder) {
    Params p;
    p.Set("b", "x").Set("a", 1).Set("c", 0.5).Set("a", "y").Set("b", "z");
    ASSERT_EQ(p.stringVals.size(), 2u);
    EXPECT_EQ(p.stringVals[0], (std::pair<std::string, std::string>("b", "z")));
    EXPECT_EQ(p.stringVals[1], (std::pair<std::string, std::string>("a", "y")));
    EXPECT_EQ(p.intVals.size(), 1u);
    EXPECT_EQ(p.doubleVals.size(), 1u);
    // A float argument is a double parameter, a text literal a string one.
    p.Set("f", 1.5f);
    EXPECT_EQ(p.doubleVals.size(), 2u);
}

}  // namespace
