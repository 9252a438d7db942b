#pragma once
// The outside ad mediation SDK, as the wrapper uses it: interstitial, rewarded and banner
// units by id, extra parameters, user segments, consent flags and a listener for what it
// reports. Threading: calls into the SDK are made on the main thread; the listener may be
// called on any thread (a real SDK reports from its own), so a listener hands everything to
// the main thread itself.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);  // "interstitial", "rewarded", "banner"

struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // the SDK's own format name
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  // US dollars
    std::string RevenuePrecision;
    int64_t LatencyMillis = 0;
};

struct MediationErrorInfo {
    int Code = 0;
    std::string CodeName;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    int64_t LatencyMillis = 0;
    std::string AdLoadFailureInfo;  // the networks' own reasons for a failed load
};

struct MediationReward {
    std::string Label;
    int Amount = 0;
};

struct MediationSdkConfiguration {
    std::string CountryCode;
};

// One user segment: its id and the matched category ids.
struct MediationSegment {
    int32_t Id = 0;
    std::vector<int32_t> Values;
    bool operator==(const MediationSegment&) const = default;
};
struct MediationSegmentCollection {
    std::vector<MediationSegment> Segments;
};

enum class BannerPosition { BottomCenter };

class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;
    virtual void OnSdkInitialized(const MediationSdkConfiguration& config) = 0;
    virtual void OnAdLoaded(AdFormat format, const std::string& unitId, const MediationAdInfo& info) = 0;
    virtual void OnAdLoadFailed(AdFormat format, const std::string& unitId, const MediationErrorInfo& error) = 0;
    virtual void OnAdDisplayed(AdFormat format, const std::string& unitId, const MediationAdInfo& info) = 0;
    virtual void OnAdDisplayFailed(AdFormat format, const std::string& unitId, const MediationErrorInfo& error,
                                   const MediationAdInfo& info) = 0;
    virtual void OnAdHidden(AdFormat format, const std::string& unitId, const MediationAdInfo& info) = 0;
    virtual void OnAdClicked(AdFormat format, const std::string& unitId, const MediationAdInfo& info) = 0;
    virtual void OnAdRevenuePaid(AdFormat format, const std::string& unitId, const MediationAdInfo& info) = 0;
    virtual void OnRewardReceived(const std::string& unitId, const MediationReward& reward,
                                  const MediationAdInfo& info) = 0;
    virtual void OnBannerExpanded(const std::string& unitId, const MediationAdInfo& info) = 0;
    virtual void OnBannerCollapsed(const std::string& unitId, const MediationAdInfo& info) = 0;
};

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    // Null detaches; the SDK keeps no ownership.
    virtual void SetListener(IAdMediationListener* listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetUserSegments(const MediationSegmentCollection& segments) = 0;
    // Reports OnSdkInitialized later.
    virtual void Initialize() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void ShowMediationDebugger() = 0;

    // Interstitial and rewarded units.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) = 0;
    virtual void Show(AdFormat format, const std::string& unitId) = 0;
    virtual void SetUnitExtraParameter(AdFormat format, const std::string& unitId, const std::string& key,
                                       const std::string& value) = 0;
    virtual void SetUnitLocalExtraParameter(AdFormat format, const std::string& unitId, const std::string& key,
                                            std::any value) = 0;

    // The banner: creating it starts its loading.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerPlacement(const std::string& unitId, const std::string& placement) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, const std::string& colour) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;
    virtual float GetAdaptiveBannerHeight(float width) = 0;
};
