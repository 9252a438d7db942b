/*
 * Checks what VLogger sends to the engine log and how the remote switch overrides the flag given
 * at construction. The fixture empties the shared RemoteConfig around each test and collects log
 * entries through a listener. Tests set remote values first, then build a logger, because the
 * constructor reads the switch.
 */
#include "foundation/vlogger.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "foundation/sdk/remote_config.h"

namespace {

class VLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfig::GetInstance().Clear();
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        listener = engine::Log::AddListener([this](const engine::LogEntry& e) { lines.push_back(e); });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener);
        RemoteConfig::GetInstance().Clear();
    }

    std::vector<engine::LogEntry> lines;
    int listener = 0;
};

struct SwitchCase {
    std::optional<std::string> remoteName;
    // Without a remoteName this text is never stored and shows up only in the failure message.
    const char* remoteText;
    bool flag;
    bool enabled;
};

// Each row builds a fresh logger for "LevelManager". "TRUE" turns a false flag on, so case is
// ignored in the value though not in the name; "off" isn't taken as a bool, so the flag stays
// true.
TEST_F(VLoggerTest, RemoteFlagOfThePrefixDecides) {
    const SwitchCase cases[] = {
        {std::nullopt, "", true, true},
        {std::nullopt, "", false, false},
        {"is_vlogger_LevelManager", "false", true, false},
        {"is_vlogger_LevelManager", "TRUE", false, true},
        {"is_vlogger_LevelManager", "off", true, true},
        // The raw name only: no lower-casing, no version or platform variants.
        {"is_vlogger_levelmanager", "false", true, true},
        {"is_vlogger_LevelManager_v0.1.0", "false", true, true},
        {"is_vlogger_LevelManager_os_android", "false", true, true},
    };
    for (auto& c : cases) {
        // Keeps a value from an earlier row from deciding this one.
        RemoteConfig::GetInstance().Clear();
        if (c.remoteName) RemoteConfig::GetInstance().SetValues({{*c.remoteName, c.remoteText}});
        VLogger logger("LevelManager", c.flag);
        EXPECT_EQ(logger.isEnabled, c.enabled) << c.remoteName.value_or("(none)") << "=" << c.remoteText;
    }
}

TEST_F(VLoggerTest, WritesPrefixedLinesAtEachLevel) {
    VLogger logger("ThrowManager", true);
    logger.Log("thrown");
    logger.LogWarning("slow");
    logger.LogError("lost");
    logger.LogException(std::runtime_error("boom"));

    // Four calls give five entries because LogException writes an Error line and then the
    // exception. The assert stops the test here on another count, which also keeps the loop below
    // within expected.
    ASSERT_EQ(lines.size(), 5u);
    const std::pair<engine::LogType, std::string> expected[] = {
        {engine::LogType::Info, "[ThrowManager] thrown"},
        {engine::LogType::Warning, "[ThrowManager] slow"},
        {engine::LogType::Error, "[ThrowManager] lost"},
        {engine::LogType::Error, "[ThrowManager] boom"},
        {engine::LogType::Exception, "boom"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].type, expected[i].first) << i;
        EXPECT_EQ(lines[i].message, expected[i].second) << i;
    }
}

TEST_F(VLoggerTest, SilencedLoggerWritesNothing) {
    RemoteConfig::GetInstance().SetValues({{"is_vlogger_LevelManager", "false"}});
    // The flag is true, so only the remote "false" can account for the silence.
    VLogger logger("LevelManager", true);
    logger.Log("a");
    logger.LogWarning("b");
    logger.LogError("c");
    logger.LogException(std::runtime_error("d"));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
