#pragma once
// The bookkeeping of one format's post-bid chain: floors from the previous unit's last fill,
// retries per cycle, consecutive failed cycles, and the best ready unit. When to load, retry
// and show is the wrapper's. Logs go under "POSTBID" and name units by their chain name.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/event.h"
#include "monetization/ad_kit/post_bid_config.h"

class PostBidAdUnitManager {
public:
    static constexpr int UnlimitedRetries = -1;
    static constexpr int UnlimitedConsecutiveFailCycles = -1;
    static constexpr const char* LogTag = "POSTBID";
    static constexpr const char* FloorKeyRemote = "mediation_price_floor_extra_param_key";
    static constexpr const char* FloorKeyDefault = "jC7Fp";

    using IsReady = std::function<bool(const std::string& unitId)>;

    explicit PostBidAdUnitManager(PostBidConfig config) : Config(std::move(config)) {}

    PostBidConfig Config;
    std::map<std::string, bool> AdUnitStatus;
    // unit id, extra parameter key, floor text
    engine::Event<const std::string&, const std::string&, const std::string&> OnApplyFloorPrice;

    PostBidAdUnitState* GetUnit(const std::string& id);
    PostBidAdUnitState* GetNextUnit(const PostBidAdUnitState* unit);
    PostBidAdUnitState* GetPreviousUnit(const PostBidAdUnitState* unit);
    PostBidAdUnitState* GetFirstUnit();
    PostBidAdUnitState* GetChainFirstUnit();
    bool IsFirstUnit(const std::string& id) const;
    PostBidAdUnitState* GetHighestPriorityReadyUnit(const IsReady& isReady);
    PostBidAdUnitState* GetAnyReadyUnit(const IsReady& isReady);

    // The previous unit's last fill times this unit's multiplier, as "0.00".
    std::optional<std::string> TryGetFloorPrice(const PostBidAdUnitState* unit) const;
    void LoadWithEcpmFloor(const std::string& adUnitId, const std::function<void(const std::string&)>& loadAd);
    bool IsEcpmValid(const PostBidAdUnitState* unit, double ecpm) const;
    void UpdateLastEcpm(PostBidAdUnitState* unit, double ecpm);

    // Counts one attempt when some are left; at the limit it starts the count again and says no.
    bool HasRetryAttemptsLeft(PostBidAdUnitState* unit);
    void ResetEcpm(PostBidAdUnitState* unit);
    void ResetCycle();
    void SetCycleStartUnit(const std::string& id);
    bool IsUnitDisabledDueToConsecutiveFails(const PostBidAdUnitState* unit) const;
    void AddConsecutiveFailCycle(PostBidAdUnitState* unit);

    int cycleStartIndex() const { return _cycleStartIndex; }

private:
    PostBidAdUnitState* At(int index);
    const PostBidAdUnitState* At(int index) const;
    PostBidAdUnitState* WalkReady(const IsReady& isReady, int lowest);
    bool CountsFailCycles(const PostBidAdUnitState* unit) const;

    int _cycleStartIndex = 0;
};
