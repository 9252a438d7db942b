/*
 * Gives the interstitial and rewarded tests a fixture that turns everything a unit does into short
 * strings that can be compared in order. A test first picks a unit mode with BidFloorOn or
 * PostBidOn, which edit the configuration made in SetUp, and then calls Started to get a wrapper
 * with its first load requested. From there the wrapper's static events feed the timeline, the
 * publisher adapter keeps its own list of calls, and sent records are read back from the captured
 * events. The Take methods consume what they return, so successive calls show only what is new.
 */
#pragma once
// Set-up shared by the interstitial and rewarded unit tests: each format's unit modes on the
// scripted SDK, the records sent as ad events, the placement events, the parent publisher's
// calls, and one timeline of the wrapper's events and rewarded results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "monetization/ad_kit/ad_kit_test_support.h"

// The parent publisher's adapter: every call as one line.
class RecordingPublisher : public IHalvoPublishingDrovmarkAdapter {
public:
    // Calls in the order they came, each starting with a word for its kind, so a test can compare
    // the whole list at once.
    std::vector<std::string> calls;
    void LogAdLoadEvent(const std::string& id) override { calls.push_back("Load " + id); }
    void LogAdLoadedEvent(const std::string& id, const std::string& creative, int64_t latency) override {
        calls.push_back("Loaded " + id + " " + creative + " " + std::to_string(latency));
    }
    void LogAdLoadedDetailsEvent(const std::string& unit, const std::string& id, const std::string& network,
                                 PublishingAdFormat format, double revenue) override {
        // The format is written as its enum number and the revenue with six decimals, as
        // std::to_string does: 0.5 becomes "0.500000".
        calls.push_back("LoadedDetails " + unit + " " + id + " " + network + " " + std::to_string(int(format)) + " " +
                        std::to_string(revenue));
    }
    void LogAdLoadFailedEvent(const std::string& id, int64_t latency, const std::string& code,
                              const std::string& message) override {
        calls.push_back("LoadFailed " + id + " " + std::to_string(latency) + " " + code + " " + message);
    }
    void LogAdFailedEvent(const std::string& id, const std::string& creative, int64_t latency, const std::string& code,
                          const std::string& message) override {
        calls.push_back("Failed " + id + " " + creative + " " + std::to_string(latency) + " " + code + " " + message);
    }
    void LogAdClickEvent(const std::string& id, const std::string& creative, int64_t latency) override {
        calls.push_back("Click " + id + " " + creative + " " + std::to_string(latency));
    }
    // Impressions and transactions are accepted but not recorded, so they never show up in calls.
    void LogAdImpressionEvent(const std::string&, const std::string&, PublishingAdFormat, const std::string&,
                              const std::string&, double, const std::string&) override {}
    void LogTransaction(const std::string&, int, int64_t, int64_t, const std::string&) override {}
};

// One post-bid slot: its order, multiplier, retries and failed cycles.
struct SlotSpec {
    // Copied to the unit's order setting. The slot's position in the list, not this number,
    // decides whether it becomes unit A, B or C.
    int order = 0;
    int maxRetry = 1;
    int maxConsecutiveFailCycles = 0;
    double multiplier = 1.5;
};

// Base of the unit tests. It adds to AdKitTest the publisher, the event subscriptions and the
// readers of records, placements and results.
class UnitsTest : public AdKitTest {
protected:
    static constexpr const char* kStdInterstitial = "8c2e4a6f0b1d9357";
    static constexpr const char* kStdRewarded = "5d7b9f1a3c0e2468";

    void SetUp() override {
        // The base comes first because the lines below use the core it prepares.
        AdKitTest::SetUp();
        // This is an index into the captured events, so it has to start again whenever the fixture
        // is set up again, even inside one test.
        recordsSeen = 0;
        timeline.clear();
        publisher = std::make_shared<RecordingPublisher>();
        // The core gets the same shared object that the test keeps, so calls made through the
        // adapter can be read from publisher.
        core->AddAdapters(publisher);
        AdConfig ad;
        ad.ad_callback_logs = true;
        // BidFloorOn and PostBidOn dereference this optional, so it must hold a value before
        // either is called.
        core->openResponse.ad_config = ad;
        // The interstitial and rewarded handlers write the same words for some steps, such as
        // "shown" and "clicked". A timeline entry therefore doesn't tell the format; the test
        // knows it from the unit it started.
        tokens += QVAdvertisementManager::OnQuorvikAdsInterstitialShownEvent.Subscribe([this] { Note("shown"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsInterstitialDismissedEvent.Subscribe([this] { Note("dismissed"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsInterstitialAdShowFailedEvent.Subscribe(
            [this] { Note("show failed"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsInterstitialClickedEvent.Subscribe([this] { Note("clicked"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsInterstitialLoadedEvent.Subscribe(
            [this](const std::string& network) { Note("loaded " + network); });
        tokens += QVAdvertisementManager::OnQuorvikAdsInterstitialFailedEvent.Subscribe(
            [this](const MediationError& e) { Note("load failed " + e.description + " " + std::to_string(e.code)); });
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoShownEvent.Subscribe([this] { Note("shown"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoClosedEvent.Subscribe([this] { Note("closed"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoFailedToPlayEvent.Subscribe(
            [this] { Note("failed to play"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoClickedEvent.Subscribe([this] { Note("clicked"); });
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoReceivedRewardEvent.Subscribe(
            [this](const std::string& network) { Note("reward " + network); });
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoLoadedEvent.Subscribe(
            [this](const std::string& network) { Note("loaded " + network); });
        // A rewarded load failure notes the unit and the message, while the interstitial one above
        // notes the description and the code.
        tokens += QVAdvertisementManager::OnQuorvikAdsRewardedVideoFailedEvent.Subscribe(
            [this](const std::string& unit, const std::string& message) { Note("load failed " + unit + " " + message); });
    }
    void TearDown() override {
        // The events are static and their handlers capture this fixture, so the subscriptions go
        // before the base is taken down and nothing is noted during or after that.
        tokens.Clear();
        AdKitTest::TearDown();
    }

    // Bid floor on for both formats with the HI/MI/NI and HR/MR/NR units.
    void BidFloorOn() {
        core->openResponse.ad_config->bidfloor_enabled = true;
        core->openResponse.ad_config->bidfloor_int_enabled = true;
        core->openResponse.ad_config->bidfloor_rw_enabled = true;
        WriteSettings({{"ad_kit", kBidFloorIds}});
    }
    // A post-bid chain of the format with units "<prefix>A", "<prefix>B", ... (one per slot).
    void PostBidOn(AdFormat format, const std::vector<SlotSpec>& slots, bool disableAfterFails = false) {
        // Takes at most three slots, since the arrays below have three entries and are indexed by
        // slot.
        PostbidChainConfig chain;
        chain.enabled = true;
        chain.disable_unit_after_consecutive_fail_cycles = disableAfterFails;
        // Pointers to the chain's optional members let the loop fill them by index. Slots that
        // aren't given stay without a value.
        std::optional<PostbidUnitConfig>* configs[] = {&chain.adunit_a, &chain.adunit_b, &chain.adunit_c};
        const bool rewarded = format == AdFormat::Rewarded;
        const char* names[] = {"A", "B", "C"};
        nlohmann::json ids = nlohmann::json::object();
        for (size_t i = 0; i < slots.size(); ++i) {
            PostbidUnitConfig u;
            u.enabled = true;
            u.order = slots[i].order;
            u.max_retry = slots[i].maxRetry;
            u.max_consecutive_fail_cycles = slots[i].maxConsecutiveFailCycles;
            u.multiplier = slots[i].multiplier;
            *configs[i] = u;
            // Two rewarded slots write PostbidRewardedAndroidAdunitA as "RA" and
            // PostbidRewardedAndroidAdunitB as "RB"; an interstitial chain uses "IA" and "IB" in
            // the same way.
            ids[std::string(rewarded ? "PostbidRewardedAndroidAdunit" : "PostbidInterstitialAndroidAdunit") + names[i]] =
                std::string(rewarded ? "R" : "I") + names[i];
        }
        (rewarded ? core->openResponse.ad_config->postbid_rewarded : core->openResponse.ad_config->postbid_interstitial) =
            chain;
        WriteSettings({{"ad_kit", ids}});
    }

    // A ready wrapper whose first request of the format has been made (1 or 2 s after ready).
    QVAdvertisementManager* Started(AdFormat format) {
        auto* w = ReadyWrapper(AdInitConfig{format == AdFormat::Interstitial, format == AdFormat::Rewarded, false});
        // Stops at the first load of the format or after 100 frames. The wrapper is returned in
        // both cases, so a test that depends on the load should check Loads itself.
        for (int i = 0; i < 100 && Loads(format).empty(); ++i) Frames(1);
        return w;
    }
    // Unit ids in the order they were requested. A unit that is loaded again appears again, which
    // makes retries visible.
    std::vector<std::string> Loads(AdFormat format) const {
        std::vector<std::string> out;
        for (auto& [f, id] : sdk->loads)
            if (f == format) out.push_back(id);
        return out;
    }
    // Unlike Loads, this doesn't filter by format and lists the shown ids of both.
    std::vector<std::string> Shows() const {
        std::vector<std::string> out;
        for (auto& s : sdk->shows) out.push_back(s.second);
        return out;
    }
    // The records sent since the last call, by type, and the last one's JSON.
    std::vector<std::string> TakeRecords() {
        std::vector<std::string> out;
        // The index moves past every event, also those that aren't records, so nothing is looked
        // at twice. With no new record the result is empty and lastRecord keeps its earlier value.
        for (; recordsSeen < events.size(); ++recordsSeen) {
            const auto& e = events[recordsSeen];
            if (e.type.rfind("AdEvent_", 0) != 0) continue;
            // Drops the eight characters of "AdEvent_", so "AdEvent_OnRewardedRequested" is
            // returned as "OnRewardedRequested".
            out.push_back(e.type.substr(8));
            lastRecord = nlohmann::ordered_json::parse(e.custom_data);
        }
        return out;
    }
    // Searches all captured events whatever TakeRecords has consumed, and returns the latest
    // record of the type. The result is a null JSON value if there is none.
    nlohmann::ordered_json Record(const std::string& type) const {
        nlohmann::ordered_json found;
        for (auto& e : events)
            if (e.type == "AdEvent_" + type) found = nlohmann::ordered_json::parse(e.custom_data);
        return found;
    }
    // Placement events as "type result uuid".
    std::vector<std::string> Placements() const {
        std::vector<std::string> out;
        for (auto& e : events) {
            if (e.type.rfind("ad_placement_", 0) != 0) continue;
            // A missing parameter gives an empty text here and -9 for the result, so an incomplete
            // event still yields a line that a comparison can show.
            const std::string info = TextParam(e, "mediation_info").value_or("");
            // Keeps what follows the last underscore, so "x_y_123" gives "123". Without an
            // underscore rfind returns npos, which plus one wraps to 0, and the whole text is
            // kept.
            out.push_back(e.type + " " + std::to_string(IntParam(e, "result").value_or(-9)) + " " +
                          info.substr(info.rfind('_') + 1));
        }
        return out;
    }
    void Note(const std::string& what) { timeline.push_back(what); }
    void ListenForResults(QVAdvertisementManager* w) {
        // Results go into the same timeline as the wrapper's events, so a test can check whether
        // the result came before or after the close. The callback belongs to this one wrapper and
        // has to be set again on another.
        w->rewardedAdResultCallback = [this](QVRewardedAdResult r) { Note("result " + std::to_string(int(r))); };
    }
    std::vector<std::string> TakeTimeline() {
        auto out = std::move(timeline);
        // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly
        // before new notes arrive.
        timeline.clear();
        return out;
    }

    std::shared_ptr<RecordingPublisher> publisher;
    // Holds the subscriptions made in SetUp until TearDown clears them.
    engine::EventTokens tokens;
    std::vector<std::string> timeline;
    size_t recordsSeen = 0;
    // Ordered JSON keeps the fields as they were sent, so tests can check their order too.
    nlohmann::ordered_json lastRecord;
};
