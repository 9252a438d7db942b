/*
 * Puts the process-wide state that SDK code reads into a known condition before each test and
 * clears or restores much of it afterwards. Tests move time by assigning nowMs, start the SDK with
 * StartCore, imitate a new run with Restart, and then search the gathered log lines. Settings and
 * launch options have to be in place before the code that reads them runs.
 */
#pragma once
// Set-up shared by the SDK tests: a fresh world, empty preferences, a data folder of its own,
// a fixed clock and device, no launch options, and every log line written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"

// A derived fixture that overrides SetUp or TearDown has to call these versions too, or the shared
// state is not prepared or put back.
class SdkTest : public ::testing::Test {
protected:
    // In milliseconds, and not a whole second, so code that loses the fraction gives a visibly
    // different time.
    static constexpr int64_t kStartMs = 1700000000123;

    void SetUp() override {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("throwline_sdk_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        // A folder of the same name can remain from an earlier process that had the same id.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        SetLaunch([](engine::LaunchOptions&) {});

        nowMs = kStartMs;
        // The source reads nowMs at each call, so assigning it moves the clock at once. It also
        // holds this fixture's address, which is why TearDown removes it.
        engine::Clock::SetUtcSource([this] { return engine::Clock::TimePoint(std::chrono::milliseconds(nowMs)); });
        // Taken while the source is fixed, so both readings are of the same instant and their
        // difference is just the local offset; two hours ahead gives 7200 seconds. It must come
        // before the offset is set to zero.
        savedOffset_ = std::chrono::round<std::chrono::seconds>(engine::Clock::Now() - engine::Clock::UtcNow());
        engine::Clock::SetLocalOffset(std::chrono::seconds(0));

        engine::Application::SetVersion("1.2.3");
        engine::Application::SetLocaleName("en_US");
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::SystemInfo::SetDeviceModel("Pixel 8");
        engine::SystemInfo::SetOperatingSystem("Android OS 14 / API-34");
        engine::SystemInfo::SetProcessorType("ARM64 FP ASIMD AES");
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-1");

        ClearPrefs();
        RemoteConfig::GetInstance().Clear();
        LevelMonitor::GetInstance().Reset();
        Drovmark::SetLtvProvider(nullptr);
        // Added after the resets, so lines they write are not gathered, and before the world, so
        // lines from its creation are.
        listener_ = engine::Log::AddListener([this](const engine::LogEntry& e) { logs.push_back(e); });
        world = std::make_unique<engine::World>();
    }

    void TearDown() override {
        // The world goes first, while the clock, the listener and the launch options still serve
        // its objects. Preferences written during its destruction are then cleared below.
        world.reset();
        engine::Log::RemoveListener(listener_);
        ClearPrefs();
        RemoteConfig::GetInstance().Clear();
        engine::LaunchOptions::Reset();
        engine::Clock::SetLocalOffset(savedOffset_);
        engine::Clock::SetUtcSource(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    static void ClearPrefs() {
        VeskPrefAdapter::DeleteAll();
        // This covers entries written straight to the store, such as those of the request queue.
        engine::PrefsStore::Instance().DeleteAll();
    }

    // Launch options with this test's data folder, changed by edit.
    void SetLaunch(const std::function<void(engine::LaunchOptions&)>& edit) {
        // Each call starts from fresh options, so edits from an earlier call do not add up. The
        // edit runs after the folder is set and may change it.
        engine::LaunchOptions o;
        o.dataDir = dataDir.string();
        edit(o);
        engine::LaunchOptions::Set(o);
    }
    void WriteSettings(const nlohmann::json& settings) {
        std::ofstream(dataDir / SdkSettings::FileName) << settings.dump();
    }

    // A core that has had its first frame (onInitialized raised, the open step begun).
    DrovmarkCore* StartCore() {
        // The core goes with its world, so the returned pointer must not be used after Restart.
        DrovmarkCore* core = DrovmarkCore::Create(*world);
        world->Step(0.25f);
        return core;
    }
    // The app stops and starts again: the world and its objects go, the preferences stay.
    void Restart() {
        world->Quit();
        // Reset first: assigning directly would build the new world while the old one was still
        // alive. The gathered logs, nowMs and the launch options carry over.
        world.reset();
        world = std::make_unique<engine::World>();
    }

    bool Logged(const std::string& text) const {
        // The whole message has to match, prefix included; AnyLogContains accepts a part of it.
        // Both search everything since SetUp, including lines from before a Restart.
        for (auto& e : logs)
            if (e.message == text) return true;
        return false;
    }
    bool AnyLogContains(const std::string& text) const {
        for (auto& e : logs)
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::World> world;
    std::vector<engine::LogEntry> logs;
    std::filesystem::path dataDir;
    int64_t nowMs = kStartMs;

private:
    int listener_ = 0;
    std::chrono::seconds savedOffset_{0};
};
