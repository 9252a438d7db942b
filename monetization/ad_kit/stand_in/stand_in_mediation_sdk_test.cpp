#include "monetization/ad_kit/stand_in/stand_in_mediation_sdk.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/stand_in/stand_in_ad_network.h"

namespace {

// Every report as text, with whether it came on the test's own thread.
class Recorder : public IAdMediationListener {
public:
    // Filled while Advance or a world step runs and read between such calls; the tests count on
    // delivery being over when the call returns.
    std::vector<std::string> reports;
    // Set once and not cleared again, so a single report on the test's thread still shows at the
    // end.
    bool onMainThread = false;
    // A running total that Take leaves alone, so it adds up across the cases of one test.
    double revenue = 0;

    void OnSdkInitialized(const MediationSdkConfiguration&) override { Add("ready"); }
    void OnAdLoaded(AdFormat f, const std::string& id, const MediationAdInfo&) override { Add(Name("loaded", f, id)); }
    void OnAdLoadFailed(AdFormat f, const std::string& id, const MediationErrorInfo&) override {
        Add(Name("load failed", f, id));
    }
    void OnAdDisplayed(AdFormat f, const std::string& id, const MediationAdInfo&) override { Add(Name("displayed", f, id)); }
    void OnAdDisplayFailed(AdFormat f, const std::string& id, const MediationErrorInfo&, const MediationAdInfo&) override {
        Add(Name("display failed", f, id));
    }
    void OnAdHidden(AdFormat f, const std::string& id, const MediationAdInfo&) override { Add(Name("hidden", f, id)); }
    void OnAdClicked(AdFormat f, const std::string& id, const MediationAdInfo&) override { Add(Name("clicked", f, id)); }
    void OnAdRevenuePaid(AdFormat f, const std::string& id, const MediationAdInfo& info) override {
        revenue += info.Revenue;
        Add(Name("revenue", f, id));
    }
    // A reward comes without a format, so its text is only the word and the id, as in "reward
    // unit".
    void OnRewardReceived(const std::string& id, const MediationReward&, const MediationAdInfo&) override {
        Add("reward " + id);
    }
    void OnBannerExpanded(const std::string&, const MediationAdInfo&) override {}
    void OnBannerCollapsed(const std::string&, const MediationAdInfo&) override {}

    // Taken when the recorder is built, which must therefore happen on the thread that runs the
    // test.
    std::thread::id main = std::this_thread::get_id();

private:
    static std::string Name(const char* what, AdFormat f, const std::string& id) {
        return std::string(what) + " " + AdFormatName(f) + " " + id;
    }
    void Add(std::string r) {
        if (std::this_thread::get_id() == main) onMainThread = true;
        reports.push_back(std::move(r));
    }
};

class StandInSdkTest : public ::testing::Test {
protected:
    // As the checks below show, a load takes 1.5 seconds, a full-screen ad runs for 5 and a paid
    // ad brings 0.01.
    StandInMediationSdk sdk{{1.5, 5, 0.01}};
    Recorder recorder;
    void SetUp() override { sdk.SetListener(&recorder); }
    // The recorder is declared after the SDK and so is destroyed first; unhooking it here leaves
    // the SDK no pointer to a dead listener.
    void TearDown() override { sdk.SetListener(nullptr); }
    // Moves the list out and leaves an empty one, so the next check sees only newer reports.
    std::vector<std::string> Take() { return std::exchange(recorder.reports, {}); }
};

TEST_F(StandInSdkTest, FillsAfterTheDelayAndReportsFromItsOwnThread) {
    sdk.Initialize();
    sdk.Load(AdFormat::Interstitial, "int");
    sdk.Load(AdFormat::Rewarded, "");
    EXPECT_TRUE(Take().empty());  // nothing before network time moves
    sdk.Advance(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ready", "load failed rewarded "}));
    // 0.1 + 1.3 makes 1.4 seconds, just short of the 1.5 second delay; the 0.1 after it completes
    // the fill.
    sdk.Advance(1.3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "int"));
    sdk.Advance(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"loaded interstitial int"});
    EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "int"));
    EXPECT_FALSE(recorder.onMainThread);
}

TEST_F(StandInSdkTest, RunsAFullScreenAdForItsTimeThenLetsItClose) {
    struct Case {
        AdFormat format;
        std::vector<std::string> atEnd;
    };
    // Both formats behave alike up to the end of the countdown, where only the rewarded one has
    // something to report.
    const Case cases[] = {{AdFormat::Interstitial, {}}, {AdFormat::Rewarded, {"reward unit"}}};
    for (const auto& c : cases) {
        sdk.Load(c.format, "unit");
        sdk.Advance(1.5);
        Take();
        sdk.Show(c.format, "unit");
        // Show starts the presentation and uses up the fill at once; the displayed and revenue
        // reports wait for Advance.
        ASSERT_TRUE(sdk.presentation());
        EXPECT_EQ(sdk.presentation()->format, c.format);
        EXPECT_FALSE(sdk.IsReady(c.format, "unit"));
        sdk.Advance(0.1);
        const std::string name = AdFormatName(c.format);
        EXPECT_EQ(Take(), (std::vector<std::string>{"displayed " + name + " unit", "revenue " + name + " unit"}));
        EXPECT_FALSE(sdk.Close());  // still counting down
        // 0.1 + 4.8 makes 4.9 of the 5 seconds, so Close is still refused; the further 0.2 passes
        // the end.
        sdk.Advance(4.8);
        EXPECT_TRUE(Take().empty());
        EXPECT_FALSE(sdk.Close());
        sdk.Advance(0.2);
        EXPECT_EQ(Take(), c.atEnd);  // a rewarded ad run to the end grants its reward
        // Close ends the presentation at once, but its hidden report comes with the next Advance.
        // Taking that report also leaves the list empty for the next case.
        EXPECT_TRUE(sdk.Close());
        EXPECT_FALSE(sdk.presentation());
        sdk.Advance(0.1);
        EXPECT_EQ(Take(), std::vector<std::string>{"hidden " + name + " unit"});
    }
    // Two ads, one of each format, at 0.01 each.
    EXPECT_DOUBLE_EQ(recorder.revenue, 0.02);
}

TEST_F(StandInSdkTest, ShowingWhatIsNotReadyFailsAndBannersPayOncePerLoad) {
    sdk.Show(AdFormat::Interstitial, "none");
    sdk.Advance(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"display failed interstitial none"});
    EXPECT_FALSE(sdk.presentation());

    // Creating a banner also loads it, after the same 1.5 seconds, but does not make it visible.
    sdk.CreateBanner("banner", BannerPosition::BottomCenter);
    sdk.Advance(1.5);
    EXPECT_EQ(Take(), std::vector<std::string>{"loaded banner banner"});
    EXPECT_FALSE(sdk.bannerVisible());
    sdk.ShowBanner("banner");
    // Hiding and showing again must not earn twice: the one load gives one revenue report below.
    sdk.HideBanner("banner");
    EXPECT_FALSE(sdk.bannerVisible());
    sdk.ShowBanner("banner");
    EXPECT_TRUE(sdk.bannerVisible());
    sdk.Advance(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"revenue banner banner"});

    sdk.SetListener(nullptr);
    sdk.Load(AdFormat::Interstitial, "x");
    sdk.Advance(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "x"));  // the fill happens, unheard
}

TEST(StandInAdNetworkTest, DrawsTheAdScreenWithItsCountdownAndCloseButtonAndTheBanner) {
    // Clears what an earlier test may have left in the shared services, so the check after Create
    // sees this network's SDK.
    AdKitServices::Reset();
    engine::World world;
    QuorvikMediationIds settings;
    settings.StandInLoadDelay = 0.5;
    settings.StandInAdSeconds = 2;
    auto* network = StandInAdNetwork::Create(world, settings);
    ASSERT_EQ(AdKitServices::Mediation().get(), network->sdk());
    Recorder recorder;
    network->sdk()->SetListener(&recorder);
    // The screen object can exist while its canvas is off, so being shown is judged by the canvas;
    // a screen that is not found counts as not shown.
    auto screenShown = [&] {
        auto* screen = world.FindByName("StandInAdScreen", true);
        return screen && screen->GetComponent<engine::Canvas>()->enabled();
    };
    auto* close = world.FindByName("StandInAdCloseButton", true);
    ASSERT_TRUE(close);

    network->sdk()->Load(AdFormat::Rewarded, "rw");
    // The 0.5 second delay is 30 steps of 1/60; one more keeps float rounding from leaving the
    // load just short.
    for (int i = 0; i < 31; ++i) world.Step(1.f / 60);
    ASSERT_TRUE(network->sdk()->IsReady(AdFormat::Rewarded, "rw"));
    EXPECT_FALSE(screenShown());
    network->sdk()->Show(AdFormat::Rewarded, "rw");
    world.Step(1.f / 60);
    EXPECT_TRUE(screenShown());
    EXPECT_FALSE(close->activeSelf());
    // Two seconds are 120 steps, again with one to spare, before the close button must appear.
    for (int i = 0; i < 121; ++i) world.Step(1.f / 60);
    EXPECT_TRUE(close->activeSelf());
    // Presses the button as a player would; the screen goes and the hidden report arrives on the
    // next step.
    close->GetComponent<engine::Button>()->onClick.Invoke();
    world.Step(1.f / 60);
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(recorder.reports.back(), "hidden rewarded rw");

    auto* banner = world.FindByName("StandInAdBannerCanvas", true);
    ASSERT_TRUE(banner);
    network->sdk()->CreateBanner("b", BannerPosition::BottomCenter);
    network->sdk()->ShowBanner("b");
    world.Step(1.f / 60);
    EXPECT_TRUE(banner->GetComponent<engine::Canvas>()->enabled());
    // The recorder is destroyed before the world, so it is unhooked while both still exist.
    network->sdk()->SetListener(nullptr);
}

}  // namespace
