#pragma once
// The mediation SDK for tests: it records every call and reports only what the test plays,
// at the frame the test chooses (Play...). A play reports on the calling thread, or on a
// thread of its own with OnThread, as a real SDK would.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "monetization/ad_kit/ad_mediation_sdk.h"

class ScriptedMediationSdk : public IAdMediationSdk {
public:
    // Every call as "Name arg ...", in order (the SDK key is written as "SetSdkKey").
    std::vector<std::string> calls;
    std::string sdkKey;
    std::string userId;
    bool verbose = false;
    bool initialized = false;
    std::map<std::string, std::string> extraParameters;
    std::vector<MediationSegmentCollection> segments;
    std::vector<std::pair<AdFormat, std::string>> loads;
    std::vector<std::pair<AdFormat, std::string>> shows;
    std::vector<std::string> banners;  // created banner unit ids
    std::optional<bool> hasUserConsent, doNotSell;

    // How many calls start with this text.
    int Count(const std::string& prefix) const;

    void SetListener(IAdMediationListener* listener) override { _listener = listener; }
    void SetSdkKey(const std::string& key) override;
    void SetVerboseLogging(bool on) override;
    void SetUserId(const std::string& id) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetUserSegments(const MediationSegmentCollection& s) override;
    void Initialize() override;
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool value) override;
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) override;
    void Show(AdFormat format, const std::string& unitId) override;
    void SetUnitExtraParameter(AdFormat format, const std::string& unitId, const std::string& key,
                               const std::string& value) override;
    void SetUnitLocalExtraParameter(AdFormat format, const std::string& unitId, const std::string& key,
                                    std::any value) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerPlacement(const std::string& unitId, const std::string& placement) override;
    void SetBannerBackgroundColor(const std::string& unitId, const std::string& colour) override;
    void ShowBanner(const std::string& unitId) override { calls.push_back("ShowBanner " + unitId); }
    void HideBanner(const std::string& unitId) override { calls.push_back("HideBanner " + unitId); }
    void DestroyBanner(const std::string& unitId) override { calls.push_back("DestroyBanner " + unitId); }
    float GetAdaptiveBannerHeight(float) override { return 50; }

    // Whether IsReady answers true for a unit (a load the test played marks it ready).
    void SetReady(AdFormat format, const std::string& unitId, bool ready);

    void PlayInitialized();
    void PlayLoaded(AdFormat format, const std::string& unitId, double revenue = 0.01);
    void PlayLoadFailed(AdFormat format, const std::string& unitId, int code = 204, const std::string& message = "No fill");
    void PlayDisplayed(AdFormat format, const std::string& unitId);
    void PlayDisplayFailed(AdFormat format, const std::string& unitId);
    void PlayHidden(AdFormat format, const std::string& unitId);
    void PlayClicked(AdFormat format, const std::string& unitId);
    void PlayRevenue(AdFormat format, const std::string& unitId, double revenue);
    void PlayReward(const std::string& unitId);
    void PlayBannerExpanded(const std::string& unitId);
    void PlayBannerCollapsed(const std::string& unitId);

    // Runs a play on another thread and waits for it to end.
    static void OnThread(const std::function<void()>& play);

    static MediationAdInfo Info(AdFormat format, const std::string& unitId, double revenue = 0.01);

private:
    IAdMediationListener* _listener = nullptr;
    std::mutex _mu;
    std::set<std::pair<AdFormat, std::string>> _ready;
};
