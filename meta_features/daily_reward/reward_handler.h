#pragma once
// What gives a daily gift of one item kind, and the picture its slot shows.
#include <string>

#include "meta_features/daily_reward/reward_item_data.h"

class RewardHandler {
public:
    virtual ~RewardHandler() = default;

    virtual ItemType itemType() const = 0;
    // The slot picture (a sprite id); empty when the catalogue has no row for the item.
    virtual std::string GetSprite(const ItemData& item) const;
    virtual void GiveReward(const RewardItemData& reward) = 0;
};

// A hook amountInt levels above the player's best (held to 1..the catalogue's top level), in
// a free cell; on a full board it replaces the lowest hook when that one is lower, else
// nothing is given.
class HookRewardHandler : public RewardHandler {
public:
    ItemType itemType() const override { return ItemType::Hook; }
    void GiveReward(const RewardItemData& reward) override;
    // clamp(best + amount, 1, top).
    static int TargetLevel(int best, int amount, int top);
};

// A chest of level amountInt in a free cell; nothing on a full board.
class ChestRewardHandler : public RewardHandler {
public:
    ItemType itemType() const override { return ItemType::Chest; }
    void GiveReward(const RewardItemData& reward) override;
};

// The sum, paid at once and shown arriving with money icons flown from today's slot.
class MoneyRewardHandler : public RewardHandler {
public:
    static constexpr const char* Source = "Daily Reward";

    ItemType itemType() const override { return ItemType::Money; }
    void GiveReward(const RewardItemData& reward) override;
    // amount / 30, held to 10..30.
    static int IconCount(int amount);
};
