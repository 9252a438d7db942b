/*
 * Runs a small ad network as a queue of timed jobs on its own clock. Calls from the game put
 * reports in the queue through Schedule; Advance moves the clock, wakes the network thread and
 * waits until Run has delivered what is due. _mu guards the clock, queue and ready set, while
 * _listenerMu is held during a report. The presentation and banner fields have no lock and belong
 * to the main thread.
 */
#include "monetization/ad_kit/stand_in/stand_in_mediation_sdk.h"

#include <algorithm>

namespace {

constexpr const char* kNetwork = "StandInNetwork";

}  // namespace

StandInMediationSdk::StandInMediationSdk(Timings timings) : _timings(timings), _thread([this] { Run(); }) {}

StandInMediationSdk::~StandInMediationSdk() {
    {
        std::lock_guard lk(_mu);
        // Set under the lock, so the thread cannot miss it between checking its condition and
        // going to sleep. Jobs not yet due are dropped with the object.
        _stop = true;
    }
    _cv.notify_all();
    _thread.join();
}

double StandInMediationSdk::networkTime() const {
    std::lock_guard lk(_mu);
    return _now;
}

void StandInMediationSdk::SetListener(IAdMediationListener* listener) {
    // A listener must not call this from inside a report: the mutex is already held by that thread
    // and is not recursive.
    std::lock_guard lk(_listenerMu);  // waits for a report in flight
    _listener = listener;
}

void StandInMediationSdk::Schedule(double delay, Report report, std::function<void()> before) {
    std::lock_guard lk(_mu);
    // _order numbers jobs as they come in, so those due at the same time are reported in the order
    // they were scheduled.
    _jobs.push_back({_now + delay, _order++, std::move(report), std::move(before)});
}

// Must not be called from a report: it would wait for the very thread it runs on.
void StandInMediationSdk::Advance(double seconds) {
    if (_presentation && _presentation->remaining > 0) {
        _presentation->remaining -= seconds;
        if (_presentation->remaining <= 0 && _presentation->format == AdFormat::Rewarded && !_presentation->rewardGranted) {
            _presentation->rewardGranted = true;
            const std::string unit = _presentation->unitId;
            const MediationAdInfo info = Info(AdFormat::Rewarded, unit);
            // Scheduled before the clock moves, so the Advance that ends the countdown also
            // delivers the reward. Close works only after that, which puts OnRewardReceived ahead
            // of OnAdHidden.
            Schedule(0, [unit, info](IAdMediationListener& l) { l.OnRewardReceived(unit, {"reward", 1}, info); });
        }
    }
    std::unique_lock lk(_mu);
    _now += seconds;
    // Nothing due: the network thread stays asleep (a frame at rest costs one lock).
    const bool due = std::any_of(_jobs.begin(), _jobs.end(), [&](const Job& j) { return j.due <= _now + 1e-9; });
    if (!due) return;
    const uint64_t generation = ++_advanced;
    _cv.notify_all();
    // Waits for this generation to be drained; _stop ends the wait when the object is going away.
    _cv.wait(lk, [&] { return _done >= generation || _stop; });
}

void StandInMediationSdk::Run() {
    std::unique_lock lk(_mu);
    while (true) {
        _cv.wait(lk, [&] { return _stop || _done < _advanced; });
        if (_stop) return;
        // Taken before draining, so _done never claims an Advance that came in later.
        const uint64_t generation = _advanced;
        while (true) {
            // Searched afresh after each job, so a zero-delay job scheduled by a report still runs
            // in this pass.
            auto due = std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
            // The slack absorbs rounding in summed frame times: ten steps of 0.1 give
            // 0.9999999999999999, and a job due at 1.0 still runs.
            if (due == _jobs.end() || due->due > _now + 1e-9) break;
            Job job = std::move(*due);
            _jobs.erase(due);
            // Released because the job's before step locks _mu itself, and a listener may call
            // Load or IsReady, which do too.
            lk.unlock();
            // What the report stands for (a fill marks the unit ready) holds when it arrives.
            if (job.before) job.before();
            {
                std::lock_guard listenerLock(_listenerMu);
                if (_listener) job.report(*_listener);
            }
            lk.lock();
        }
        _done = generation;
        _cv.notify_all();
    }
}

MediationAdInfo StandInMediationSdk::Info(AdFormat format, const std::string& unitId) const {
    MediationAdInfo info;
    info.AdUnitIdentifier = unitId;
    info.AdFormat = format == AdFormat::Banner ? "BANNER" : (format == AdFormat::Rewarded ? "REWARDED" : "INTER");
    info.NetworkName = kNetwork;
    info.NetworkPlacement = "stand_in";
    info.CreativeIdentifier = "stand-in-creative";
    info.Revenue = _timings.revenue;
    info.RevenuePrecision = "exact";
    // Seconds to milliseconds: a delay of 1.5 is reported as 1500.
    info.LatencyMillis = int64_t(_timings.loadDelay * 1000);
    return info;
}

void StandInMediationSdk::Initialize() {
    Schedule(0, [](IAdMediationListener& l) { l.OnSdkInitialized({"US"}); });
}

void StandInMediationSdk::Load(AdFormat format, const std::string& unitId) {
    if (unitId.empty()) {
        // Even this failure goes through the queue, so the caller gets no callback from within
        // Load.
        Schedule(0, [format, unitId](IAdMediationListener& l) {
            l.OnAdLoadFailed(format, unitId, {-5603, "INVALID_AD_UNIT_ID", "No ad unit id", 0, 0, ""});
        });
        return;
    }
    const MediationAdInfo info = Info(format, unitId);
    Schedule(
        _timings.loadDelay, [format, unitId, info](IAdMediationListener& l) { l.OnAdLoaded(format, unitId, info); },
        [this, format, unitId] {
            std::lock_guard lk(_mu);
            _ready.insert({format, unitId});
        });
}

bool StandInMediationSdk::IsReady(AdFormat format, const std::string& unitId) {
    std::lock_guard lk(_mu);
    return _ready.count({format, unitId}) > 0;
}

void StandInMediationSdk::Show(AdFormat format, const std::string& unitId) {
    const MediationAdInfo info = Info(format, unitId);
    bool ready = false;
    {
        std::lock_guard lk(_mu);
        // The fill is taken only when no ad is on screen, as && stops before the erase; a show
        // refused for that reason leaves the unit ready.
        ready = !_presentation && _ready.erase({format, unitId}) > 0;
    }
    if (!ready) {
        Schedule(0, [format, unitId, info](IAdMediationListener& l) {
            l.OnAdDisplayFailed(format, unitId, {-23, "AD_NOT_READY", "No ad ready to show", 0, 0, ""}, info);
        });
        return;
    }
    _presentation = Presentation{format, unitId, _timings.adSeconds, false};
    // One job for both reports, so revenue directly follows the display.
    Schedule(0, [format, unitId, info](IAdMediationListener& l) {
        l.OnAdDisplayed(format, unitId, info);
        l.OnAdRevenuePaid(format, unitId, info);
    });
}

bool StandInMediationSdk::Close() {
    if (!_presentation || _presentation->remaining > 0) return false;
    // Copied before the reset, as the hidden report still needs the format and unit.
    const Presentation shown = *_presentation;
    _presentation.reset();
    const MediationAdInfo info = Info(shown.format, shown.unitId);
    Schedule(0, [shown, info](IAdMediationListener& l) { l.OnAdHidden(shown.format, shown.unitId, info); });
    return true;
}

void StandInMediationSdk::CreateBanner(const std::string& unitId, BannerPosition) {
    _bannerUnit = unitId;
    _bannerLoaded = false;
    // A new banner pays again, once, at its first ShowBanner.
    _bannerImpressionPaid = false;
    const MediationAdInfo info = Info(AdFormat::Banner, unitId);
    Schedule(_timings.loadDelay, [unitId, info](IAdMediationListener& l) { l.OnAdLoaded(AdFormat::Banner, unitId, info); });
    _bannerLoaded = true;  // drawn once shown; the report follows the fill delay
}

void StandInMediationSdk::ShowBanner(const std::string& unitId) {
    // Only the unit last created can be shown; other ids are ignored.
    if (unitId != _bannerUnit) return;
    _bannerVisible = true;
    // Showing again after HideBanner brings the strip back without a second payment.
    if (_bannerImpressionPaid) return;
    _bannerImpressionPaid = true;
    const MediationAdInfo info = Info(AdFormat::Banner, unitId);
    Schedule(0, [unitId, info](IAdMediationListener& l) { l.OnAdRevenuePaid(AdFormat::Banner, unitId, info); });
}

void StandInMediationSdk::HideBanner(const std::string&) { _bannerVisible = false; }

void StandInMediationSdk::DestroyBanner(const std::string&) {
    _bannerVisible = false;
    _bannerLoaded = false;
    // With the unit forgotten, ShowBanner for the old id does nothing until CreateBanner is called
    // again.
    _bannerUnit.clear();
}
