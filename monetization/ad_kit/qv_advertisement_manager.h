#pragma once
// The publisher's ad mediation wrapper: one component that survives scene loads between the
// game's ad rules and the outside mediation SDK. It owns the unit ids and each format's mode
// (standard, bid floor or post-bid), starts the SDK once configured, sets the user id and
// segments, requests the first ads and raises its static events. What the SDK reports may
// come on any thread: it is queued and run in the wrapper's frame update. Never throws to
// its callers; the SDK key and unit ids are never logged (logs name a unit by its role).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "monetization/ad_kit/ad_init_config.h"
#include "monetization/ad_kit/ad_mediation_sdk.h"
#include "monetization/ad_kit/countdown_timer.h"
#include "monetization/ad_kit/display_ad_bidder.h"
#include "monetization/ad_kit/ilrd.h"
#include "monetization/ad_kit/post_bid_ad_unit_manager.h"
#include "monetization/ad_kit/quorvik_interstitial_ad.h"
#include "monetization/ad_kit/quorvik_mediation_ids.h"
#include "monetization/ad_kit/quorvik_rewarded_ad.h"

namespace engine {
class World;
}

enum class UnitMode { Standard, BidFloor, PostBid };
const char* UnitModeName(UnitMode mode);

class QVAdvertisementManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "QVAdvertisementManager";
    // The --dump-state key: mode per format, ready units, requests made, the lock state.
    static constexpr const char* DumpKey = "ads";
    QVAdvertisementManager();
    ~QVAdvertisementManager() override;
    static constexpr const char* NotInitializedError =
        "QVAdvertisementManager is not initialized properly! Please make sure that you registered "
        "OnSdkInitializedEvent event";

    // The stored instance, else one found in the world, else a new object with a new wrapper.
    static QVAdvertisementManager* Instance();
    static QVAdvertisementManager* Instance(engine::World& world);
    static QVAdvertisementManager* StoredInstance();

    // Work from any thread for the main thread; run by the wrapper's next frame update.
    static void ExecuteOnMainThread(std::function<void()> action);
    static size_t PendingActions();
    // The countdown timers' source: threads in the window, the frame loop otherwise (null).
    static void UseThreadTimers(bool on);

    // --- Static events (each raised only for its subscribers).
    inline static engine::Event<> OnQuorvikAdsSdkInitializedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsInterstitialLoadedEvent;
    inline static engine::Event<MediationError> OnQuorvikAdsInterstitialFailedEvent;
    inline static engine::Event<> OnQuorvikAdsInterstitialShownEvent;
    inline static engine::Event<> OnQuorvikAdsInterstitialAdShowFailedEvent;
    inline static engine::Event<> OnQuorvikAdsInterstitialClickedEvent;
    inline static engine::Event<> OnQuorvikAdsInterstitialDismissedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsInterstitialExpiredEvent;
    inline static engine::Event<std::string> OnQuorvikAdsRewardedVideoLoadedEvent;
    inline static engine::Event<std::string, std::string> OnQuorvikAdsRewardedVideoFailedEvent;
    inline static engine::Event<> OnQuorvikAdsRewardedVideoShownEvent;
    inline static engine::Event<> OnQuorvikAdsRewardedVideoFailedToPlayEvent;
    inline static engine::Event<> OnQuorvikAdsRewardedVideoClickedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsRewardedVideoReceivedRewardEvent;
    inline static engine::Event<> OnQuorvikAdsRewardedVideoClosedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsRewardedVideoLeavingApplicationEvent;
    inline static engine::Event<> OnQuorvikAdsAdLoadedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsAdFailedEvent;
    inline static engine::Event<> OnQuorvikAdsAdClickedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsAdExpandedEvent;
    inline static engine::Event<std::string> OnQuorvikAdsAdCollapsedEvent;
    inline static engine::Event<> OnAnalyticsInitialized;

    // --- Configuration.
    void init(bool isDebugEnabled);
    void Init(std::optional<AdInitConfig> config = std::nullopt);
    bool IsMediationReady() const;
    bool IsInterstitialPostBidActive() const;
    bool IsRewardedPostBidActive() const;
    std::function<void(QVRewardedAdResult)> rewardedAdResultCallback;
    static void StartAdManager() { Instance(); }
    bool ValidateBidFloorTestIds();
    UnitMode InterstitialMode() const;
    UnitMode RewardedMode() const;

    // --- Mediation start (first frame) and its steps.
    void InitMediation(const std::string& consent);
    void OnSdkInitializedEvent(const MediationSdkConfiguration& config);
    void OnOnCCPAStateChangeEvent(bool accepted);
    void OnOnGDPRStateChangeEvent(bool accepted);
    void SetSegmentTargeting();
    void InitAnalytics();

    // --- The wrapper's own rules.
    void InitInterstitialRules();
    void InitBannerRules();
    void InitRateUs();
    AdShowResult ShouldShowInterstitial();
    AdShowResult ShouldShowBanner();
    bool IsTimerReady(double now);
    AdShowResult CheckLevelRules();
    void OnLevelCompleted();

    // --- The interstitial and rewarded units. Ready tests, shows and one request each.
    void RequestInterstitial(const std::string& adUnitId);
    void RequestRewardedAd(const std::string& adUnitId);
    bool isInterstitialReady();
    void showInterstitial(InterstitialAdSource source);
    bool isRewardedVideoAvailable();
    // The result comes later, once, through rewardedAdResultCallback.
    void showRewardedVideo(RewardedAdCategory category, RewardedAdSource source, const std::string& item);
    // A rewarded show owed after a failed post-bid show waits this long (real time) for its
    // substitute; then the show fails, so no caller waits for ever and no ad pops up late.
    static constexpr double PendingShowSeconds = 5;
    // The SDK's reports of both formats, on the main thread.
    void OnInterstitialLoadedEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnInterstitialFailedEvent(const std::string& unitId, const MediationErrorInfo& error);
    void OnInterstitialShownEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnInterstitialFailedToShowEvent(const std::string& unitId, const MediationErrorInfo& error,
                                         const MediationAdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnInterstitialClickedEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnRewardedVideoLoadedEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnRewardedVideoFailedEvent(const std::string& unitId, const MediationErrorInfo& error);
    void OnRewardedVideoShownEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnRewardedVideoFailedToPlayEvent(const std::string& unitId, const MediationErrorInfo& error,
                                          const MediationAdInfo& info);
    void OnRewardedVideoClickedEvent(const std::string& unitId, const MediationAdInfo& info);
    void OnRewardedVideoReceivedRewardEvent(const std::string& unitId, const MediationReward& reward,
                                            const MediationAdInfo& info);
    void OnRewardedVideoClosedEvent(const std::string& unitId, const MediationAdInfo& info);


    // --- Ad records (qv_ad_records.cpp): each callback's Ilrd goes out through SendAdEvent.
    static void SendAdEvent(const std::string& type, const Ilrd& record);
    // A chain unit's name on its record (post-bid units with a name only).
    void ApplyPostbidIlrdAdUnitName(AdFormat format, const std::string& unitId, Ilrd& record);
    // The name and the fail-cycle counts (this failure counted) on a chain unit's failure record.
    void ApplyPostbidIlrdLoadFailed(AdFormat format, const std::string& unitId, Ilrd& record);
    static PublishingAdFormat ToPublishingAdFormat(const std::string& qvAdFormat);
    // The format's name on records: "Fullscreen", "Rewarded Video" or "Banner" (QVAdFormat).
    static const char* QVFormatName(AdFormat format);
    // The placement records of the current interstitial and rewarded ad.
    QuorvikInterstitialAd& quorvikInterstitialAd() { return _quorvikInterstitialAd; }
    QuorvikRewardedAd& quorvikRewardedAd() { return _quorvikRewardedAd; }

    // --- Revenue reporting (qv_revenue_reporting.cpp).
    // A paid impression of a format ("Fullscreen", "Rewarded Video", "Banner"), on the main
    // thread once the listener has handed it over. Its report (LogRevenue) is queued with the
    // placement records of now, so a newer ad by the time it runs cannot take its place.
    void OnImpressionTrackedEvent(const std::string& adUnitId, const MediationAdInfo& info,
                                  const std::string& adFormat);
    // The mediation platform's name in the analytics impressions.
    static constexpr const char* AdPlatform = "quorvik";

    // --- The banner (qv_banner_unit.cpp): one at a time, at the bottom centre.
    static constexpr const char* BannerPlacement = "MY_BANNER_PLACEMENT";
    void loadBanner(bool autoShow);
    void showBanner();
    void hideBanner();
    void destroyBanner();
    void SetBannerBackground(const std::string& color);
    void SetAdaptiveBannerEnabled(bool enabled);
    // Pixels of the adaptive banner's height for the full width; -1 before the SDK is ready.
    float GetBannerHeight();
    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name.
    static bool IsHtmlColour(const std::string& text);
    int bannerCycleId() const { return bannerAdCycleId; }
    int bannerRetryIndex() const { return bannerRequestTimerIndex; }
    bool isBannerAutoShowEnabled() const { return _isBannerAutoShowEnabled; }
    nlohmann::ordered_json BannerDumpState() const;

    // --- What the game state dump and the tests read.
    struct Request {
        AdFormat format;
        std::string unit;  // the unit's role, never its id
        double secondsAfterReady;
    };
    const std::vector<Request>& requests() const { return _requests; }
    const AdInitConfig& adInitConfig() const { return _adInitConfig; }
    const std::vector<int>& timers() const { return _timers; }
    const PostBidConfig& interstitialPostBidConfig() const { return _interstitialPostBidConfig; }
    const PostBidConfig& rewardedPostBidConfig() const { return _rewardedPostBidConfig; }
    PostBidAdUnitManager* interstitialPostBidManager() const { return _interstitialPostBidManager.get(); }
    PostBidAdUnitManager* rewardedPostBidManager() const { return _rewardedPostBidManager.get(); }
    const std::map<std::string, bool>& interstitialAdUnitIdStatus() const { return _interstitialAdUnitIdStatus; }
    const std::map<std::string, bool>& rewardedAdUnitIdStatus() const { return _rewardedAdUnitIdStatus; }
    int cycleId(AdFormat format) const;
    int requestTimerIndex(AdFormat format) const;
    // The unit a show owed after a failed show waits for; empty when none is owed.
    std::string pendingShowUnit(AdFormat format) const;
    bool hasInitMediationStarted() const { return _hasInitMediationStarted; }
    int64_t mediationInitializeTime() const { return _mediationInitializeTime; }
    bool isBidFloorEnabled() const { return _isBidFloorEnabled; }
    bool isBidFloorTestFlowEnabled() const { return _isBidFloorTestFlowEnabled; }
    const std::string& bannerBackgroundColor() const { return _bannerBackgroundColor; }
    bool isInterstitialLocked() const { return _intTimer.locked(); }
    int interstitialRemaining() const { return _intTimer.remaining(); }
    bool isBannerDelayLocked() const { return _bannerDelayTimer.locked(); }
    int bannerDelayRemaining() const { return _bannerDelayTimer.remaining(); }
    bool isAdFreeDay() const { return _isAdFreeDay; }
    void SetLastInterstitialShown(double realtime, int level);  // the display callback's rule fields
    // A unit's role for logs and the dump: "standard", "high", "mid", "normal" or its chain name.
    std::string UnitRole(AdFormat format, const std::string& unitId) const;
    // The ready units by role, "interstitial:standard" and so on.
    std::vector<std::string> ReadyUnits();
    nlohmann::ordered_json DumpState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    class Listener;
    struct UnitSet {
        std::string standard, high, mid, normal;
    };

    static void DrainActions();
    void InitInternal();
    void InitializePostBidFlow();
    std::unique_ptr<PostBidAdUnitManager> CreatePostBidManager(const std::optional<PostbidResolvedChain>& chain,
                                                               AdFormat format, PostBidConfig& config);
    void ExcludeBidFloorUnits();
    void StartBidder();
    void SubscribeConsent();
    void DetachSdk();
    void FillUnitStatus(AdFormat format);
    engine::Routine AttributionIdWhenReady();
    engine::Routine LoadAdsAfterInitialization();
    engine::Routine SendSdkInitEvents();
    engine::Routine LoadBannerAsync();
    engine::Routine RequestBannerAgain();
    void RequestBanner();
    void CreateMediationBannerAd();
    void OnBannerLoaded(const std::string& unitId, const MediationAdInfo& info);
    void OnBannerLoadFailed(const std::string& unitId, const MediationErrorInfo& error);
    void OnBannerClicked(const std::string& unitId, const MediationAdInfo& info);
    void OnBannerCollapsed(const std::string& unitId, const MediationAdInfo& info);
    void OnBannerExpanded(const std::string& unitId, const MediationAdInfo& info);
    void OnAnalyticsReady();
    const PeriodicTimerFactory& TimerFactory();
    void RecordRequest(AdFormat format, const std::string& unitId);
    void RequestFullScreen(AdFormat format, const std::string& adUnitId);
    void LoadUnit(AdFormat format, const std::string& unit);
    PostBidAdUnitManager* ActiveChain(AdFormat format) const;
    void RuleCheckEvent(AdShowResult result);
    void BannerRuleCheckEvent(AdShowResult result);
    struct ImpressionPlacement {
        QuorvikInterstitialAd interstitial;
        QuorvikRewardedAd rewarded;
    };
    void LogRevenue(const MediationAdInfo& info, const std::string& adFormat, ImpressionPlacement placement);
    AdapterTextMap RevenueExtras(const MediationAdInfo& info, const std::string& adFormat,
                                 ImpressionPlacement& placement);
    const UnitSet& Units(AdFormat format) const;

    // Shared by both full-screen formats (qv_ad_units.cpp).
    std::map<std::string, bool>& Status(AdFormat format);
    bool IsSdkReady(AdFormat format, const std::string& unitId);
    PostBidAdUnitState* ReadyChainUnit(AdFormat format);
    void RequestUnit(AdFormat format, const std::string& unitId);
    void ShowUnit(AdFormat format, const std::string& unitId);
    void SetPendingShow(AdFormat format, const std::string& unitId);
    void MovePendingShow(AdFormat format, const std::string& unitId);
    bool TakePendingShow(AdFormat format, const std::string& unitId);
    void ClearPendingShow(AdFormat format);
    bool HasPendingShow(AdFormat format) const;
    engine::Routine ExpirePendingRewardedShow(uint64_t serial);
    engine::Routine RequestAgain(AdFormat format, std::string unitId);
    void RetryChainUnit(AdFormat format, PostBidAdUnitState* unit);
    PostBidAdUnitState* FirstNotReady(AdFormat format, int fromIndex);
    void NoteUnitEvent(AdFormat format, const std::string& unitId, const std::string& event);
    // What the SDK reported, for a log line: the unit by its role, never its id.
    std::string DescribeAd(AdFormat format, const MediationAdInfo& info) const;
    static std::string DescribeError(const MediationErrorInfo& error);
    // Interstitial and rewarded specifics.
    engine::Routine RequestInterstitialAgain(std::string unitId);
    engine::Routine RequestRewardedAgain(std::string unitId);
    // The failed show's report: its result, record, publisher log and event.
    void RewardedShowFailed(const std::string& unitId, const MediationErrorInfo& error, const MediationAdInfo& info,
                            const std::string& impressionId);
    void CheckReward(QuorvikRewardedAd& closed);
    void DeliverRewardedResult(QVRewardedAdResult result);
    // The record of each step as the ad event of its type, and its post-bid additions.
    Ilrd SendAdRecord(const char* type, AdFormat format, const std::string& unitId, const MediationAdInfo& info,
                      bool useEcpm, bool withUnitName);
    void SendErrorRecord(const char* type, AdFormat format, const std::string& unitId,
                         const MediationErrorInfo& error, bool loadFailure);
    void SendRequestRecord(AdFormat format, const std::string& unitId);
    // Sent whole; its log line names the unit by its role.
    void SendUnitRecord(const std::string& type, AdFormat format, const Ilrd& record);
    // The parent publisher's logs of a load, a load failure and a click.
    void LogPublisherLoaded(AdFormat format, const std::string& unitId, const MediationAdInfo& info,
                            const std::string& impressionId);
    void LogPublisherLoadFailed(const MediationErrorInfo& error, const std::string& impressionId);

    // Lifecycle.
    bool _hasInitMediationStarted = false;
    bool _isMediationInitialized = false;
    int64_t _mediationInitializeTime = 0;
    double _mediationReadyRealtime = 0;
    AdInitConfig _adInitConfig;
    bool _isAdFreeDay = false;
    bool _duplicate = false;
    bool _attributionWaitOver = false;

    // Ids.
    QuorvikMediationIds _ids;
    std::string _appKey;
    UnitSet _interstitial, _rewarded;
    std::string _bannerAdUnit;
    std::string _bidderAppId, _bidderBannerSlotId, _bidderInterstitialVideoSlotId, _bidderRewardedVideoSlotId;

    // Modes.
    bool _isBidFloorEnabled = false, _isBidFloorIntEnabled = false, _isBidFloorRwEnabled = false,
         _isBidFloorTestFlowEnabled = false;
    PostBidConfig _interstitialPostBidConfig, _rewardedPostBidConfig;
    std::unique_ptr<PostBidAdUnitManager> _interstitialPostBidManager, _rewardedPostBidManager;
    engine::EventTokens _floorTokens;

    // Readiness.
    bool _isInterstitialReady = false;
    bool _isRewardedReady = false;
    std::map<std::string, bool> _interstitialAdUnitIdStatus, _rewardedAdUnitIdStatus;

    // Retries and cycles.
    std::vector<int> _timers;
    const std::vector<std::string> defaultTimerList{"2", "4", "8", "16"};
    int bannerRequestTimerIndex = 0;
    int interstitialCycleId = 0, rewardedAdCycleId = 0, bannerAdCycleId = 0;
    int interstitialRequestTimerIndex = 0, rewardedRequestTimerIndex = 0;
    bool isFirstVideoInterstitialRequest = true, isFirstRewardedVideoRequest = true;

    // Shows: one owed after a failed show (its serial ends its wait), the reward of the ad
    // on screen, and whether that ad still owes its one result.
    bool _pendingRewardedShowAfterFail = false;
    std::string _pendingShowRewardedAdUnitId;
    uint64_t _pendingRewardedShowSerial = 0;
    // What the owed rewarded show reports if its substitute never comes.
    MediationErrorInfo _pendingRewardedError;
    MediationAdInfo _pendingRewardedInfo;
    std::string _pendingRewardedImpressionId;
    bool _isRewardAvailable = false;
    bool _rewardedResultOwed = false;
    // What the dump shows of the units: the last events and a count of every one.
    std::vector<nlohmann::ordered_json> _unitEvents;
    std::map<std::string, int> _unitEventCounts;

    // Banner.
    std::string _bannerBackgroundColor;
    bool _isAdaptiveBannerEnabled = false;
    bool _isBannerAutoShowEnabled = true;
    bool _bannerCreated = false;  // a banner exists in the SDK (created, not destroyed)
    bool _bannerLoaded = false, _bannerShown = false;
    int _bannersCreated = 0;

    // Collaborators.
    std::shared_ptr<IAdMediationSdk> _sdk;
    std::shared_ptr<IDisplayAdBidder> _bidder;
    std::unique_ptr<Listener> _listener;
    std::shared_ptr<IAttributionDrovmarkAdapter> _attributionAdapter;
    std::shared_ptr<ISocialNetworkDrovmarkAdapter> _socialNetworkAdapter;
    std::shared_ptr<IHalvoPublishingDrovmarkAdapter> _halvoPublishingAdapter;
    std::shared_ptr<IAnalyticsDrovmarkAdapter> _analyticsAdapter;
    QuorvikInterstitialAd _quorvikInterstitialAd;
    QuorvikRewardedAd _quorvikRewardedAd;
    bool _ltvManager = false;  // the lifetime value store is set up (Init)
    engine::EventTokens _tokens;

    // Interstitial rules.
    bool _rulesInitialized = false;
    int _interstitialDisplayInterval = 60, _firstLevelToDisplay = 15, _levelFrequency = 2, _firstInterstitialDelay = 0;
    std::string _interShowLogic = "level_based";
    int _firstInterDisplayTimeAfterStart = 90;
    bool _isInterstitialEnabled = true;
    CountdownTimer _intTimer;
    double _lastTimeAdDisplayed = 0;
    int _addedValue = 0;
    double _timeSinceLastTimeAdDisplayed = 0;
    int _lastLevelAdDisplayed = 0;
    // Banner rules.
    bool _bannerRulesInitialized = false;
    bool _isBannerEnabled = false;
    int _firstBannerDelay = 1200;
    CountdownTimer _bannerDelayTimer;
    // Rate prompt: nothing turns it on.
    bool _isRateUsEnabled = false;

    std::vector<Request> _requests;
    std::unique_ptr<FrameTimerSource> _frameTimers;
    PeriodicTimerFactory _timerFactory;

    struct Actions {
        std::mutex mu;
        std::vector<std::function<void()>> items;
    };
    static Actions& ActionQueue();
    inline static engine::Ref<QVAdvertisementManager> _instance;
    inline static std::atomic<bool> _useThreadTimers{false};
};
