#include "foundation/sdk/kept_adapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

struct Ads : IAdsDrovmarkAdapter {
    void TrackEvent(const std::string&, const AdapterTextMap&) override {}
};

struct Analytics : IAnalyticsDrovmarkAdapter {
    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const AdapterParameters&) override {}
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}
};

// Serves both.
struct AdsAndAnalytics : Ads, Analytics {};

struct Neither : IDrovmarkAdapter {};

class KeptAdapterTest : public SdkTest {};

// The kept answer against the core's own search after every random change: adapters of
// each kind added (first ones and later ones), the core's world gone and a new core made,
// and asks with nothing changed.
TEST_F(KeptAdapterTest, KeptAnswersMatchTheCoresSearchAcrossRandomChanges) {
    std::mt19937 rng(5);
    DrovmarkCore* core = DrovmarkCore::Create(*world);
    for (int round = 0; round < 800; ++round) {
        switch (rng() % 7) {
            case 0: core->AddAdapters(std::make_shared<Ads>()); break;
            case 1: core->AddAdapters(std::make_shared<Analytics>()); break;
            case 2: core->AddAdapters(std::make_shared<AdsAndAnalytics>()); break;
            case 3: core->AddAdapters(std::make_shared<Neither>()); break;
            case 4:
                if (rng() % 4 == 0) {
                    Restart();
                    core = DrovmarkCore::Create(*world);
                }
                break;
            default: break;  // asked again with nothing changed
        }
        ASSERT_EQ(KeptAdapter<IAdsDrovmarkAdapter>(*core), core->GetAdapter<IAdsDrovmarkAdapter>()) << "round " << round;
        ASSERT_EQ(KeptAdapter<IAnalyticsDrovmarkAdapter>(*core), core->GetAdapter<IAnalyticsDrovmarkAdapter>())
            << "round " << round;
    }
}

}  // namespace
