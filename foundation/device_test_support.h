/*
 * SetUp brings the engine's static state to a known start and subscribes a recorder, which turns
 * each event into a SentEvent and appends it to the sent list. Tests then filter that list by type
 * or count log lines by text. TearDown resets the same statics that SetUp sets, so a setting added
 * to one belongs in the other too.
 */
#pragma once
// Set-up for the device tests: the SDK test world with a running core, every analytics
// event recorded as sent, and the screen and rendering state put back afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/screen.h"
#include "foundation/render_settings.h"
#include "foundation/sdk/base_data.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/time_manager.h"

// One recorded event, its slots read back into maps.
struct SentEvent {
    std::string type;
    int level = 0;
    // Keyed by parameter name, so if a name filled two slots of one kind the later slot would win.
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, double> doubles;
};

class DeviceTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();  // stamps "app_time"
        engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        RenderSettings::SetQualityLevel(0);
        RenderSettings::SetRenderFrameInterval(1);
        RenderSettings::SetRenderPipeline(nullptr);
        RenderSettings::SetNeverSleep(false);
        engine::Application::SetTargetFrameRate(-1);
        // Subscribed after the core has started, so events recorded during StartCore are not in
        // the list. The callback holds this fixture's address and must be cut off before the
        // fixture goes.
        recording_ = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(Read(e)); });
        // Start-up lines are dropped, so LogCount sees what the test itself caused.
        logs.clear();
    }
    void TearDown() override {
        // Goes first, so nothing recorded during the rest of the tear-down is added.
        recording_.Reset();
        engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        RenderSettings::SetQualityLevel(0);
        RenderSettings::SetRenderFrameInterval(1);
        RenderSettings::SetRenderPipeline(nullptr);
        RenderSettings::SetNeverSleep(false);
        engine::Application::SetTargetFrameRate(-1);
        SdkTest::TearDown();
    }

    // The recorded events of that type.
    std::vector<SentEvent> SentOf(const std::string& type) const {
        // These are copies in the order of recording, so reading a missing key with [] adds an
        // entry to the copy and leaves the list as it was.
        std::vector<SentEvent> out;
        for (auto& e : sent)
            if (e.type == type) out.push_back(e);
        return out;
    }
    int LogCount(const std::string& text) const {
        // Counts lines equal to the whole text; a line that merely contains it does not count.
        int n = 0;
        for (auto& e : logs)
            if (e.message == text) ++n;
        return n;
    }

    std::vector<SentEvent> sent;

private:
    static SentEvent Read(const EventData& e) {
        SentEvent s{e.type, e.level, {}, {}, {}};
        // An empty key marks an unused slot. With "original_width" in key_int[0] and 1080 in
        // value_int[0], ints["original_width"] becomes 1080.
        for (int i = 0; i < EventData::SlotCount; ++i) {
            if (!e.key_string[i].empty()) s.strings[e.key_string[i]] = e.value_string[i];
            if (!e.key_int[i].empty()) s.ints[e.key_int[i]] = e.value_int[i];
            if (!e.key_double[i].empty()) s.doubles[e.key_double[i]] = e.value_double[i];
        }
        return s;
    }
    engine::EventToken recording_;
};
