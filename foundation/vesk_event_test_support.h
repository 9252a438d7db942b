#pragma once
// The analytics facade's test fixture, shared by the tests of every owner of its events: a
// started SDK with a social network adapter, the app clock at 100.25 s, the player at level
// 7, and every event the SDK records read back into maps.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"

namespace vesk_event_test {

// One event as the SDK recorded it, its slots read back into maps.
struct Sent {
    std::string type;
    int level = 0;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, double> doubles;
};

inline Sent Read(const EventData& e) {
    Sent s{e.type, e.level, {}, {}, {}};
    for (int i = 0; i < EventData::SlotCount; ++i) {
        if (!e.key_string[i].empty()) s.strings[e.key_string[i]] = e.value_string[i];
        if (!e.key_int[i].empty()) s.ints[e.key_int[i]] = e.value_int[i];
        if (!e.key_double[i].empty()) s.doubles[e.key_double[i]] = e.value_double[i];
    }
    return s;
}

// A named event's call and everything it must send besides "app_time".
struct NamedEvent {
    std::function<void()> send;
    const char* type;
    int level;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, double> doubles;
};

struct SocialAdapter : ISocialNetworkDrovmarkAdapter {
    std::vector<std::string> events;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AdapterTextMap& parameters) override {
        EXPECT_FALSE(valueToSum.has_value()) << name;
        EXPECT_TRUE(parameters.empty()) << name;
        events.push_back(name);
    }
};

}  // namespace vesk_event_test

class VeskEventTest : public SdkTest {
protected:
    using Sent = vesk_event_test::Sent;
    using NamedEvent = vesk_event_test::NamedEvent;
    static constexpr double kClock = 100.25;

    std::vector<Sent> sent;
    engine::EventToken recording;
    std::shared_ptr<vesk_event_test::SocialAdapter> social = std::make_shared<vesk_event_test::SocialAdapter>();
    TimeManager* clock = nullptr;

    void SetUp() override {
        SdkTest::SetUp();
        StartCore()->AddAdapters(social);
        engine::PrefsStore::Instance().SetInt(TimeManager::TIME_PREF, 100);
        clock = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        clock->Initialize();
        world->Step(0.25f);
        VeskPrefAdapter::SetInt("level", 6);  // the player sees level 7
        recording = Drovmark::onEventRecorded.Subscribe(
            [this](const EventData& e) { sent.push_back(vesk_event_test::Read(e)); });
    }
    void TearDown() override {
        recording.Reset();
        VeskEvent::SetChallengeLevelSource(nullptr);
        SdkTest::TearDown();
    }
    // The one event sent since the last call, with its "app_time" checked and taken out.
    Sent Only() {
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return {};
        Sent s = sent.back();
        sent.clear();
        EXPECT_EQ(s.doubles.count("app_time"), 1u) << s.type;
        EXPECT_DOUBLE_EQ(s.doubles["app_time"], kClock) << s.type;
        s.doubles.erase("app_time");
        return s;
    }
    // Each case's call sends exactly its one event with exactly its parameters.
    void ExpectEachSends(std::span<const NamedEvent> cases) {
        for (const auto& c : cases) {
            c.send();
            Sent s = Only();
            EXPECT_EQ(s.type, c.type);
            EXPECT_EQ(s.level, c.level) << c.type;
            EXPECT_EQ(s.strings, c.strings) << c.type;
            EXPECT_EQ(s.ints, c.ints) << c.type;
            EXPECT_EQ(s.doubles, c.doubles) << c.type;
        }
    }
    std::vector<std::string> TakeSocial() { return std::exchange(social->events, {}); }
};
