/*
 * Drives the analytics start-up against recording adapters and compares the steps they saw. The
 * fixture points the resource root at the test's data folder, so a case can write its own
 * mediation versions file or leave it out. A test puts its files, remote values and adapter
 * answers in place first and then calls StepsAfterReady, which builds the wrapper and plays the
 * ready callback by hand. Cases in a loop call TearDown and SetUp themselves, so that one case's
 * steps and settings do not reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "monetization/ad_kit/ad_kit_test_support.h"

namespace {

class AnalyticsStartTest : public AdKitTest {
protected:
    void SetUp() override {
        // The base set-up goes first because dataDir and core are used right after it.
        AdKitTest::SetUp();
        savedRoot = engine::Resources::root();
        engine::Resources::SetRoot(dataDir.string());
        adapters = std::make_shared<RecordingAdapters>();
        core->AddAdapters(adapters);
        core->userId = "user-1";
    }
    void TearDown() override {
        // The resource root outlives the fixture, so the saved one is put back or later tests
        // would read from this folder.
        engine::Resources::SetRoot(savedRoot);
        AdKitTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // wrapper is built.
    void Versions(const std::string& text) { std::ofstream(dataDir / "MediationNetworkVersions") << text; }
    // The steps after the analytics SDK reported ready.
    std::vector<std::string> StepsAfterReady() {
        Wrapper();
        // Nothing but Initialize may happen before the SDK is ready. Clearing the list then makes
        // the first step after ready the first one returned.
        EXPECT_EQ(adapters->steps, std::vector<std::string>{"Initialize"});
        adapters->steps.clear();
        adapters->analyticsReady();
        return adapters->steps;
    }

    std::string savedRoot;
    std::shared_ptr<RecordingAdapters> adapters;
};

// Both platforms have versions, so picking the wrong one shows: 1.2 and 3.4 are expected, 9 and 8
// are not.
const char* kTwoNetworks = R"({"networks": {"NetA": {"android": "1.2", "ios": "9"}, "NETB": {"android": "3.4", "ios": "8"}}})";

// Networks go in name order.
TEST_F(AnalyticsStartTest, RunsTheStartUpStepsInOrder) {
    Versions(kTwoNetworks);
    RemoteConfig::GetInstance().userTag = "group_b";
    // Stays at -1 if the event is never raised, which the check for 0 below also catches.
    int raisedAt = -1;
    auto token = QVAdvertisementManager::OnAnalyticsInitialized.Subscribe([&] { raisedAt = int(adapters->steps.size()); });
    // NETB comes before NetA because a capital E sorts before a small e in byte order; the names
    // are in lower case only in the keys.
    EXPECT_EQ(StepsAfterReady(), (std::vector<std::string>{
                                     "Collection on", "GetAnalyticsInstanceId", "CrashUserId user-1",
                                     "CustomKey mediation_network_netb_android_adapter=3.4",
                                     "CustomKey mediation_network_neta_android_adapter=1.2", "CustomKey user_tag=group_b",
                                     "CrashCollection 0"}));
    EXPECT_EQ(raisedAt, 0);  // raised before collection is turned on
    const EventData* e = FindEvent("drovmark_analytics_user_id");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->level, -1);
    EXPECT_EQ(TextParam(*e, "analyticsId"), "analytics-7");
}

TEST_F(AnalyticsStartTest, PassesConsentDecisionsAsConfigured) {
    struct Case {
        const char* v2;
        bool analyticsSet, crashDecision;
        std::vector<std::string> consentSteps;
    };
    // With the flag false a set analytics consent is held back while the crash decision still goes
    // out. In the last row the flag is true but nothing has been decided, so neither call is made.
    const Case cases[] = {
        {"false", true, true, {"CrashCollection 0"}},
        {"true", true, true, {"AnalyticsConsent 1", "CrashCollection 0"}},
        {"true", false, false, {}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Versions(kTwoNetworks);
        RemoteConfig::GetInstance().SetValues({{"consent_mode_v2_enabled", c.v2}});
        adapters->analyticsConsentSet = c.analyticsSet;
        adapters->crashDecision = c.crashDecision;
        auto steps = StepsAfterReady();
        std::vector<std::string> consent;
        for (auto& s : steps)
            if (s.rfind("AnalyticsConsent", 0) == 0 || s.rfind("CrashCollection", 0) == 0) consent.push_back(s);
        EXPECT_EQ(consent, c.consentSteps) << c.v2;
    }
}

TEST_F(AnalyticsStartTest, AnEmptyInstanceIdSendsNoEventAndBadVersionFilesAreLogged) {
    struct Case {
        std::optional<std::string> file;
        const char* log;
    };
    // No file, broken JSON, and valid JSON without networks; the last is reported as a parse
    // failure too.
    const Case cases[] = {{std::nullopt, "Mediation network versions file not found"},
                          {"{not json", "Mediation network versions data failed to parse"},
                          {R"({"networks": {}})", "Mediation network versions data failed to parse"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.file) Versions(*c.file);
        adapters->instanceId = "";
        auto steps = StepsAfterReady();
        // The id callback returns on an empty id before it builds the event.
        EXPECT_FALSE(FindEvent("drovmark_analytics_user_id"));
        EXPECT_TRUE(Logged(std::string("<MediationVersionReporter> ") + c.log));
        for (auto& s : steps) EXPECT_EQ(s.find("mediation_network_"), std::string::npos);
    }
}

}  // namespace
