#pragma once
// One card of the challenge menu: its title, one of four looks (active, locked, passive,
// finished), the buy button with its free or priced caption, the enter button and the
// reward. Its state follows the player's level and two prefs: "ChallengeCard" + order
// (bought, written here) and "CompleteLevelPref" + order (won).
//
//   card->Init(data, order);  // then Refresh() whenever the balance or level changes
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_text.h"
#include "foundation/cost.h"
#include "meta_features/challenge/challenge_level_data.h"
#include "meta_features/challenge/challenge_scroll_data.h"
#include "presentation/button_view_records.h"

enum class ChallengeCardViewType : int { Locked = 0, Passive = 1, Active = 2, Completed = 3 };
std::string ToString(ChallengeCardViewType type);

class ChallengeCard : public engine::Component {
public:
    static constexpr const char* PrefPrefix = "ChallengeCard";

    // The state of the challenge of that order for a player at level number `level`:
    // Completed once won, Passive below its unlock level, Active once bought, else Locked.
    static ChallengeCardViewType TypeFor(const ChallengeLevelData& data, int order, int level);
    static bool IsBought(int order);

    // Nothing for an item that is not a challenge's.
    void Init(const IVeskScrollerData& item);
    void Init(const ChallengeLevelData& data, int order);
    // Nothing without data.
    void Refresh();
    // Hidden and unnamed ("ChallengeCard0"), as a slot of a row that has no item for it: a
    // recycled row must not leave an old order's name behind.
    void Clear();
    // Buys with gold; on success the card is bought and punches. Refreshes either way.
    void TryBuy();
    void OnEnterChallenge();
    void SetType(bool isActive, bool isLocked);
    // Marks the card bought.
    void OnBuy();

    bool hasData() const { return _hasData; }
    int order() const { return _order; }
    ChallengeCardViewType viewType() const { return _type; }
    const ChallengeLevelData& data() const { return _data; }

    // Scene set-up (the card-group template).
    engine::Ref<engine::Text> m_challengeName;
    ButtonViewsSerializable m_viewField;
    ButtonSerializable m_enterButton;
    ButtonSerializable M_buyButton;
    CurrencyTextSerializable m_rewardField;
    engine::Ref<engine::GameObject> m_freeTexts;
    engine::Ref<engine::GameObject> m_ButtonTexts;
    engine::Ref<engine::Text> m_passiveText;

private:
    void SetTitleShown(bool shown);
    // Names the card and its buttons after the order, so taps and tests find them.
    void NameAfterOrder();

    ChallengeLevelData _data;
    int _order = 0;
    bool _hasData = false;
    bool _isCompleted = false;
    Cost _cost;
    ChallengeCardViewType _type = ChallengeCardViewType::Passive;
};
