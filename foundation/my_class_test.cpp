/*
 * Checks that the nested record survives a trip through JSON, for a number and a text, and that
 * missing keys change nothing.
 */
#include "foundation/my_class.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MyClassTest, WritesTheValueNestedUnderWrapperAndReadsItBack) {
    MyClass<int> c;
    c.Wrapper.Value = 42;
    const nlohmann::ordered_json j = c;
    EXPECT_EQ(j.dump(), R"({"Wrapper":{"Value":42}})");
    EXPECT_EQ(j.get<MyClass<int>>().Wrapper.Value, 42);

    const auto text = nlohmann::json::parse(R"({"Wrapper":{"Value":"hook"}})").get<MyClass<std::string>>();
    EXPECT_EQ(text.Wrapper.Value, "hook");
}

TEST(MyClassTest, AbsentKeysKeepDefaults) {
    // Either the outer or the inner key is missing; get_to fills the existing object, so the 7
    // must remain.
    for (const char* text : {"{}", R"({"Wrapper":{}})"}) {
        MyClass<int> c;
        c.Wrapper.Value = 7;
        nlohmann::json::parse(text).get_to(c);
        EXPECT_EQ(c.Wrapper.Value, 7) << text;
    }
}

}  // namespace
