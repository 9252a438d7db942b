/*
 * Checks how a data asset singleton finds its instance: it throws while none is registered, then
 * holds on to the one it found, and reports an error when there are several. The instance slot is
 * static for each type and clearing the resources does not empty it, so each test uses an asset
 * type of its own.
 */
#include "foundation/singleton_data_asset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"

namespace {

struct SpriteTable : SingletonDataAsset<SpriteTable> {
    std::string name;
    explicit SpriteTable(std::string n) : name(std::move(n)) {}
};
struct IconTable : SingletonDataAsset<IconTable> {
    std::string name;
    explicit IconTable(std::string n) : name(std::move(n)) {}
};

class SingletonDataAssetTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::ClearAssets(); }
    void TearDown() override { engine::Resources::ClearAssets(); }
};

TEST_F(SingletonDataAssetTest, MissingAssetIsAnErrorUntilOneExists) {
    // The throw leaves the slot empty, so the next call searches again and finds the asset
    // registered in between.
    EXPECT_THROW(SpriteTable::Instance(), std::runtime_error);
    engine::Resources::RegisterAsset("DataAssets/SpriteTable", std::make_shared<SpriteTable>("only"));
    SpriteTable* t = SpriteTable::Instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "only");

    // The slot shares ownership, so t stays valid although the registry has let go of the asset.
    engine::Resources::ClearAssets();
    engine::Resources::RegisterAsset("DataAssets/SpriteTable", std::make_shared<SpriteTable>("later"));
    EXPECT_EQ(SpriteTable::Instance(), t) << "loaded once, on first use";
}

TEST_F(SingletonDataAssetTest, SeveralAssetsLogAnErrorAndTheFirstIsUsed) {
    std::vector<engine::LogEntry> logs;
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) { logs.push_back(e); });
    // Registered in reverse, so that "a" winning shows the order is by id and not by registration.
    engine::Resources::RegisterAsset("DataAssets/IconTable_b", std::make_shared<IconTable>("b"));
    engine::Resources::RegisterAsset("DataAssets/IconTable_a", std::make_shared<IconTable>("a"));
    EXPECT_EQ(IconTable::Instance()->name, "a");
    // The listener writes to a local vector, so it has to go before a failing ASSERT can leave the
    // test.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, engine::LogType::Error);
    EXPECT_NE(logs[0].message.find("IconTable"), std::string::npos) << logs[0].message;
}

}  // namespace
