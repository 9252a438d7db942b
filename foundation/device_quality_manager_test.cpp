/*
 * Wakes a DeviceQualityManager on simulated devices, steps the world by chosen frame times and
 * checks the resulting tier through the render settings, the log, the sent events and a count of
 * change notifications. Some tests run a table of cases in one fixture, so these clear the logs
 * and counters and destroy the manager between cases. Quality level 7 is used as a starting value
 * that matches no tier, which makes both a change and the lack of one visible.
 */
#include "foundation/device_quality_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/world.h"
#include "foundation/device_resolution_manager.h"
#include "foundation/device_test_support.h"
#include "foundation/render_settings.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

using engine::BatteryStatus;

class DeviceQualityTest : public DeviceTest {
protected:
    // Shared pointers compare by address, so a test that expects low, mid or high checks for that
    // very object and not for equal contents.
    static std::shared_ptr<const RenderPipelineSettings> Settings(const char* name) {
        return std::make_shared<RenderPipelineSettings>(RenderPipelineSettings{name});
    }
    std::shared_ptr<const RenderPipelineSettings> low = Settings("low");
    std::shared_ptr<const RenderPipelineSettings> mid = Settings("mid");
    std::shared_ptr<const RenderPipelineSettings> high = Settings("high");
    int changes = 0;
    engine::EventToken changed;

    // A manager woken on a device with these facts.
    DeviceQualityManager* Wake(int memoryMb, float battery = 1.f, BatteryStatus status = BatteryStatus::Discharging) {
        engine::SystemInfo::SetSystemMemorySize(memoryMb);
        engine::SystemInfo::SetBatteryLevel(battery);
        engine::SystemInfo::SetBatteryStatus(status);
        engine::GameObject* go = world->CreateGameObject("Quality");
        // The object stays inactive until the pipelines and the subscriber are in place. Awake may
        // choose a tier at once, and that first change would otherwise install a null pipeline and
        // go uncounted.
        go->SetActive(false);
        auto* m = go->AddComponent<DeviceQualityManager>();
        m->lowQuality = low;
        m->midQuality = mid;
        m->highQuality = high;
        changed = m->OnQualityChanged.Subscribe([this] { ++changes; });
        go->SetActive(true);
        return m;
    }
    static void SetRemoteInterval(const std::string& value) {
        RemoteConfig::GetInstance().SetValues({{"render_interval_v1.2.3", value}});
    }
    // Exactly one line is required, so a tier applied twice fails as well. It holds only for logs
    // cleared since the last time the same tier was applied.
    bool Applied(QualityType t) const { return LogCount("[QUALITY] Setting Quality Level: " + ToString(t)) == 1; }
    bool Sampling() const { return LogCount("[QUALITY] Sampling fps...") == 1; }
};

TEST_F(DeviceQualityTest, DeviceFactsPickTheTierAtOnceOrSample) {
    struct Case {
        int memory;
        float battery;
        BatteryStatus status;
        std::optional<QualityType> tier;  // none: the frame rate decides
    };
    // The memory values sit on both sides of each limit: 3099 and 3100, 4499 and 4500. A battery
    // at exactly 0.1 is not low, and one at 0.05 counts only while it is not being charged and not
    // full.
    const Case cases[] = {
        {3000, 1.f, BatteryStatus::Discharging, QualityType::Low},
        {3099, 1.f, BatteryStatus::Discharging, QualityType::Low},
        {3100, 1.f, BatteryStatus::Discharging, QualityType::Medium},
        {4499, 1.f, BatteryStatus::Discharging, QualityType::Medium},
        {4500, 1.f, BatteryStatus::Discharging, std::nullopt},
        {8000, 0.05f, BatteryStatus::Discharging, QualityType::Low},
        {8000, 0.05f, BatteryStatus::NotCharging, QualityType::Low},
        {4000, 0.05f, BatteryStatus::NotCharging, QualityType::Low},
        {8000, 0.05f, BatteryStatus::Charging, std::nullopt},
        {8000, 0.05f, BatteryStatus::Full, std::nullopt},
        {8000, 0.1f, BatteryStatus::Discharging, std::nullopt},
        // Hosts without a battery report -1 and Unknown: not a flat battery.
        {8000, -1.f, BatteryStatus::Unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, battery " << c.battery << " status "
                                        << static_cast<int>(c.status));
        logs.clear();
        changes = 0;
        // With 7 in place SetQuality cannot skip for a matching level, and a 7 that is still there
        // after waking proves that no tier was applied.
        RenderSettings::SetQualityLevel(7);
        DeviceQualityManager* m = Wake(c.memory, c.battery, c.status);

        EXPECT_EQ(LogCount("[QUALITY] System Memory: " + std::to_string(c.memory)), 1);
        EXPECT_EQ(DeviceQualityManager::Instance(), m);
        EXPECT_TRUE(RenderSettings::neverSleep());
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        if (c.tier) {
            EXPECT_FALSE(Sampling());
            EXPECT_TRUE(Applied(*c.tier));
            EXPECT_EQ(DeviceQualityManager::GetQualityType(), *c.tier);
            EXPECT_EQ(m->GetQuality(), static_cast<int>(*c.tier));
            EXPECT_EQ(changes, 1);
        } else {
            EXPECT_TRUE(Sampling());
            EXPECT_EQ(RenderSettings::qualityLevel(), 7) << "no tier before the sample ends";
            EXPECT_EQ(changes, 0);
        }
        // The manager has to be gone before the next case, since one that is still sampling would
        // go on to apply its tier there. The step lets the destruction finish before Instance() is
        // read.
        world->Destroy(&m->gameObject());
        world->Step(0.01f);
        EXPECT_EQ(DeviceQualityManager::Instance(), nullptr);
    }
}

TEST_F(DeviceQualityTest, FrameRateThresholds) {
    // The exact limits 45.0 and 32.0 belong to the lower tier; a tenth above each belongs to the
    // higher one.
    const std::pair<float, QualityType> cases[] = {
        {45.1f, QualityType::High}, {45.0f, QualityType::Medium}, {32.1f, QualityType::Medium},
        {32.0f, QualityType::Low},  {60.f, QualityType::High},    {5.f, QualityType::Low},
    };
    for (auto [fps, tier] : cases) EXPECT_EQ(DeviceQualityManager::TierFromFps(fps), tier) << fps;
}

// The sample starts 0.5 s after waking and averages 1 / frame time over 50 frames.
TEST_F(DeviceQualityTest, SampledFrameRateChoosesTheTierAfterHalfASecondAndFiftyFrames) {
    struct Case {
        float firstHalf, secondHalf;  // frame times of samples 1-25 and 26-50
        double fps;
        const char* fpsText;
        QualityType tier;
    };
    // The frame times are powers of two, so their inverses and sums are exact in float and the
    // mean can be compared and printed without rounding. The two mixed rows have the same mean in
    // opposite order: (25 * 64 + 25 * 16) / 50 = 40.
    const Case cases[] = {
        {1.f / 64, 1.f / 64, 64.0, "64", QualityType::High},
        {1.f / 64, 1.f / 16, 40.0, "40", QualityType::Medium},  // the mean, not the last frames
        {1.f / 32, 1.f / 32, 32.0, "32", QualityType::Low},
        {1.f / 16, 1.f / 64, 40.0, "40", QualityType::Medium},
    };
    // The fps event reports this saved index plus one, so 4 is expected as level 5 below.
    VeskPrefAdapter::SetInt("level", 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        logs.clear();
        sent.clear();
        changes = 0;
        RenderSettings::SetQualityLevel(7);
        DeviceQualityManager* m = Wake(6000);
        world->StepFrames(31, 1.f / 64);  // 31/64 s: still waiting
        // The first of these frames both ends the wait, as 31/64 + 1/64 reaches 0.5 s, and gives
        // the first sample. The fiftieth gives the last one.
        for (int i = 0; i < 50; ++i) world->Step(i < 25 ? c.firstHalf : c.secondHalf);
        EXPECT_EQ(changes, 0) << "the 50th sample is taken, the tier waits for the next frame";
        EXPECT_EQ(RenderSettings::qualityLevel(), 7);

        // The routine also waits for a frame after its last sample, so it leaves the loop and sets
        // the tier only in this step.
        world->Step(1.f / 64);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(Applied(c.tier));
        EXPECT_EQ(DeviceQualityManager::GetQualityType(), c.tier);
        EXPECT_EQ(RenderSettings::qualityLevel(), static_cast<int>(c.tier));
        EXPECT_EQ(LogCount(std::string("[QUALITY] FPS : default ") + c.fpsText), 1);
        EXPECT_EQ(LogCount(std::string("[QUALITY] FPS: ") + c.fpsText), 1);
        auto events = SentOf("fps_data");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].level, 5) << "saved level index + 1";
        EXPECT_EQ(events[0].doubles.count("Fps"), 1u);
        EXPECT_DOUBLE_EQ(events[0].doubles["Fps"], c.fps);

        world->StepFrames(60, 1.f / 64);
        EXPECT_EQ(changes, 1) << "one sample per wake";
        world->Destroy(&m->gameObject());
        world->Step(0.01f);
    }
}

// Fault mended: a remote interval of 0 stopped drawing; 0 or less now counts as 1.
TEST_F(DeviceQualityTest, MediumAndLowDrawEveryNthFrameFromTheRemoteInterval) {
    struct Case {
        std::optional<std::string> remote;
        int interval;
    };
    // Fractions are cut off, so 3.9 gives 3. Anything below 1 becomes 1, and an absent value takes
    // the default of 2.
    const Case cases[] = {
        {std::nullopt, 2}, {"3", 3}, {"3.9", 3}, {"1", 1}, {"0.5", 1}, {"0", 1}, {"-2", 1}, {"-0.5", 1},
    };
    // One manager serves all the cases because SetQuality reads the remote interval anew each time
    // it applies Medium or Low.
    DeviceQualityManager* m = Wake(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.value_or("absent"));
        RemoteConfig::GetInstance().Clear();
        if (c.remote) SetRemoteInterval(*c.remote);
        for (QualityType t : {QualityType::Medium, QualityType::Low}) {
            // 99 shows that the interval really was written, and the level of 7 keeps SetQuality
            // from returning early when a tier repeats.
            RenderSettings::SetRenderFrameInterval(99);
            RenderSettings::SetQualityLevel(7);
            m->SetQuality(t);
            EXPECT_EQ(RenderSettings::renderFrameInterval(), c.interval) << ToString(t);
        }
    }
}

TEST_F(DeviceQualityTest, HighKeepsTheIntervalAndEachTierInstallsItsSettings) {
    // Must be stored before Wake: 2000 MB means Low, which is applied during waking and reads the
    // interval there.
    SetRemoteInterval("4");
    DeviceQualityManager* m = Wake(2000);
    EXPECT_EQ(RenderSettings::renderPipeline(), low);
    EXPECT_EQ(RenderSettings::renderFrameInterval(), 4);

    m->Dev_SetQualityLevel(QualityType::High);
    EXPECT_EQ(RenderSettings::renderPipeline(), high);
    EXPECT_EQ(RenderSettings::renderFrameInterval(), 4) << "High leaves the interval as it is";
    m->SetQuality(QualityType::Medium);
    EXPECT_EQ(RenderSettings::renderPipeline(), mid);
    EXPECT_EQ(m->GetQuality(), 1);
}

// The skip compares with the engine's level, not the tier stored last.
TEST_F(DeviceQualityTest, ReapplyingTheEnginesCurrentLevelDoesNothing) {
    // 2 is the number of Low, the tier that 2000 MB leads to, so only the first-call exception in
    // SetQuality lets it through.
    RenderSettings::SetQualityLevel(2);
    DeviceQualityManager* m = Wake(2000);
    EXPECT_EQ(changes, 1) << "the first tier applies even when the level already matches";

    logs.clear();
    // Tier and engine level are both Low by now, so the call returns before it logs or notifies.
    m->SetQuality(QualityType::Low);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Applied(QualityType::Low));

    // Start-up initialisation sets level 1 behind the tier's back.
    DeviceResolutionManager::Instance()->Init();
    EXPECT_EQ(m->GetQuality(), 1);
    // Init already left the engine at 1, the number of Medium, so this call is skipped and the
    // stored tier stays Low.
    m->SetQuality(QualityType::Medium);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(DeviceQualityManager::GetQualityType(), QualityType::Low);
    // The stored tier is Low already, yet the engine stands at 1 and not 2, so the call takes
    // effect and counts as the second change.
    m->SetQuality(QualityType::Low);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(m->GetQuality(), 2);
}

TEST_F(DeviceQualityTest, AdjustQualityByFrameRateSamplesAgain) {
    DeviceQualityManager* m = Wake(2000);
    ASSERT_EQ(DeviceQualityManager::GetQualityType(), QualityType::Low);
    // A direct call samples whatever the memory says, so a device that was given Low on waking can
    // still reach High.
    m->AdjustQualityByFrameRate();
    // Frame 32 completes the half second and gives the first sample, frame 81 the fiftieth, and
    // frame 82 applies the tier. At 1/64 s a frame the mean is 64, which is High.
    world->StepFrames(32 + 50, 1.f / 64);
    EXPECT_EQ(DeviceQualityManager::GetQualityType(), QualityType::High);
    EXPECT_EQ(changes, 2);
    // Only the sample sends this event; the Low tier chosen on waking sent none.
    EXPECT_EQ(SentOf("fps_data").size(), 1u);
}

}  // namespace
