#pragma once
// The built-in stand-in ad network the game runs on: ads fill after a set delay, a shown
// full-screen ad runs for a set time before it can be closed (a rewarded one grants its
// reward when it has run to the end), a shown banner is a strip at the bottom, and every
// impression pays a fixed test revenue. It keeps network time of its own, moved on by
// Advance from the main thread (game frames, so headless runs play the same way), and
// reports from a thread of its own, as a real SDK does; Advance returns once everything due
// by then has been reported, so runs repeat.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "monetization/ad_kit/ad_mediation_sdk.h"

class StandInMediationSdk : public IAdMediationSdk {
public:
    struct Timings {
        double loadDelay = 1.5;
        double adSeconds = 5;
        double revenue = 0.01;
    };
    // The full-screen ad on screen.
    struct Presentation {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        double remaining = 0;  // seconds before it can be closed
        bool rewardGranted = false;
    };

    explicit StandInMediationSdk(Timings timings);
    ~StandInMediationSdk() override;
    StandInMediationSdk(const StandInMediationSdk&) = delete;
    StandInMediationSdk& operator=(const StandInMediationSdk&) = delete;

    // Main thread: moves network time on, plays the countdown, and waits for the reports due.
    void Advance(double seconds);
    const std::optional<Presentation>& presentation() const { return _presentation; }
    bool bannerVisible() const { return _bannerVisible && _bannerLoaded; }
    // Closes the ad on screen once its countdown has run out; false before.
    bool Close();
    double networkTime() const;

    void SetListener(IAdMediationListener* listener) override;
    void SetSdkKey(const std::string&) override {}
    void SetVerboseLogging(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetExtraParameter(const std::string&, const std::string&) override {}
    void SetUserSegments(const MediationSegmentCollection&) override {}
    void Initialize() override;
    void SetHasUserConsent(bool) override {}
    void SetDoNotSell(bool) override {}
    void ShowMediationDebugger() override {}
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) override;
    void Show(AdFormat format, const std::string& unitId) override;
    void SetUnitExtraParameter(AdFormat, const std::string&, const std::string&, const std::string&) override {}
    void SetUnitLocalExtraParameter(AdFormat, const std::string&, const std::string&, std::any) override {}
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, const std::string&) override {}
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void DestroyBanner(const std::string& unitId) override;
    float GetAdaptiveBannerHeight(float) override { return 50; }

private:
    using Report = std::function<void(IAdMediationListener&)>;
    struct Job {
        double due;
        uint64_t order;
        Report report;
        std::function<void()> before;
    };

    // Reported on the network thread once network time reaches now + delay.
    void Schedule(double delay, Report report, std::function<void()> before = nullptr);
    void Run();
    MediationAdInfo Info(AdFormat format, const std::string& unitId) const;

    Timings _timings;
    // Main-thread state.
    std::optional<Presentation> _presentation;
    std::string _bannerUnit;
    bool _bannerLoaded = false, _bannerVisible = false, _bannerImpressionPaid = false;

    // Shared with the network thread.
    mutable std::mutex _mu;
    std::condition_variable _cv;
    double _now = 0;
    uint64_t _order = 0, _advanced = 0, _done = 0;
    bool _stop = false;
    std::vector<Job> _jobs;
    std::set<std::pair<AdFormat, std::string>> _ready;
    std::mutex _listenerMu;
    IAdMediationListener* _listener = nullptr;
    std::thread _thread;  // last: it starts once the rest is built
};
