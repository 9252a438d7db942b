/*
 * Checks the key table against the enum: one row per value in value order, distinct names,
 * lower-case remote names and a fallback whose type fits the kind. The tests walk all rows, so a
 * new key is covered as soon as its row exists.
 */
#include "foundation/remote_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(RemoteKeyTest, EveryValueHasOneDistinctName) {
    ASSERT_EQ(AllRemoteKeys().size(), static_cast<size_t>(kRemoteKeyCount));
    std::set<std::string> names;
    for (int i = 0; i < kRemoteKeyCount; ++i) {
        const RemoteKeyInfo& row = AllRemoteKeys()[i];
        // The row index must equal the enum value, so a row inserted out of place fails here.
        EXPECT_EQ(static_cast<int>(row.key), i);
        // Compares addresses: the lookup has to return the table's own row, not a copy.
        EXPECT_EQ(&GetRemoteKeyInfo(row.key), &row);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(ToString(row.key), row.name);
    }
    EXPECT_EQ(ToString(RemoteKey::DEV_CONSOLE_ENABLED), "DEV_CONSOLE_ENABLED");
    EXPECT_EQ(ToString(RemoteKey::TIP_UPGRADE_CONFIG), "TIP_UPGRADE_CONFIG");
    EXPECT_EQ(static_cast<int>(RemoteKey::TIP_UPGRADE_CONFIG), 123);
}

TEST(RemoteKeyTest, BaseNameIsTheLowerCaseMemberName) {
    EXPECT_EQ(RemoteBaseName(RemoteKey::SOUND_ENABLE), "sound_enable");
    // The spelling is part of the remote name, so correcting it in the enum would ask the service
    // for a different key.
    EXPECT_EQ(RemoteBaseName(RemoteKey::GRID_ROW_LENGHT), "grid_row_lenght");
    EXPECT_EQ(RemoteBaseName(RemoteKey::CHALLENGE_DYNAMIC_BAR_MULTIPLIERS), "challenge_dynamic_bar_multipliers");
    // Tools and stored data name keys by number.
    EXPECT_EQ(RemoteBaseName(static_cast<RemoteKey>(24)), "remote_rope_throw_config");
}

TEST(RemoteKeyTest, DefaultsMatchTheirKind) {
    for (const RemoteKeyInfo& row : AllRemoteKeys()) {
        using T = RemoteDefault::Type;
        switch (row.kind) {
            // A Bool row must carry its default here, while Float and String rows may use None and
            // leave it to the reader.
            case RemoteKeyKind::Bool: EXPECT_EQ(row.fallback.type, T::Bool) << row.name; break;
            case RemoteKeyKind::Float:
                EXPECT_TRUE(row.fallback.type == T::Float || row.fallback.type == T::None) << row.name;
                break;
            case RemoteKeyKind::String:
                EXPECT_TRUE(row.fallback.type == T::Text || row.fallback.type == T::None) << row.name;
                break;
            case RemoteKeyKind::Json:
            case RemoteKeyKind::DataManagerJson: EXPECT_EQ(row.fallback.type, T::None) << row.name; break;
            case RemoteKeyKind::Unread:
                EXPECT_EQ(row.fallback.type, T::None) << row.name;
                EXPECT_FALSE(row.versioned) << row.name;
                break;
        }
        // DataManager reads are always versioned.
        if (row.kind == RemoteKeyKind::DataManagerJson) {
            EXPECT_TRUE(row.versioned) << row.name;
        }
    }
}

TEST(RemoteKeyTest, ValueOutsideTheEnum) {
    // One past the last member, 123. The enum's underlying type is int, so the cast is well
    // defined.
    auto bad = static_cast<RemoteKey>(124);
    EXPECT_EQ(ToString(bad), "124");
    EXPECT_EQ(GetRemoteKeyInfo(bad).kind, RemoteKeyKind::Unread);
}

}  // namespace
