#pragma once
// Test helper: an ad entry whose rewarded ad starts at once and ends when the test says
// (Finish, Fail), recording every request.
#include <utility>
#include <vector>

#include "monetization/ad_entry/ad_utility.h"

class ScriptedAdUtility : public AdUtility {
public:
    void DisplayRewarded(RewardType type, Action onStart, Action onFail, Action onSuccess, Params* params) override {
        calls.push_back(type);
        bags.push_back(params);
        if (onStart) onStart();
        fail_ = std::move(onFail);
        success_ = std::move(onSuccess);
    }
    // The running ad was watched to the end, or failed; false without one.
    bool Finish() { return End(success_); }
    bool Fail() { return End(fail_); }
    bool running() const { return success_ || fail_; }

    std::vector<RewardType> calls;
    std::vector<Params*> bags;

private:
    bool End(Action& which) {
        Action run = std::move(which);
        success_ = fail_ = nullptr;
        if (run) run();
        return static_cast<bool>(run);
    }
    Action fail_, success_;
};
