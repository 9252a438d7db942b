#include "monetization/ad_kit/ulid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(UlidTest, IdsAreTwentySixCrockfordCharactersTimeFirstAndDistinct) {
    EXPECT_EQ(Ulid::Encode(0, 0, 0), std::string(26, '0'));
    // The time 1 ms is the tenth character; all random bits set are 16 'Z's.
    EXPECT_EQ(Ulid::Encode(1, 0xffff, ~uint64_t(0)), "0000000001ZZZZZZZZZZZZZZZZ");
    EXPECT_EQ(Ulid::Encode(1469918176385, 0, 0).substr(0, 10), "01ARYZ6S41");
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) ids.insert(Ulid::New());
    EXPECT_EQ(ids.size(), 200u);
    for (const auto& id : ids) EXPECT_EQ(id.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos);
}
