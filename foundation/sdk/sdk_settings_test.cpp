/*
 * Loads settings from real files in a temporary folder and checks both the resulting values and
 * the log lines written on the way. A listener gathers each message for the length of a test,
 * which lets the tests demand silence for a missing file and exactly one line for a broken one.
 */
#include "foundation/sdk/sdk_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

class SdkSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps programs running side by side apart, and the counter does the same
        // for tests within one process.
        static int counter = 0;
        dir = fs::temp_directory_path() / ("throwline_sdk_settings_" + std::to_string(getpid()) + "_" +
                                           std::to_string(counter++));
        fs::create_directories(dir);
        listener_ = engine::Log::AddListener([this](const engine::LogEntry& e) { lines.push_back(e.message); });
    }
    void TearDown() override {
        // The listener holds this fixture's address, so it must be gone before the fixture is
        // destroyed; a later log line would otherwise write to a dead vector.
        engine::Log::RemoveListener(listener_);
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so Load sees the whole text.
    // Opening it again empties the file, which lets a loop write one case over another.
    void WriteFile(const std::string& text) { std::ofstream(dir / SdkSettings::FileName) << text; }

    fs::path dir;
    std::vector<std::string> lines;

private:
    int listener_ = 0;
};

TEST_F(SdkSettingsTest, NoFileKeepsTheBuiltInDefaultsSilently) {
    SdkSettings s = SdkSettings::Load(dir.string(), "");
    EXPECT_FALSE(s.online());
    EXPECT_EQ(s.gameId, "");
    EXPECT_EQ(s.gameSecret, "");
    EXPECT_EQ(s.sdkKeyAndroid, "");
    EXPECT_EQ(s.sdkKeyIos, "");
    EXPECT_TRUE(s.loggingEnabled);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SdkSettingsTest, FileValuesApplyAndTheCommandLineHostWins) {
    // "other" is not a known key and must not disturb the rest.
    WriteFile(R"({"publisher_url": "http://10.0.0.5:81/", "game_id": "g-1", "game_secret": "s-1",
                  "sdk_key_android": "ka", "sdk_key_ios": "ki", "logging_enabled": false, "other": 3})");
    SdkSettings s = SdkSettings::Load(dir.string(), "");
    EXPECT_EQ(s.publisherUrl, "http://10.0.0.5:81");  // a trailing slash would double the paths' one
    EXPECT_EQ(s.gameId, "g-1");
    EXPECT_EQ(s.gameSecret, "s-1");
    EXPECT_EQ(s.sdkKeyAndroid, "ka");
    EXPECT_EQ(s.sdkKeyIos, "ki");
    EXPECT_FALSE(s.loggingEnabled);

    // The file still names its own address here, so this shows the option replacing a value that
    // was set.
    EXPECT_EQ(SdkSettings::Load(dir.string(), "http://127.0.0.1:9000").publisherUrl, "http://127.0.0.1:9000");
}

// Broken files keep the defaults with one line that names no value: the file holds secrets.
TEST_F(SdkSettingsTest, ABrokenFileOrAWrongTypeLogsOneLineWithoutItsSecrets) {
    struct Case {
        const char* text;
        std::string expectedSecret;  // what game_secret reads afterwards
    };
    // In order: JSON cut off midway, an array instead of an object, a secret of the wrong type,
    // and a wrong type elsewhere. Only the last keeps the secret from the file, since the fault in
    // another key does not undo it.
    const Case cases[] = {
        {R"({"game_secret": "hush-hush-77", "game_id": )", ""},
        {R"(["hush-hush-77"])", ""},
        {R"({"game_secret": 77, "game_id": "hush-hush-77x"})", ""},
        {R"({"game_secret": "hush-hush-77", "logging_enabled": "yes"})", "hush-hush-77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the count below would include the lines of earlier cases.
        lines.clear();
        WriteFile(c.text);
        SdkSettings s = SdkSettings::Load(dir.string(), "");
        EXPECT_EQ(s.gameSecret, c.expectedSecret);
        ASSERT_EQ(lines.size(), 1u);
        // The search is for the beginning shared by all the planted texts, so a leak of the game
        // id is caught as well as one of the secret.
        EXPECT_EQ(lines[0].find("hush-hush"), std::string::npos) << lines[0];
        EXPECT_TRUE(s.loggingEnabled);
    }
}

}  // namespace
