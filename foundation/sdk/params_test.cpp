#include "foundation/sdk/params.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    // The same with a text the caller keeps (copied, not taken).
    {"string", [](Params& p, const std::string& k, int i) {
         const std::string kept = "v" + std::to_string(i);
         p.Set(k, kept);
     },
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

// The bag's log text is the JSON library's compact text of the same object, whatever the
// names and values hold.
TEST_F(ParamsTest, ToStringWritesWhatTheJsonLibraryWrites) {
    auto reference = [](const Params& p) {
        auto object = [](const auto& map) {
            nlohmann::ordered_json j = nlohmann::ordered_json::object();
            for (const auto& [k, v] : map) j[k] = v;
            return j;
        };
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["stringVals"] = object(p.stringVals);
        j["intVals"] = object(p.intVals);
        j["doubleVals"] = object(p.doubleVals);
        j["customData"] = p.customData;
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    struct Case {
        const char* what;
        std::function<void(Params&)> fill;
    };
    const Case cases[] = {
        {"empty", [](Params&) {}},
        {"plain", [](Params& p) { p.Set("tab", "hooks").Set("count", 3).Set("rate", 0.5); }},
        {"quotes and backslashes", [](Params& p) { p.Set("say \"hi\"", "a\\b\"c"); }},
        {"control bytes", [](Params& p) { p.Set("lines", "one\ntwo\tthree\x01\x1f\x7f"); }},
        {"non-ASCII", [](Params& p) { p.Set("name", "caf\xc3\xa9 \xe2\x82\xac"); }},
        {"broken UTF-8", [](Params& p) { p.Set("bad\xff", "x\xc3y\xfe"); }},
        {"int extremes", [](Params& p) { p.Set("lo", INT_MIN).Set("hi", INT_MAX).Set("zero", 0); }},
        {"doubles", [](Params& p) {
             p.Set("tenth", 0.1).Set("whole", 3.0).Set("big", 1e20).Set("tiny", -2.5e-8).Set("negzero", -0.0)
                 .Set("nan", std::nan("")).Set("inf", HUGE_VAL);
         }},
        {"texts past a stack buffer's room", [](Params& p) {
             for (int i = 0; i < 8; ++i) p.Set("s" + std::to_string(i), std::string(100 + 61 * i, 'a' + i));
             p.Set("n", INT_MIN).Set("d", 0.1);
             p.customData = std::string(509, 'c');
         }},
        {"one text past the room, plain and not", [](Params& p) {
             p.Set(std::string(511, 'k'), std::string(2000, 'v')).Set("q", std::string(700, '"'));
         }},
        {"custom data", [](Params& p) {
             p.Set("k", "v");
             p.customData = "{\"a\":[1,2]}\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Params p;
        c.fill(p);
        EXPECT_EQ(p.ToString(), reference(p));
    }
    // Each byte that must be escaped, and its plain neighbours, at every place of a name and a
    // value longer than two words: plain text is told eight bytes at a time.
    for (int b : {0x00, 0x01, 0x1f, 0x20, 0x21, 0x22, 0x23, 0x5b, 0x5c, 0x5d, 0x7e, 0x7f, 0x80, 0xc3, 0xfe, 0xff}) {
        for (size_t at = 0; at < 19; ++at) {
            std::string text(19, 'a');
            text[at] = static_cast<char>(b);
            Params p;
            p.Set(text, text.substr(0, at + 1));
            EXPECT_EQ(p.ToString(), reference(p)) << "byte " << b << " at " << at;
        }
        // And at every place of the shorter texts, whose last bytes are read in other sizes.
        for (size_t size = 1; size <= 17; ++size)
            for (size_t at = 0; at < size; ++at) {
                std::string text(size, 'a');
                text[at] = static_cast<char>(b);
                Params p;
                p.Set(text, text);
                EXPECT_EQ(p.ToString(), reference(p)) << "byte " << b << " at " << at << " of " << size;
            }
    }
    // Numbers drawn from a small pool, so the same one often comes again (within a bag and
    // from bag to bag), zero beside minus zero: each bag's text is still the library's.
    const double pool[] = {0.0, -0.0, 18.98333432339132, 59.999996185302734, 0.1, 1e20, -2.5e-8, 3.0, 1.0 / 3.0};
    std::mt19937 rng(3);
    for (int bag = 0; bag < 400; ++bag) {
        Params p;
        const int n = static_cast<int>(rng() % 9);
        for (int i = 0; i < n; ++i) p.Set("d" + std::to_string(rng() % 8), pool[rng() % std::size(pool)]);
        if (rng() % 2) p.Set("i", static_cast<int>(rng()));
        EXPECT_EQ(p.ToString(), reference(p)) << "bag " << bag;
    }
}

// A bag's first entries live in the bag itself and later ones move to the heap: copies, moves
// and assignments between bags of every size keep each entry, in order, and leave a moved bag
// empty; replacing a name keeps its place on either side of the move.
TEST_F(ParamsTest, CopiesMovesAndAssignmentsKeepEveryEntryInOrder) {
    const auto filled = [](int n) {
        Params p;
        for (int i = 0; i < n; ++i)
            p.Set("s" + std::to_string(i), std::string(i * 7, 'x')).Set("i" + std::to_string(i), i)
                .Set("d" + std::to_string(i), i * 0.5);
        return p;
    };
    for (int n = 0; n <= Params::MaxParameterCount; ++n) {
        SCOPED_TRACE("entries " + std::to_string(n));
        const std::string text = filled(n).ToString();
        Params source = filled(n);
        Params copy = source;
        EXPECT_EQ(copy.ToString(), text);
        EXPECT_EQ(source.ToString(), text) << "a copy leaves its source";
        Params moved = std::move(source);
        EXPECT_EQ(moved.ToString(), text);
        EXPECT_TRUE(source.stringVals.empty() && source.intVals.empty() && source.doubleVals.empty());
        for (int other = 0; other <= Params::MaxParameterCount; other += 3) {
            Params assigned = filled(other), takes = filled(other);
            assigned = copy;
            takes = filled(n);
            EXPECT_EQ(assigned.ToString(), text) << "over " << other;
            EXPECT_EQ(takes.ToString(), text) << "over " << other;
        }
        Params& self = copy;
        copy = self;
        copy = std::move(self);
        EXPECT_EQ(copy.ToString(), text) << "assigned to itself";
        if (n == 0) continue;
        // The first name again, before and after the bag grows past its own room.
        moved.Set("s0", "again");
        for (int i = n; i < Params::MaxParameterCount; ++i) moved.Set("s" + std::to_string(i), "more");
        moved.Set("s0", "last");
        ASSERT_EQ(moved.stringVals.size(), static_cast<size_t>(Params::MaxParameterCount));
        EXPECT_EQ(moved.stringVals[0].first, "s0");
        EXPECT_EQ(*moved.stringVals.Find("s0"), "last");
        EXPECT_EQ(moved.stringVals[Params::MaxParameterCount - 1].first,
                  "s" + std::to_string(Params::MaxParameterCount - 1));
    }
}

}  // namespace
