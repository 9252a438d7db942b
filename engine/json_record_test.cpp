/*
 * Checks the JSON record macros and the text parsers by writing small structs out, reading them
 * back and comparing texts, values and errors. The structs near the top list their keys through
 * the macros, and SampleOffer builds the filled Offer that the round-trip and failed-read tests
 * start from. Expected texts are spelled out in full, so key order and number formatting count
 * too. Bad input must surface as JsonError, except through TryFromJsonText, which returns false
 * and fills a string.
 */
#include "engine/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <limits>
#include <vector>

namespace jr_test {

// Gems is 7, not the next value after Coins, so a text carrying an enumerator's position instead
// of its value would not match.
enum class Kind : uint8_t { Coins = 1, Gems = 7 };

struct Reward {
    Kind kind = Kind::Coins;
    uint64_t amount = 0;
    bool operator==(const Reward&) const = default;
};
JSON_RECORD(Reward, kind, amount)

struct Offer {
    // These defaults differ from zeroed memory, which lets a test tell a kept default from a field
    // that was merely cleared.
    std::string offerId = "none";
    int priority = 5;
    float price = 0.f;
    bool active = true;
    Reward main;
    std::vector<Reward> extras;
    bool operator==(const Offer&) const = default;
};
JSON_RECORD_NAMED(Offer, (offerId, "offer_id"), (priority, "priority"), (price, "price"), (active, "is_active"),
                  (main, "main_reward"), (extras, "extra_rewards"))

struct Order {
    // Declared out of alphabetical order: a sorting JSON object would put apple first.
    int zebra = 0;
    int apple = 0;
    int mango = 0;
};
JSON_RECORD(Order, zebra, apple, mango)

}  // namespace jr_test

namespace engine {
namespace {

using jr_test::Kind;
using jr_test::Offer;
using jr_test::Order;
using jr_test::Reward;

Offer SampleOffer() {
    Offer o;
    o.offerId = "starter";
    o.priority = -3;
    o.price = 0.99f;
    o.active = false;
    o.main = {Kind::Gems, std::numeric_limits<uint64_t>::max()};
    // 2^53 + 1 is the first whole number a double cannot hold; a detour through double would turn
    // 9007199254740993 into 9007199254740992.
    o.extras = {{Kind::Coins, 1}, {Kind::Gems, (uint64_t{1} << 53) + 1}};
    return o;
}

TEST(JsonRecordTest, KeysFollowDeclarationOrderNotTheAlphabet) {
    EXPECT_EQ(ToJsonText(Order{1, 2, 3}), R"({"zebra":1,"apple":2,"mango":3})");
}

TEST(JsonRecordTest, NestedRecordsRoundTripWithRenamedKeysAndEnumsAsNumbers) {
    Offer o = SampleOffer();
    std::string text = ToJsonText(o);
    EXPECT_EQ(text,
              R"({"offer_id":"starter","priority":-3,"price":0.99,"is_active":false,)"
              R"("main_reward":{"kind":7,"amount":18446744073709551615},)"
              R"("extra_rewards":[{"kind":1,"amount":1},{"kind":7,"amount":9007199254740993}]})");
    EXPECT_EQ(FromJsonText<Offer>(text), o);

    // This flavour sorts its keys, so values are compared here and not the text.
    nlohmann::json plain = o;  // the unordered flavour works as well
    EXPECT_EQ(plain.get<Offer>(), o);
    EXPECT_EQ(plain["main_reward"]["amount"].get<uint64_t>(), std::numeric_limits<uint64_t>::max());
}

struct Prices {
    float a = 0.f;
};
JSON_RECORD(Prices, a)

TEST(JsonRecordTest, FloatFieldsRoundTripExactly) {
    // The fixed seed repeats the same bit patterns on every run.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // Infinities and NaN have no JSON number; NaN is checked on its own after the loop.
        if (!std::isfinite(f)) continue;
        Prices p{f};
        float back = FromJsonText<Prices>(ToJsonText(p)).a;
        // Bits are compared because == would accept 0 for -0.
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << ToJsonText(p);
    }
    Prices nan{std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(ToJsonText(nan), R"({"a":null})");
    // Null reads back as NaN in a float field, while the same null in the int field priority is an
    // error.
    EXPECT_TRUE(std::isnan(FromJsonText<Prices>(ToJsonText(nan)).a));
}

TEST(JsonRecordTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // The inner record names only its amount, so kind must fall back to Coins: defaults hold at
    // each level, not just the top one.
    Offer o = FromJsonText<Offer>(R"({"priority":9,"server_only":{"x":1},"main_reward":{"amount":4}})");
    EXPECT_EQ(o.offerId, "none");
    EXPECT_EQ(o.priority, 9);
    EXPECT_TRUE(o.active);
    EXPECT_EQ(o.main.kind, Kind::Coins);
    EXPECT_EQ(o.main.amount, 4u);
    EXPECT_TRUE(o.extras.empty());
}

TEST(JsonRecordTest, WholeNumbersWrittenAsFloatsReadIntoIntegers) {
    // A zero fraction is accepted; 1.5 for the same field is among the errors below.
    EXPECT_EQ(FromJsonText<Offer>(R"({"priority":3.0})").priority, 3);
    EXPECT_EQ(FromJsonText<Offer>(R"({"price":2})").price, 2.f);
}

struct BadCase {
    const char* text;
    const char* mention;  // part of the message that points at the fault
};

TEST(JsonRecordTest, WrongTypesAndMalformedTextThrowJsonError) {
    // The numeric cases sit just outside their field's range: 4294967296 is 2^32 and would wrap to
    // 0 in a 32-bit int, 18446744073709551616 is one past the uint64_t maximum, and 256 is one
    // past uint8_t. The amount of -1 also checks that the message names the outer key before the
    // inner one.
    const BadCase cases[] = {
        {R"({"priority":"high"})", "\"priority\""},
        {R"({"priority":1.5})", "\"priority\""},
        {R"({"priority":4294967296})", "\"priority\""},
        {R"({"priority":null})", "\"priority\""},
        {R"({"is_active":1})", "\"is_active\""},
        {R"({"offer_id":3})", "\"offer_id\""},
        {R"({"price":"1"})", "\"price\""},
        {R"({"main_reward":{"amount":-1}})", "\"main_reward\": \"amount\""},
        {R"({"main_reward":{"amount":18446744073709551616}})", "\"amount\""},
        {R"({"main_reward":{"kind":256}})", "\"kind\""},
        {R"({"main_reward":[]})", "\"main_reward\""},
        {R"({"extra_rewards":[{"kind":"gems"}]})", "\"extra_rewards\""},
        {R"([1,2])", "object"},
        {R"({"priority":)", "parse"},
        {"", "parse"},
    };
    for (const auto& c : cases) {
        try {
            FromJsonText<Offer>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

// Outside texts are refused past kMaxJsonDepth nested arrays or objects, before the deep
// value exists: copying, printing or reading one would walk its depth on the stack.
TEST(JsonRecordTest, TextsNestingDeeperThanTheLimitAreRefusedByEveryParse) {
    auto arrays = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    // A depth of 2 gives {"k":{"k":1}}; the innermost number adds no level.
    auto objects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"k\":";
        return text + "1" + std::string(size_t(depth), '}');
    };
    struct Case {
        std::string text;
        bool ok;
    };
    // The limit itself passes and one more level fails, for arrays and objects alike.
    const Case cases[] = {
        {arrays(kMaxJsonDepth), true},
        {arrays(kMaxJsonDepth + 1), false},
        {objects(kMaxJsonDepth), true},
        {objects(kMaxJsonDepth + 1), false},
        {"{\"a\":" + arrays(100000) + "}", false},
        {objects(100000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " bytes)");
        EXPECT_EQ(!ParseJsonOrDiscarded(c.text).is_discarded(), c.ok);
        // The unary plus turns each lambda into a plain function pointer, giving the list a single
        // element type.
        for (auto parse : {+[](std::string_view t) { ParseJson(t); }, +[](std::string_view t) { ParseOrderedJson(t); },
                           +[](std::string_view t) { FromJsonText<nlohmann::ordered_json>(t); }}) {
            if (c.ok) {
                EXPECT_NO_THROW(parse(c.text));
            } else {
                try {
                    parse(c.text);
                    ADD_FAILURE() << "accepted";
                } catch (const JsonError& e) {
                    EXPECT_NE(std::string(e.what()).find("deeper than 100 levels"), std::string::npos) << e.what();
                    // A depth refusal reports byte 0, unlike the malformed text further down,
                    // which reports a position.
                    EXPECT_EQ(e.byte(), 0u);
                }
            }
        }
    }
    try {
        ParseJson("{\"a\": tru}");
        ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_GT(e.byte(), 0u) << "a malformed text says where";
    }
}

TEST(JsonRecordTest, TryFromJsonTextReportsAndLeavesTheTargetAlone) {
    Offer out = SampleOffer();
    std::string error;
    // The valid offer_id comes before the bad priority, so a reader filling the target directly
    // would leave "x" behind.
    EXPECT_FALSE(TryFromJsonText(R"({"offer_id":"x","priority":"bad"})", out, &error));
    EXPECT_EQ(out, SampleOffer());
    EXPECT_NE(error.find("priority"), std::string::npos);

    EXPECT_TRUE(TryFromJsonText(R"({"offer_id":"x"})", out, &error));
    EXPECT_EQ(out.offerId, "x");
    EXPECT_EQ(out.priority, 5) << "a successful read starts from a fresh record";
}

TEST(JsonRecordTest, InvalidUtf8IsReplacedInsteadOfThrowing) {
    Offer o;
    // The byte FF never occurs in valid UTF-8; it comes back as EF BF BD, the encoding of U+FFFD.
    o.offerId = "bad\xFF";
    std::string text;
    ASSERT_NO_THROW(text = ToJsonText(o));
    EXPECT_EQ(FromJsonText<Offer>(text).offerId, "bad\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
