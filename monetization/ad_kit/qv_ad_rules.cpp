// The wrapper's own ad rules: the first-interstitial and first-banner countdowns and the
// rule checks with their analytics events. The game's rules are AdManager's; these are
// kept up to date and answer when asked.
#include <string>

#include "engine/time.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/params.h"
#include "foundation/sdk/remote_config.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{
    "ad_free_days", "kelvash_ads_interstitial_display_interval", "kelvash_ads_interstitial_first_level_to_display",
    "kelvash_ads_interstitial_level_frequency", "kelvash_ads_first_interstitial_delay", "kelvash_ads_display_logic",
    "kelvash_ads_interstitial_first_int_display_after_start", "kelvash_interstitial_enabled", "kelvash_banner_enabled",
    "kelvash_ads_first_banner_delay"};

const char* AdShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Allowed: return "Allowed";
        case AdShowResult::AdFreePeriod: return "AdFreePeriod";
        case AdShowResult::TimerCooldown: return "TimerCooldown";
        case AdShowResult::LevelNotReached: return "LevelNotReached";
        case AdShowResult::LevelFrequency: return "LevelFrequency";
        case AdShowResult::FirstDelayLock: return "FirstDelayLock";
        case AdShowResult::BannerDelayLock: return "BannerDelayLock";
        case AdShowResult::InterstitialDisabled: return "InterstitialDisabled";
        case AdShowResult::BannerDisabled: return "BannerDisabled";
    }
    // A value outside the enumerators also reads as "Allowed".
    return "Allowed";
}

namespace {

int CurrentLevel() { return LevelMonitor::GetInstance().current().level; }

// Time already played counts against a first delay.
int RemainingAfterTimeSpent(int delaySeconds) {
    auto* core = DrovmarkCore::Instance();
    // timeSpend is in milliseconds and the division drops the fraction: 100 999 ms count as 100 s.
    // Without a core, no time counts as played.
    const int64_t spentSeconds = core ? core->timeSpend / 1000 : 0;
    // May be zero or negative once the delay has been played through; the countdown then starts
    // unlocked. A delay of 300 with 100 s played leaves 200, one of 80 leaves -20.
    return int(int64_t(delaySeconds) - spentSeconds);
}

// Shared by the interstitial and the banner event. The day limit is read from the remote values
// when the event is built, with 1 as the default, and the install age is 0 without a core.
void AddAdFreeDays(Params& params) {
    auto* core = DrovmarkCore::Instance();
    params.Set("days_since_install", int(core ? core->DaysSinceFirstInstall() : 0));
    params.Set("ad_free_days", RemoteConfig::GetInstance().GetInt("ad_free_days", 1));
}

}  // namespace

void QVAdvertisementManager::InitInterstitialRules() {
    // A second call returns at once, so the remote values have to be in place before the first
    // one: later changes to them do not reach these fields, and the countdown is not restarted.
    if (_rulesInitialized) return;
    _rulesInitialized = true;
    DrovmarkLog::Log("INTERSTITIAL-RULES", "Initializing Interstitial Rules");
    _addedValue = 0;
    auto& remote = RemoteConfig::GetInstance();
    _interstitialDisplayInterval = remote.GetInt("kelvash_ads_interstitial_display_interval", 60);
    _firstLevelToDisplay = remote.GetInt("kelvash_ads_interstitial_first_level_to_display", 15);
    _levelFrequency = remote.GetInt("kelvash_ads_interstitial_level_frequency", 2);
    _firstInterstitialDelay = remote.GetInt("kelvash_ads_first_interstitial_delay", 0);
    _interShowLogic = remote.Get("kelvash_ads_display_logic", "level_based");
    _firstInterDisplayTimeAfterStart = remote.GetInt("kelvash_ads_interstitial_first_int_display_after_start", 90);
    _isInterstitialEnabled = remote.GetBool("kelvash_interstitial_enabled", true);
    // Has to follow the read of the delay, which is where its length comes from.
    _intTimer.Start(RemainingAfterTimeSpent(_firstInterstitialDelay), TimerFactory());
}

void QVAdvertisementManager::InitBannerRules() {
    // Has its own flag, apart from the interstitial rules, so either set can be initialised first
    // or alone.
    if (_bannerRulesInitialized) return;
    _bannerRulesInitialized = true;
    DrovmarkLog::Log("BANNER-RULES", "Initializing Banner Rules");
    auto& remote = RemoteConfig::GetInstance();
    // Off by default, unlike interstitials: without a remote value the banner check answers
    // BannerDisabled.
    _isBannerEnabled = remote.GetBool("kelvash_banner_enabled", false);
    _firstBannerDelay = remote.GetInt("kelvash_ads_first_banner_delay", 1200);
    _bannerDelayTimer.Start(RemainingAfterTimeSpent(_firstBannerDelay), TimerFactory());
}

void QVAdvertisementManager::InitRateUs() {
    DrovmarkLog::Log("RATE-US", "Initializing RateUs functionality");
    // Nothing turns the rate prompt on in this game.
    if (!_isRateUsEnabled) DrovmarkLog::Log("RATE-US", "Rate Us disabled via remote config");
}

void QVAdvertisementManager::OnLevelCompleted() {
    // The rate prompt's level rule; it never runs while the prompt is off.
    if (!_isRateUsEnabled) return;
}

// The time must come from the clock that ShouldShowInterstitial reads, since the two are
// subtracted. A time of 0 is taken to mean that no ad has been shown yet. The level is the point
// from which the level frequency counts.
void QVAdvertisementManager::SetLastInterstitialShown(double realtime, int level) {
    _lastTimeAdDisplayed = realtime;
    _addedValue = 0;
    _lastLevelAdDisplayed = level;
}

bool QVAdvertisementManager::IsTimerReady(double now) {
    if (_intTimer.locked()) return false;
    // An interval of 0 also skips the incremental logic's wait for the first ad, because that is
    // tested only below.
    if (_interstitialDisplayInterval == 0) return true;
    // Before the first ad there is no interval to measure. Only "incremental" waits here, until
    // the app has run for the configured time: with the default 90 it is not ready at 40 s and is
    // ready at 100 s.
    if (_lastTimeAdDisplayed == 0) return !(_interShowLogic == "incremental" && now < _firstInterDisplayTimeAfterStart);
    const double elapsed = now - _lastTimeAdDisplayed;
    // Kept for RuleCheckEvent, which reports it as time_since_last_ad. The returns above leave the
    // earlier value in place.
    _timeSinceLastTimeAdDisplayed = elapsed;
    // The cast drops the fraction. With an interval of 60 and nothing added, 30 s elapsed leave 30
    // and hold the ad back, while 59.5 s leave 0 and let it through. A positive _addedValue
    // lengthens the wait.
    const int left = _addedValue + int(_interstitialDisplayInterval - elapsed);
    if (left > 0) {
        DrovmarkLog::Log("INTERSTITIAL-RULES", "TimerLock: Still in interval: " + std::to_string(left));
        return false;
    }
    return true;
}

AdShowResult QVAdvertisementManager::CheckLevelRules() {
    const int level = CurrentLevel();
    if (_firstLevelToDisplay == -1 && _levelFrequency == -1) return AdShowResult::Allowed;
    // The configured level itself is still held back: with 15, level 15 is refused and 16 is the
    // first to pass. A negative setting turns off this rule alone, and the same goes for the
    // frequency below.
    if (_firstLevelToDisplay >= 0 && _firstLevelToDisplay >= level) return AdShowResult::LevelNotReached;
    // With a frequency of 2 and the last ad at level 15, level 16 is refused (1 < 2) and level 17
    // passes.
    if (_levelFrequency >= 0 && level - _lastLevelAdDisplayed < _levelFrequency) return AdShowResult::LevelFrequency;
    return AdShowResult::Allowed;
}

// The first rule that refuses gives the result, so the order decides which reason is reported.
// Each call also sends an analytics event, for Allowed too, so this is not a plain query to repeat
// freely. The first delay is tested before IsTimerReady, which refuses on the same lock; the other
// way round a first delay would be reported as TimerCooldown. Level rules apply only to
// "level_based"; another logic passes once the timer is ready.
AdShowResult QVAdvertisementManager::ShouldShowInterstitial() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    AdShowResult result = AdShowResult::Allowed;
    if (!_isInterstitialEnabled)
        result = AdShowResult::InterstitialDisabled;
    else if (_isAdFreeDay)
        result = AdShowResult::AdFreePeriod;
    else if (_intTimer.locked())
        result = AdShowResult::FirstDelayLock;
    else if (!IsTimerReady(now))
        result = AdShowResult::TimerCooldown;
    else if (_interShowLogic == "level_based")
        result = CheckLevelRules();
    RuleCheckEvent(result);
    return result;
}

void QVAdvertisementManager::RuleCheckEvent(AdShowResult result) {
    const int level = CurrentLevel();
    Params params = Params::New()
                        .Set("result", AdShowResultName(result))
                        .Set("display_logic", _interShowLogic.empty() ? std::string("unknown") : _interShowLogic)
                        .Set("level", level)
                        .Set("time_since_start", int(engine::Time::realtimeSinceStartupAsDouble()));
    switch (result) {
        case AdShowResult::AdFreePeriod:
            AddAdFreeDays(params);
            break;
        case AdShowResult::TimerCooldown:
            // -1 marks that no ad has been shown yet. Otherwise this is the elapsed time which
            // IsTimerReady stored during the same check, so the event has to be sent after that
            // call.
            params.Set("time_since_last_ad", _lastTimeAdDisplayed == 0 ? -1 : int(_timeSinceLastTimeAdDisplayed));
            params.Set("display_interval", _interstitialDisplayInterval);
            break;
        case AdShowResult::LevelNotReached:
            params.Set("first_level_to_display", _firstLevelToDisplay);
            break;
        case AdShowResult::LevelFrequency:
            params.Set("level_frequency", _levelFrequency);
            // The same difference that CheckLevelRules compared with the frequency, so it is below
            // level_frequency here.
            params.Set("levels_since_last_ad", level - _lastLevelAdDisplayed);
            break;
        case AdShowResult::FirstDelayLock:
            params.Set("first_delay_remaining", _intTimer.remaining());
            break;
        case AdShowResult::InterstitialDisabled:
            params.Set("kelvash_interstitial_enabled", 0);
            break;
        default:
            break;
    }
    Drovmark::Event("ads_interstitial_rule_check", level, &params);
}

// Works like the interstitial check: the first refusal wins and each call sends an event. A
// disabled banner is reported as such even during ad-free days.
AdShowResult QVAdvertisementManager::ShouldShowBanner() {
    AdShowResult result = AdShowResult::Allowed;
    if (!_isBannerEnabled)
        result = AdShowResult::BannerDisabled;
    else if (_isAdFreeDay)
        result = AdShowResult::AdFreePeriod;
    else if (_bannerDelayTimer.locked())
        result = AdShowResult::BannerDelayLock;
    BannerRuleCheckEvent(result);
    return result;
}

void QVAdvertisementManager::BannerRuleCheckEvent(AdShowResult result) {
    Params params = Params::New().Set("result", AdShowResultName(result));
    if (result == AdShowResult::AdFreePeriod) AddAdFreeDays(params);
    if (result == AdShowResult::BannerDelayLock) params.Set("banner_delay_remaining", _bannerDelayTimer.remaining());
    if (result == AdShowResult::BannerDisabled) params.Set("kelvash_banner_enabled", 0);
    // The level is sent as -1, since no banner rule looks at it.
    Drovmark::Event("ads_banner_rule_check", -1, &params);
}
